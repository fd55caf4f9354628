"""Writes the page of the whole show in colour with textshow-play --html and
drives it in headless Chromium (html_browser.mjs, by puppeteer-core): its
size, its chapters, its controls from the keyboard, Space, a chapter, the
address's moment, reduced motion, axe-core's verdict, and how it fits a
laptop's window, a phone's and a large screen. The pictures a chapter and
"#t=45" show, and the still the page shows without its script, are checked
cell by cell against the frames due then. Skips (77) where Chromium, Node, the npm packages or PIL are missing.

Usage: html_browser_test.py TEXTSHOW_PLAY TEXTSHOW SVG_OF_STREAM NODE_MODULES SHOW_STAGES
"""
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageChops
except ImportError:
    print("SKIP: python3-pil is not installed")
    sys.exit(77)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "svg"))
from svg_browser_test import HEIGHT, PICTURE_HEIGHT, PICTURE_WIDTH, cell_faults  # noqa: E402

MOST_GZIPPED_BYTES = 60_000
CONTROLS = ["show-play", "show-seek", "show-speed", "show-loop"]
# The tunnel's frame 67 is due from 44.96 s to 45.04 s at 25 frames a second.
TUNNEL_FRAME_AT_45 = 67
# A frame step from 45 s lands in the middle of the next frame of the tunnel
# (0.08 s long); two steps back, in the middle of the one before frame 67.
STEPPED, STEPPED_BACK = 45.08, 44.92
TIME_SLACK = 1e-6
# The windows of html_browser.mjs that the page must fit, and how tall the picture must stand in the laptop's.
LAPTOP, PHONE = (1366, 768), (390, 844)
LEAST_LAPTOP_HEIGHT = 400
# A picture keeps its proportions to a pixel in its width.
PROPORTION_SLACK = 1 / 800


def show_stages(printer):
    """Each stage of the show by name, in the show's order: its first frame, counted from 0, its
    frames and its wait multiplier."""
    lines = subprocess.run([printer], capture_output=True, check=True, text=True).stdout.splitlines()
    return {name: (int(first), int(frames), int(multiplier))
            for first, frames, multiplier, name in (line.split(" ", 3) for line in lines)}


def middle_of_longest(stages):
    """The middle frame of the stage that lasts longest, the first of those if several; a frame of a
    stage of multiplier 0 waits as long as one of multiplier 1."""
    first, frames, _multiplier = max(stages.values(), key=lambda stage: stage[1] * max(stage[2], 1))
    return first + frames // 2


def shot_frames(stages):
    """The frame each checked screenshot shows: the twister's first, the one due at 45 s, and the still
    that shows without the script, which the page waits on for reduced motion."""
    still = middle_of_longest(stages)
    return {"twister_first": stages["twister"][0], "at_45": stages["tunnel"][0] + TUNNEL_FRAME_AT_45,
            "unscripted": still, "representative": still}


def inside(box, width, height):
    return box["left"] >= 0 and box["top"] >= 0 and box["right"] <= width and box["bottom"] <= height


def layout_faults(layouts):
    """Where the page does not fit a window: see WINDOWS in html_browser.mjs."""
    problems = []
    pictures = {name: layout["#show-picture > *"][0] for name, layout in layouts.items()}
    for name, picture in pictures.items():
        width, height = picture["right"] - picture["left"], picture["bottom"] - picture["top"]
        if abs(width * PICTURE_HEIGHT - height * PICTURE_WIDTH) > PROPORTION_SLACK * PICTURE_WIDTH:
            problems.append(f"in the {name}'s window the picture is {width} × {height}, out of its proportions")
    laptop = pictures["laptop"]
    if laptop["bottom"] - laptop["top"] < LEAST_LAPTOP_HEIGHT:
        problems.append(f"in the laptop's window the picture is {laptop['bottom'] - laptop['top']} px tall")
    problems += [f"in the laptop's window {selector} {i} is out of view at {box}"
                 for selector, boxes in layouts["laptop"].items()
                 for i, box in enumerate(boxes) if not inside(box, *LAPTOP)]
    phone = pictures["phone"]
    if phone["left"] < 0 or phone["right"] > PHONE[0]:
        problems.append(f"in the phone's window the picture stands from {phone['left']} to {phone['right']}")
    large = pictures["large"]
    if large["right"] - large["left"] <= PICTURE_WIDTH:
        problems.append(f"on a large screen the picture is {large['right'] - large['left']} px wide, no larger")
    return problems


