"""Reads back the pictures that textshow-play draws in a terminal, sixel (with
sixel2png) and kitty's graphics protocol (with the reader below), onto the
pixels of a terminal of 80 x 24 cells of 7 x 15 pixels, and compares their
ink with the GIF's frames. The bounds that the pictures are held to are here
too: every test of them holds them to the same.
"""
import base64
import io
import os
import re
import shutil
import subprocess
import sys
import zlib

from PIL import Image

LINES, COLUMNS, CELL_WIDTH, CELL_HEIGHT = 24, 80, 7, 15
LINES_KEPT_FREE = 1
# The most bytes a frame may cost on average, stage by stage.
MOST_BYTES = {"tunnel": 64 * 1024, "marquee": 8 * 1024}
LEAST_IOU = 0.8
INK = 64  # the brightest channel of a pixel that shows ink
CURSOR_MOVE = re.compile(rb"\x1b\[(\d+);(\d+)H")
SIXEL = re.compile(rb"\x1bP[^q]*q.*?\x1b\\", re.S)
KITTY = re.compile(rb"\x1b_G([^;\x1b]*)(?:;([^\x1b]*))?\x1b\\")


def require_sixel2png():
    """Skips the test (77) where sixel2png, which decodes sixel, is missing."""
    if shutil.which("sixel2png") is None:
        print("SKIP: sixel2png (libsixel-bin) is not installed")
        sys.exit(77)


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
            raise ValueError("kitty command a=%s" % action)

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
                raise ValueError("%s: unknown bytes at %d: %r" % (protocol, at, stream[at:at + 20]))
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
