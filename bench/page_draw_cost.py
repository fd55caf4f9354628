"""How much CPU headless Chromium spends showing the page of --html, beside a
GIF of the plasma and the twister: the CPU time of all of Chromium's processes
over SPAN seconds from the plasma's start, each in a window of 800 × 800, as
bench/svg_draw_cost.py measures the SVG. The page of the whole show in colour
plays from its start during WARM_UP seconds, then goes to the plasma's start
by its address (#t=); the GIF of the plasma and the twister is put on its page
then, so that it starts there too. Prints the median of the rounds for each,
their ratio, and the page's size gzipped.

Usage: python3 bench/page_draw_cost.py [BUILD_DIR] (default: build)
Environment: ROUNDS (default 5), WARM_UP (default 5), SPAN (default 10).
"""
import gzip
import os
import re
import statistics
import subprocess
import sys
import tempfile

from svg_draw_cost import bench_settings, chromium_cpu_seconds


def page_from_plasma(page, warm_up):
    """The page in a frame that fills the window, playing from its start, at the plasma's start after `warm_up`
    seconds."""
    with open(page) as markup:
        plasma = re.search(r'data-start="([^"]*)"[^>]*>plasma<', markup.read()).group(1)
    url = "file://" + os.path.abspath(page)
    return ("<!DOCTYPE html><body style='margin:0'>"
            f"<iframe src='{url}#t=0' style='border:0;display:block;width:100vw;height:100vh'></iframe>"
            f"<script>setTimeout(() => {{ document.querySelector('iframe').src = '{url}#t={plasma}'; }}, "
            f"{warm_up * 1000});</script></body>")


def gif_from_its_start(gif, warm_up):
    """The GIF on a page of its own, put there after `warm_up` seconds."""
    return ("<!DOCTYPE html><body style='margin:0;background:#000'>"
            "<script>setTimeout(() => { const gif = new Image(); "
            f"gif.src = 'file://{os.path.abspath(gif)}'; document.body.append(gif); }}, {warm_up * 1000});"
            "</script></body>")


def main():
    play, rounds, warm_up, span = bench_settings()
    with tempfile.TemporaryDirectory() as work:
        page, gif = os.path.join(work, "show.html"), os.path.join(work, "plasma-and-twister.gif")
        subprocess.run([play, "--html", page, "--color", "always"], check=True, stderr=subprocess.DEVNULL)
        subprocess.run([play, "--gif", gif, "--color", "always", "--from", "plasma", "--to", "twister"], check=True,
                       stderr=subprocess.DEVNULL)
        markups = {"page": page_from_plasma(page, warm_up), "GIF": gif_from_its_start(gif, warm_up)}
        seconds = {name: [] for name in markups}
        for round_number in range(1, rounds + 1):
            # Side by side: each round measures both in turn.
            for name, markup in markups.items():
                seconds[name].append(chromium_cpu_seconds(markup, warm_up, span))
            print(f"round {round_number} of {rounds} done: " +
                  ", ".join(f"{name} {values[-1]:.2f} s" for name, values in seconds.items()), file=sys.stderr)
        with open(page, "rb") as markup:
            size = len(gzip.compress(markup.read(), 9))
    page_seconds, gif_seconds = statistics.median(seconds["page"]), statistics.median(seconds["GIF"])
    print(f"CPU seconds of Chromium over {span:g} s from the plasma's start, medians of {rounds} rounds")
    print(f"page {page_seconds:6.2f}  GIF {gif_seconds:6.2f}  ratio {page_seconds / gif_seconds:5.2f}  "
          f"page {size:,} bytes gzipped")


if __name__ == "__main__":
    main()
