"""How much CPU headless Chromium spends showing the animated SVG, beside the
GIF of the same excerpt, each in an <img> on a page of its own: the CPU time
of all of Chromium's processes over SPAN seconds after WARM_UP seconds, for
the plasma alone and for the whole show, in colour. Prints, for each, the
median of the rounds for the SVG and the GIF, their ratio, and the SVG's size
(beside that of REFERENCE_SVG, if given, for the whole show). Two more SVGs
show how low an SVG of the show can go: the SVG without colour, whose rows in
white are what any SVG of it must draw, and the animation alone, the SVG in
colour with nothing left to draw in it.

Usage: python3 bench/svg_draw_cost.py [BUILD_DIR] (default: build)
Environment: ROUNDS (default 5), WARM_UP (default 5), SPAN (default 10),
REFERENCE_SVG (an older SVG of the whole show in colour, to compare sizes).
"""
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
EXCERPTS = {"plasma": ["--from", "plasma", "--to", "plasma"], "whole show": []}
# Each picture: its output and its --color.
PICTURES = {"svg": ("svg", "always"), "gif": ("gif", "always"), "svg without colour": ("svg", "never")}


def write_animation_alone(svg, path):
    """The SVG with its rows and colours taken out: its pictures black, its strip moving as before."""
    with open(svg) as source:
        text = source.read()
    with open(path, "w") as out:
        out.write(re.sub(r"<text[^>]*>[^<]*</text>|<path[^>]*/>", "", text))


def cpu_ticks_of_tree(root):
    """The user and system time of `root` and all its descendants, in ticks."""
    children, ticks = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
        ticks[int(entry)] = int(fields[11]) + int(fields[12])
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += ticks.get(pid, 0)
        todo.extend(children.get(pid, []))
    return total


def chromium_cpu_seconds(markup, warm_up, span):
    """The CPU time of all of Chromium's processes over `span` seconds, after `warm_up` seconds, showing
    the page `markup` in a window of 800 × 800."""
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as work:
        page = os.path.join(work, "page.html")
        with open(page, "w") as out:
            out.write(markup)
        chromium = subprocess.Popen(
            ["/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--window-size=800,800", f"--user-data-dir={work}/profile", "--remote-debugging-port=0",
             "file://" + page], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, TMPDIR=work), start_new_session=True)
        try:
            time.sleep(warm_up)
            before = cpu_ticks_of_tree(chromium.pid)
            time.sleep(span)
            return (cpu_ticks_of_tree(chromium.pid) - before) / TICKS
        finally:
            # All of Chromium's processes at once, so that none still writes
            # into the profile as it is removed.
            os.killpg(chromium.pid, signal.SIGKILL)
            chromium.wait()


def cpu_seconds(picture, warm_up, span):
    """What Chromium spends showing `picture` in an <img> on a page of its own."""
    return chromium_cpu_seconds("<!DOCTYPE html><body style='margin:0;background:#000'>"
                                f"<img src='file://{os.path.abspath(picture)}'></body>", warm_up, span)


def bench_settings():
    """The player of the build named on the command line, and the rounds, the warm-up and the span that the
    environment sets."""
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    play = os.path.join(build, "src", "play", "textshow-play")
    rounds = int(os.environ.get("ROUNDS", "5"))
    warm_up, span = float(os.environ.get("WARM_UP", "5")), float(os.environ.get("SPAN", "10"))
    return play, rounds, warm_up, span


def main():
    play, rounds, warm_up, span = bench_settings()
    with tempfile.TemporaryDirectory() as work:
        pictures = {}
        for name, excerpt in EXCERPTS.items():
            for kind, (output, color) in PICTURES.items():
                path = os.path.join(work, f"{name} {kind}.{output}".replace(" ", "-"))
                subprocess.run([play, f"--{output}", path, "--color", color] + excerpt, check=True,
                               stderr=subprocess.DEVNULL)
                pictures[name, kind] = path
            pictures[name, "animation alone"] = os.path.join(work, f"{name} animation alone.svg".replace(" ", "-"))
            write_animation_alone(pictures[name, "svg"], pictures[name, "animation alone"])
        seconds = {key: [] for key in pictures}
        for round_number in range(1, rounds + 1):
            # Side by side: each round measures every picture in turn.
            for key, path in pictures.items():
                seconds[key].append(cpu_seconds(path, warm_up, span))
            print(f"round {round_number} of {rounds} done", file=sys.stderr)
        print(f"CPU seconds of Chromium over {span:g} s, medians of {rounds} rounds")
        for name in EXCERPTS:
            svg = statistics.median(seconds[name, "svg"])
            gif = statistics.median(seconds[name, "gif"])
            size = os.path.getsize(pictures[name, "svg"])
            print(f"{name:<11} SVG {svg:6.2f}  GIF {gif:6.2f}  ratio {svg / gif:5.2f}  SVG {size:,} bytes")
            for floor in ("svg without colour", "animation alone"):
                floor_seconds = statistics.median(seconds[name, floor])
                print(f"{'':<11} {floor:<18} {floor_seconds:6.2f}  ratio to the GIF {floor_seconds / gif:5.2f}")
        reference = os.environ.get("REFERENCE_SVG")
        if reference:
            size, before = os.path.getsize(pictures["whole show", "svg"]), os.path.getsize(reference)
            print(f"whole show SVG {size:,} bytes, {100 * (size - before) / before:+.1f}% beside {reference}")


if __name__ == "__main__":
    main()