def expected_frames(svg_of_stream, stream, work, frames):
    with open(stream, "rb") as frames_in:
        lines = subprocess.run([svg_of_stream, os.path.join(work, "show.svg"), "256"] + [str(f) for f in frames],
                               stdin=frames_in, capture_output=True, check=True, text=True).stdout.split("\n")
    expected = {}
    for at in range(0, len(frames) * (HEIGHT + 2), HEIGHT + 2):
        index = int(lines[at].split()[0])
        colors = [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in lines[at + HEIGHT + 1].split()]
        expected[index] = {"frame": index, "rows": lines[at + 1:at + HEIGHT + 1], "colors": colors}
    return expected


def faults(found, expected, stages):
    """What the browser did that it should not have."""
    shots = {name: Image.open(shot["file"]).convert("RGB") for name, shot in found["shots"].items()}
    problems = []
    chapters = list(stages)
    controls = CONTROLS + chapters
    checks = [
        (found["chapters"] == chapters, f"chapters {found['chapters']}, not {chapters}"),
        (found["tab_order"] == controls, f"Tab reaches {found['tab_order']}, not {controls}"),
        (found["animations"] >= 1, "the page has no animation to drive"),
        (found["moves_at_first"], "the show stands still when the page opens"),
        (found["space_pauses"], "the picture moves after Space"),
        (ImageChops.difference(shots["twister_first"], shots["twister_later"]).getbbox() is not None,
         "the twister's chapter does not move the picture once played"),
        (found["unlooped"] == "1 finished Play", f"without the loop, the end leaves {found['unlooped']}"),
        (not found["page_requests"], f"the page asks for {found['page_requests']}"),
        (not found["violations"], f"axe-core finds {found['violations']}"),
        (all(s == "paused" for s in found["still_states"]), "with reduced motion, #t=45 opens playing"),
        (abs(found["at_45_seconds"] - 45) < TIME_SLACK, f"#t=45 opens at {found['at_45_seconds']} s"),
        (abs(found["stepped_seconds"] - STEPPED) < TIME_SLACK, f"a frame step lands at {found['stepped_seconds']} s"),
        (abs(found["stepped_back_seconds"] - STEPPED_BACK) < TIME_SLACK,
         f"two frame steps back land at {found['stepped_back_seconds']} s"),
        (all(s == "paused" for s in found["representative_states"]), "with reduced motion, the page opens playing"),
        (ImageChops.difference(shots["representative"], shots["unscripted"]).getbbox() is None,
         "with reduced motion, the page waits on another frame than it shows before its script"),
        (found["unscripted_states"] and all(s == "paused" for s in found["unscripted_states"]),
         "without its script, the page's picture moves"),
    ]
    problems += layout_faults(found["layouts"])
    problems += [message for passed, message in checks if not passed]
    for shot, frame in shot_frames(stages).items():
        wrong = cell_faults(shots[shot], 0, 0, expected[frame])
        if wrong:
            problems.append(f"{shot} is not frame {frame}, {len(wrong)} cells wrong: " + "; ".join(wrong[:5]))
    return problems


def main():
    textshow_play, textshow, svg_of_stream, modules, printer = sys.argv[1:6]
    for tool in ("chromium", "node"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed")
            return 77
    if not all(os.path.isdir(os.path.join(modules, m)) for m in ("puppeteer-core", "axe-core")):
        print(f"SKIP: puppeteer-core and axe-core are not installed in {modules}")
        return 77
    with tempfile.TemporaryDirectory() as work:
        stream = os.path.join(work, "show.txt")
        with open(stream, "wb") as out:
            subprocess.run([textshow], input=b"A", stdout=out, check=True)
        page = os.path.join(work, "show.html")
        subprocess.run([textshow_play, "--color=always", "--html", page], check=True, capture_output=True)
        with open(page, "rb") as markup:
            size = len(gzip.compress(markup.read(), 9))
        problems = [] if size <= MOST_GZIPPED_BYTES else [f"the page takes {size:,} bytes gzipped"]
        stages = show_stages(printer)
        expected = expected_frames(svg_of_stream, stream, work, sorted(set(shot_frames(stages).values())))
        driver = os.path.join(os.path.dirname(os.path.abspath(__file__)), "html_browser.mjs")
        found = json.loads(subprocess.run(["node", driver, modules, page, work, str(PICTURE_WIDTH)], check=True,
                                          capture_output=True, text=True, timeout=900).stdout)
        problems += faults(found, expected, stages)
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print(f"HTML browser test passed: {size:,} bytes gzipped")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
