"""Pastes two show SVGs of different excerpts into one page in headless
Chromium, beside an icon of the page's own (<svg><g><text>), and checks that
each keeps to itself: the icon keeps the page's 16 px font and runs no
animation, and each show runs animations of its own only, in its own font:
one on its strip, and one on each of the strip's groups of pictures, named
after the strip. Under reduced motion no animation runs. Skips (77) where
Chromium is missing.

Usage: svg_page_test.py TEXTSHOW_PLAY
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from headless_chromium import run_headless

EXCERPTS = [["--from", "plasma", "--to", "plasma"], ["--from", "twister", "--to", "twister"]]

SCRIPT = """
const shows = [...document.querySelectorAll('div.show > svg')];
const report = {
  icon: {fontSize: getComputedStyle(document.querySelector('#icon text')).fontSize,
         animation: getComputedStyle(document.querySelector('#icon g')).animationName},
  shows: shows.map(show => ({
    id: show.id,
    fontSize: getComputedStyle(show).fontSize,
    strip: show.querySelector(':scope > g').getAttribute('class'),
    groups: show.querySelectorAll(':scope > g > g').length,
    animations: document.getAnimations().filter(a => a.effect.target.closest('svg') === show)
                        .map(a => ({name: a.animationName, target: a.effect.target.getAttribute('class'),
                                    strip: a.effect.target.parentNode === show,
                                    group: a.effect.target.parentNode.parentNode === show}))})),
  animations: document.getAnimations().length};
document.getElementById('report').textContent = JSON.stringify(report);
"""


def page_report(chromium, shows, work, reduced_motion):
    page = os.path.join(work, "page.html")
    with open(page, "w") as out:
        out.write("<!DOCTYPE html><html><body style='font:16px sans-serif'>"
                  "<svg id='icon' width='32' height='32'><g><text y='20'>A</text></g></svg>" +
                  "".join(f"<div class='show'>{show}</div>" for show in shows) +
                  f"<pre id='report'></pre><script>{SCRIPT}</script></body></html>")
    flags = ["--force-prefers-reduced-motion"] if reduced_motion else []
    dom = run_headless(chromium, ["--dump-dom"] + flags + ["file://" + page], work)
    found = re.search(r'<pre id="report">(.*?)</pre>', dom, re.S)
    return json.loads(found.group(1).replace("&quot;", '"').replace("&amp;", "&")) if found else None


def faults_of(report, reduced_motion):
    if report is None:
        return ["the page wrote no report"]
    faults = []
    if report["icon"] != {"fontSize": "16px", "animation": "none"}:
        faults.append(f"the page's icon was touched: {report['icon']}")
    if len({show["id"] for show in report["shows"]}) != len(report["shows"]):
        faults.append("two shows share a root id")
    for show in report["shows"]:
        if show["fontSize"] != "13.288px":
            faults.append(f"show {show['id']} is drawn in {show['fontSize']}")
        wanted = 0 if reduced_motion else 1 + show["groups"]
        if len(show["animations"]) != wanted:
            faults.append(f"show {show['id']} runs {len(show['animations'])} animations, not {wanted}")
        for animation in show["animations"]:
            own = animation["name"] == animation["target"] and (
                animation["strip"] and animation["name"] == show["strip"] or
                animation["group"] and animation["name"].startswith(show["strip"] + "-"))
            if not own:
                faults.append(f"show {show['id']} runs {animation}, which is not its strip's own")
    names = [a["name"] for show in report["shows"] for a in show["animations"]]
    if len(set(names)) != len(names):
        faults.append(f"two shows run animations of one name: {names}")
    if report["animations"] != sum(len(show["animations"]) for show in report["shows"]):
        faults.append(f"{report['animations']} animations run on the page in all")
    return faults


def main():
    play = sys.argv[1]
    chromium = shutil.which("chromium")
    if chromium is None:
        print("SKIP: chromium is not installed")
        return 77
    with tempfile.TemporaryDirectory() as work:
        shows = []
        for i, excerpt in enumerate(EXCERPTS):
            path = os.path.join(work, f"show{i}.svg")
            subprocess.run([play, "--svg", path, "--color", "always"] + excerpt, check=True, capture_output=True)
            with open(path) as svg:
                shows.append(svg.read())
        failed = False
        for reduced_motion in (False, True):
            for fault in faults_of(page_report(chromium, shows, work, reduced_motion), reduced_motion):
                failed = True
                print(f"FAIL{' (reduced motion)' if reduced_motion else ''}: {fault}")
    if not failed:
        print("SVG page test passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
