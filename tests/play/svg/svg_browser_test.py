"""Draws the SVG of the whole show in headless Chromium, paused at a few
chosen moments, and checks each picture against the frame due then: cells
that hold a character have ink in the colour the palette gives, blank cells
have none. Skips (77) where Chromium or PIL is missing.

Usage: svg_browser_test.py SVG_OF_STREAM TEXTSHOW
"""
import os
import shutil
import subprocess
import sys
import tempfile

from headless_chromium import run_headless

try:
    from PIL import Image
except ImportError:
    print("SKIP: python3-pil is not installed")
    sys.exit(77)

CELL_WIDTH, CELL_HEIGHT, WIDTH, HEIGHT = 8, 16, 100, 50
PICTURE_WIDTH, PICTURE_HEIGHT = WIDTH * CELL_WIDTH, HEIGHT * CELL_HEIGHT
# Frames of the marquee, a loading bar, the plasma and the twister.
FRAMES = [100, 400, 700, 900]
COLUMNS = 2
INK = 24          # the brightest channel of a pixel that shows a character
COLOR_SLACK = 48  # how far a channel may stray from the palette's, anti-aliasing aside


def expected_frames(svg_of_stream, stream, svg, depth):
    with open(stream, "rb") as frames:
        lines = subprocess.run([svg_of_stream, svg, depth] + [str(f) for f in FRAMES], stdin=frames,
                               capture_output=True, check=True, text=True).stdout.split("\n")
    expected = []
    for at in range(0, len(FRAMES) * (HEIGHT + 2), HEIGHT + 2):
        index, start, end = lines[at].split()
        colors = [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in lines[at + HEIGHT + 1].split()]
        expected.append({"frame": int(index), "moment": (float(start) + float(end)) / 2,
                         "rows": lines[at + 1:at + HEIGHT + 1], "colors": colors})
    return expected


# One copy of the SVG for each moment, side by side, each with its animation
# paused at its moment.
def page(svg, moments):
    with open(svg) as picture:
        markup = picture.read()
    copies = "".join(f'<div style="position:absolute;left:{(i % COLUMNS) * PICTURE_WIDTH}px;'
                     f'top:{(i // COLUMNS) * PICTURE_HEIGHT}px">{markup}</div>' for i in range(len(moments)))
    return ("<!DOCTYPE html><html><body style='margin:0;background:#000'>" + copies +
            f"<script>const moments = {moments};"
            "const copies = [...document.querySelectorAll('body > div > svg')];"
            "for (const animation of document.getAnimations()) {"
            "  animation.pause();"
            "  animation.currentTime = moments[copies.indexOf(animation.effect.target.closest('svg'))];"
            "}</script></body></html>")


def screenshot(chromium, html, work):
    path = os.path.join(work, "page.html")
    with open(path, "w") as out:
        out.write(html)
    shot = os.path.join(work, "shot.png")
    rows = (len(FRAMES) + COLUMNS - 1) // COLUMNS
    run_headless(chromium, ["--hide-scrollbars", "--force-device-scale-factor=1",
                            "--run-all-compositor-stages-before-draw",
                            f"--window-size={COLUMNS * PICTURE_WIDTH},{rows * PICTURE_HEIGHT}",
                            f"--screenshot={shot}", "file://" + path], work)
    return Image.open(shot).convert("RGB")


def cell_faults(image, left, top, frame):
    faults = []
    for r in range(HEIGHT):
        for c in range(WIDTH):
            x, y = left + c * CELL_WIDTH, top + r * CELL_HEIGHT
            character = frame["rows"][r][c]
            if character == " ":
                # Glyphs next door may reach a pixel into the cell.
                box = [image.getpixel((i, j)) for i in range(x + 2, x + CELL_WIDTH - 2) for j in range(y, y + CELL_HEIGHT)]
                if max(max(p) for p in box) > INK:
                    faults.append(f"row {r} column {c}: a blank cell has ink")
                continue
            # A pixel at either edge may be a bright glyph's next door.
            box = [image.getpixel((i, j)) for i in range(x + 1, x + CELL_WIDTH - 1) for j in range(y, y + CELL_HEIGHT)]
            brightest = max(box, key=sum)
            if max(brightest) <= INK:
                faults.append(f"row {r} column {c}: {character!r} has no ink")
                continue
            want = frame["colors"][r * WIDTH + c]
            share = sum(brightest) / max(1, sum(want))
            if any(abs(got - share * wanted) > COLOR_SLACK for got, wanted in zip(brightest, want)):
                faults.append(f"row {r} column {c}: {character!r} drawn in {brightest}, not {want}")
    return faults


def check(chromium, svg_of_stream, stream, depth, work):
    svg = os.path.join(work, f"show-{depth}.svg")
    frames = expected_frames(svg_of_stream, stream, svg, depth)
    image = screenshot(chromium, page(svg, [f["moment"] for f in frames]), work)
    failed = False
    for i, frame in enumerate(frames):
        faults = cell_faults(image, (i % COLUMNS) * PICTURE_WIDTH, (i // COLUMNS) * PICTURE_HEIGHT, frame)
        if faults:
            failed = True
            print(f"FAIL: {depth} colours, frame {frame['frame']} at {frame['moment']} ms, {len(faults)} cells wrong:")
            print("\n".join(faults[:10]))
    return not failed


def main():
    svg_of_stream, textshow = sys.argv[1], sys.argv[2]
    chromium = shutil.which("chromium")
    if chromium is None:
        print("SKIP: chromium is not installed")
        return 77
    with tempfile.TemporaryDirectory() as work:
        stream = os.path.join(work, "show.txt")
        with open(stream, "wb") as out:
            subprocess.run([textshow], input=b"A", stdout=out, check=True)
        passed = all([check(chromium, svg_of_stream, stream, depth, work) for depth in ("256", "never")])
    if passed:
        print("SVG browser test passed")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
