"""Usage: picture_match.py SCREENSHOT LINES BORDER [GIF FRAME]

Finds the show's picture in a screenshot of a terminal of LINES lines, a
light background and a border of BORDER pixels around its cells: the dark rectangle
above the bottom line, which the status line takes. Prints the share of the
window's height that the picture takes and, with GIF and FRAME, how much its
ink (the pixels that are not dark) overlaps that of the GIF's frame FRAME
(from 0) scaled to the picture's size, as intersection over union of the
two, each widened by a pixel to forgive the edges that scaling moves.
"""

import sys

from PIL import Image, ImageFilter

DARK = 128
INK = 50


def picture_of(screenshot, lines, border):
    """The dark rectangle above the bottom line, and the window's height."""
    window = Image.open(screenshot).convert("RGB")
    line_height = (window.height - 2 * border) // lines
    above_status = window.crop((0, 0, window.width, border + (lines - 1) * line_height))
    box = above_status.convert("L").point(lambda v: 255 if v < DARK else 0).getbbox()
    if box is None:
        return None, window.height
    return above_status.crop(box), window.height


def ink(picture):
    return picture.convert("L").point(lambda v: 255 if v > INK else 0).filter(ImageFilter.MaxFilter(3))


def overlap(a, b):
    both = either = 0
    for x, y in zip(a.tobytes(), b.tobytes()):
        both += bool(x and y)
        either += bool(x or y)
    return both / either if either else 0.0


def main():
    picture, window_height = picture_of(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
    if picture is None:
        print("0 0")
        return
    share = picture.height / window_height
    if len(sys.argv) < 6:
        print(f"{share:.3f}")
        return
    gif = Image.open(sys.argv[4])
    gif.seek(int(sys.argv[5]))
    frame = gif.convert("RGB").resize(picture.size, Image.BILINEAR)
    print(f"{share:.3f} {overlap(ink(picture), ink(frame)):.3f}")


main()
