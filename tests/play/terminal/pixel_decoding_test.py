"""Paints the tunnel and the marquee for a terminal of 80 x 24 cells of 7 x 15
pixels in sixel and in the kitty graphics protocol, decodes what was sent
(sixel with sixel2png, kitty with the reader below), replays the changes onto
the terminal's pixels, and checks a few frames against the GIF's, scaled to
the picture's size: the ink of one covers the ink of the other (IoU), and each
stage costs few bytes a frame. Skips (77) where sixel2png or PIL is missing.

Usage: pixel_decoding_test.py PIXEL_STREAM TEXTSHOW_PLAY
"""
import os
import subprocess
import sys
import tempfile

try:
    from PIL import Image
except ImportError:
    print("SKIP: python3-pil is not installed")
    sys.exit(77)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from terminal_pictures import (CELL_HEIGHT, CELL_WIDTH, LEAST_IOU, MOST_BYTES, picture_size, ink, iou,  # noqa: E402
                               replay, require_sixel2png)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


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
    require_sixel2png()
    with tempfile.TemporaryDirectory() as work:
        for stage in ("tunnel", "marquee"):
            for protocol in ("sixel", "kitty"):
                check(pixel_stream, play, stage, protocol, "always", work)
        check(pixel_stream, play, "tunnel", "sixel", "never", work)
    print("PASS: pixel_decoding")


main()
