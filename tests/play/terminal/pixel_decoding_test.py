"""Paints the tunnel and the marquee for a terminal of 80 x 24 cells of 7 x 15
pixels in sixel and in the kitty graphics protocol, decodes what was sent
(sixel with sixel2png, kitty with the reader below), replays the changes onto
the terminal's pixels, and checks a few frames against the GIF's, scaled to
the picture's size: the ink of one covers the ink of the other (IoU), and each
stage costs few bytes a frame. Skips (77) where sixel2png or PIL is missing.

Usage: pixel_decoding_test.py PIXEL_STREAM TEXTSHOW_PLAY
"""
import base64
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

try:
    from PIL import Image
except ImportError:
    print("SKIP: python3-pil is not installed")
    sys.exit(77)

LINES, COLUMNS, CELL_WIDTH, CELL_HEIGHT = 24, 80, 7, 15
LINES_KEPT_FREE = 1
# The most bytes a frame may cost on average, stage by stage.
MOST_BYTES = {"tunnel": 64 * 1024, "marquee": 8 * 1024}
LEAST_IOU = 0.8
INK = 64  # the brightest channel of a pixel that shows ink
CURSOR_MOVE = re.compile(rb"\x1b\[(\d+);(\d+)H")
SIXEL = re.compile(rb"\x1bP[^q]*q.*?\x1b\\", re.S)
KITTY = re.compile(rb"\x1b_G([^;\x1b]*)(?:;([^\x1b]*))?\x1b\\")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def sixel_image(sequence, work):
    path = os.path.join(work, "image.six")
    with open(path, "wb") as out:
        out.write(sequence)
    png = os.path.join(work, "image.png")
    subprocess.run(["sixel2png", "-i", path, "-o", png], check=True)
    with Image.open(png) as image:
        return image.convert("RGB")


class KittyReader:
    """The picture's image as kitty keeps it: sent whole, then edited, drawn
    where it was placed."""

    def __init__(self):
        self.image = None
        self.place = (0, 0)
        self.keys = None
        self.data = b""

    def command(self, keys_text, payload, cursor):
        keys = dict(pair.split("=", 1) for pair in keys_text.split(",")) if keys_text else {}
        if self.keys is None:
            self.keys = keys
            self.cursor = cursor
        self.data += payload
        if keys.get("m") == "1":
            return
        keys, data, self.keys, self.data = self.keys, base64.b64decode(self.data), None, b""
        action = keys.get("a")
        if action == "d":
            self.image = None
            return
        size = (int(keys["s"]), int(keys["v"]))
        if keys.get("o") == "z":
            data = zlib.decompress(data)
        picture = Image.frombytes("RGB", size, data) if keys["f"] == "24" else Image.open(io.BytesIO(data))
        if action == "T":
            self.image = picture.convert("RGB")
            self.place = self.cursor
        elif action == "f":
            self.image.paste(picture.convert("RGB"), (int(keys["x"]), int(keys["y"])))
        else:
            fail("kitty command a=%s" % action)

    def draw(self, screen):
        if self.image is not None:
            screen.paste(self.image, (self.place[1] * CELL_WIDTH, self.place[0] * CELL_HEIGHT))


def replay(stream, protocol, ends, work):
    """The terminal's pixels at the end of each frame of `ends` (byte
    offsets), as the stream leaves them."""
    screen = Image.new("RGB", (COLUMNS * CELL_WIDTH, LINES * CELL_HEIGHT))
    kitty = KittyReader()
    cursor = (0, 0)
    at = 0
    shots = []
    for end in ends:
        while at < end:
            move = CURSOR_MOVE.match(stream, at)
            if move:
                cursor = (int(move.group(1)) - 1, int(move.group(2)) - 1)
                at = move.end()
                continue
            sixel = SIXEL.match(stream, at) if protocol == "sixel" else None
            command = KITTY.match(stream, at) if protocol == "kitty" else None
            if sixel:
                screen.paste(sixel_image(sixel.group(0), work), (cursor[1] * CELL_WIDTH, cursor[0] * CELL_HEIGHT))
                at = sixel.end()
            elif command:
                kitty.command(command.group(1).decode(), command.group(2) or b"", cursor)
                at = command.end()
            else:
                fail("%s: unknown bytes at %d: %r" % (protocol, at, stream[at:at + 20]))
        shot = screen.copy()
        kitty.draw(shot)
        shots.append(shot)
    return shots


def picture_size(gif_width, gif_height):
    """The picture's size as the painter fits it: the GIF's proportions, as
    large as they go."""
    room_width, room_height = COLUMNS * CELL_WIDTH, (LINES - LINES_KEPT_FREE) * CELL_HEIGHT
    width, height = room_width, room_width * gif_height // gif_width
    if height > room_height:
        width, height = room_height * gif_width // gif_height, room_height
    return width, height


def ink(image):
    return [max(pixel) >= INK for pixel in image.getdata()]


def iou(a, b):
    both = sum(1 for x, y in zip(a, b) if x and y)
    either = sum(1 for x, y in zip(a, b) if x or y)
    return both / either if either else 1.0


def check(pixel_stream, play, stage, protocol, color, work):
    stream_path = os.path.join(work, "stream")
    cells = subprocess.run([pixel_stream, protocol, color, stage, stream_path], capture_output=True, text=True,
                           check=True).stdout.split()
    top, left = int(cells[0]), int(cells[1])
    with open(stream_path, "rb") as data:
        stream = data.read()
    with open(stream_path + ".frames") as frames:
        ends = [int(line.split()[1]) for line in frames]
    per_frame = len(stream) / len(ends)
    print("%s, %s, %s: %.0f bytes a frame" % (stage, protocol, color, per_frame))
    if per_frame > MOST_BYTES[stage]:
        fail("%s in %s costs %.0f bytes a frame, more than %d" % (stage, protocol, per_frame, MOST_BYTES[stage]))

    gif_path = os.path.join(work, "stage.gif")
    subprocess.run([play, "--gif", gif_path, "--from", stage, "--to", stage, "--color", color],
                   capture_output=True, check=True)
    gif = Image.open(gif_path)
    if gif.n_frames != len(ends):
        fail("the GIF of %s has %d frames, the stream %d" % (stage, gif.n_frames, len(ends)))
    chosen = [0, len(ends) // 2, len(ends) - 1]
    size = picture_size(*gif.size)
    box = (left * CELL_WIDTH, top * CELL_HEIGHT, left * CELL_WIDTH + size[0], top * CELL_HEIGHT + size[1])
    for frame, shot in zip(chosen, replay(stream, protocol, [ends[f] for f in chosen], work)):
        gif.seek(frame)
        expected = gif.convert("RGB").resize(size, Image.Resampling.BOX)
        score = iou(ink(shot.crop(box)), ink(expected))
        print("  frame %d: ink IoU %.3f" % (frame, score))
        if score < LEAST_IOU:
            shot.save(os.path.join(work, "shot.png"))
            fail("frame %d of %s in %s, %s: ink IoU %.3f with the GIF's, below %.1f" %
                 (frame, stage, protocol, color, score, LEAST_IOU))


def main():
    pixel_stream, play = sys.argv[1:3]
    if shutil.which("sixel2png") is None:
        print("SKIP: sixel2png (libsixel-bin) is not installed")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as work:
        for stage in ("tunnel", "marquee"):
            for protocol in ("sixel", "kitty"):
                check(pixel_stream, play, stage, protocol, "always", work)
        check(pixel_stream, play, "tunnel", "sixel", "never", work)
    print("PASS: pixel_decoding")


main()
