#!/usr/bin/python3
"""How much of the show a small terminal draws in block characters.

Plays the show in a tmux pane, captures the pane many times, decodes every
cell back into its dots (quadrants, sextants, half and full blocks; in
colour, a dot is ink where it shows anything but the terminal's own
background) and compares the dots with the GIF's picture of the same
frames: the picture's ink (its pixels lighter than half) is scaled onto the
bounding box of the drawn ink, one dot of the picture is ink where any of
the pixels it covers is (at the dots' size a stroke of the font fills no
dot by half, yet it is there to see), and the overlap is the intersection
over union of the two inks against the frame of the stage that matches
best. The edges of a bounding box fall on whole dots, so each edge is
tried one dot either way too and the best fit kept. Prints one line per
stage measured.

  tools/block_overlap.py [--build DIR] [--size 80x24] [--cells KIND] [--color WHEN]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

import pyte
from PIL import Image

QUADRANTS = " \u2598\u259d\u2580\u2596\u258c\u259e\u259b\u2597\u259a\u2590\u259c\u2584\u2599\u259f\u2588"
LEFT_HALF, RIGHT_HALF, FULL = "\u258c", "\u2590", "\u2588"
FIRST_SEXTANT = 0x1FB00


def sextant_pattern(ch):
    """The 2 x 3 dots of a character, bit row * 2 + column; None if it is no block."""
    if ch == " ":
        return 0
    if ch == FULL:
        return 63
    if ch == LEFT_HALF:
        return 0b010101
    if ch == RIGHT_HALF:
        return 0b101010
    n = ord(ch) - FIRST_SEXTANT
    if 0 <= n < 60:
        p = n + 1
        p += 1 if p >= 21 else 0
        p += 1 if p >= 42 else 0
        return p
    return None


def cell_dots(ch, rows):
    """The cell's dots as rows of two booleans, or None for a character that is no block."""
    if rows == 2:
        if ch in QUADRANTS:
            p = QUADRANTS.index(ch)
            return [[bool(p & 1), bool(p & 2)], [bool(p & 4), bool(p & 8)]]
        return None
    p = sextant_pattern(ch)
    if p is None:
        return None
    return [[bool(p >> (2 * r) & 1), bool(p >> (2 * r + 1) & 1)] for r in range(3)]


def decode(text, columns, lines, rows):
    """The dots of a captured pane (with its escapes), as a list of rows of booleans."""
    screen = pyte.Screen(columns, lines)
    stream = pyte.Stream(screen)
    stream.feed(text.rstrip("\n").replace("\n", "\r\n"))
    dots = [[False] * (2 * columns) for _ in range(rows * lines)]
    for y in range(lines):
        for x in range(columns):
            cell = screen.buffer[y][x]
            shape = cell_dots(cell.data or " ", rows)
            if shape is None:  # text: the key hint
                continue
            for r in range(rows):
                for c in range(2):
                    ink = shape[r][c] if not cell.reverse else not shape[r][c]
                    ink = ink or cell.bg != "default"
                    dots[y * rows + r][2 * x + c] = ink
    return dots


def box(grid):
    ys = [y for y, row in enumerate(grid) if any(row)]
    xs = [x for row in grid for x, v in enumerate(row) if v]
    if not ys:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def picture_ink(image):
    """The GIF frame as an ink mask: a pixel is ink where it is lighter than half."""
    grey = image.convert("L")
    return grey.point(lambda v: 255 if v >= 128 else 0)


def overlap_in(dots, frame_ink, place):
    """Intersection over union of the drawn dots and the picture's ink scaled onto `place`."""
    x0, y0, x1, y1 = place
    height, width = len(dots), len(dots[0])
    if x1 - x0 < 1 or y1 - y0 < 1:
        return 0.0
    ref = frame_ink.crop(frame_ink.getbbox()).resize((x1 - x0, y1 - y0), Image.BOX).load()
    both = either = 0
    for y in range(min(y0, 0), max(y1, height)):
        for x in range(min(x0, 0), max(x1, width)):
            a = 0 <= y < height and 0 <= x < width and dots[y][x]
            b = x0 <= x < x1 and y0 <= y < y1 and ref[x - x0, y - y0] > 0
            both += a and b
            either += a or b
    return both / either if either else 0.0


def overlap(dots, frame_ink):
    """The overlap with the picture on the drawn ink's bounding box."""
    drawn = box(dots)
    if drawn is None or frame_ink.getbbox() is None:
        return 0.0
    return overlap_in(dots, frame_ink, drawn)


def best_overlap(dots, frames):
    """The overlap with the best-matching frame, each edge of the box tried a dot either way."""
    drawn = box(dots)
    if drawn is None:
        return 0.0
    ranked = sorted(frames, key=lambda frame: overlap(dots, frame), reverse=True)[:3]
    x0, y0, x1, y1 = drawn
    shifts = (-1, 0, 1)
    return max(overlap_in(dots, frame, (x0 + a, y0 + b, x1 + c, y1 + d))
               for frame in ranked for a in shifts for b in shifts for c in shifts for d in shifts)


def gif_frames(play, stage, work):
    path = os.path.join(work, stage + ".gif")
    subprocess.run([play, "--gif", path, "--color=never", "--from", stage, "--to", stage], check=True,
                   stderr=subprocess.DEVNULL)
    gif = Image.open(path)
    frames = []
    for n in range(gif.n_frames):
        gif.seek(n)
        frames.append(picture_ink(gif.convert("RGB")))
    return frames


def captures(play, stage, args, work, lines, columns):
    sock = os.path.join(work, "socket")
    tmux = ["tmux", "-S", sock, "-f", "/dev/null"]
    command = f"'{play}' --fps 5 --color={args.color} --from {stage} --to {stage}"
    if args.cells:
        command += f" --cells {args.cells}"
    subprocess.run(tmux + ["new-session", "-d", "-s", "m", "-x", str(columns), "-y", str(lines),
                           command + "; sleep 100"], check=True)
    time.sleep(5)  # past the key hint
    shots = []
    for _ in range(args.shots):
        shots.append(subprocess.run(tmux + ["capture-pane", "-p", "-e", "-t", "m"], check=True,
                                    capture_output=True, text=True).stdout)
        time.sleep(0.13)
    subprocess.run(tmux + ["kill-server"], check=False)
    return shots


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--size", default="80x24")
    parser.add_argument("--cells", default="")
    parser.add_argument("--color", default="never")
    parser.add_argument("--shots", type=int, default=12)
    parser.add_argument("stages", nargs="*", default=["marquee", "tunnel"])
    args = parser.parse_args()
    columns, lines = (int(n) for n in args.size.split("x"))
    play = os.path.abspath(os.path.join(args.build, "src/play/textshow-play"))
    rows = 3 if args.cells == "sextant" else 2
    with tempfile.TemporaryDirectory() as work:
        for stage in args.stages:
            frames = gif_frames(play, stage, work)
            best = []
            for shot in captures(play, stage, args, work, lines, columns):
                dots = decode(shot, columns, lines, rows)
                best.append(best_overlap(dots, frames))
            print(f"{stage}: {args.size} {args.cells or 'chosen'} --color={args.color}: "
                  f"overlap {sum(best) / len(best):.3f} (lowest {min(best):.3f}, highest {max(best):.3f})")


if __name__ == "__main__":
    sys.exit(main())
