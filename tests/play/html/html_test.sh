#!/usr/bin/env bash
# Makes pages with textshow-play as a user does: an excerpt of a piped stream,
# whose page holds an SVG that shows what --svg shows (in fewer bytes
# gzipped: its rows and pictures named in turn, its rows drawn in their
# colours) and a chapter for each of its stages, the colour choice, and each
# way the output can fail, which must leave no half-written file under the
# name asked for. The page holds no style sheet in its body outside an SVG,
# which HTML does not take.
source "$(dirname "$0")/../../support/test_opening.sh"
source "$(dirname "$0")/../export/output_checks.sh"
svg_pictures=$3
cd "$work"

printf A | "$textshow" > show.txt
"$play" --html excerpt.html --from tunnel --to plasma - < show.txt 2> /dev/null
"$play" --svg excerpt.svg --from tunnel --to plasma - < show.txt 2> /dev/null
python3 - excerpt.html excerpt.svg "$svg_pictures" <<'PYTHON' || fail "the page of the excerpt"
import gzip, re, subprocess, sys
page, svg = open(sys.argv[1]).read(), open(sys.argv[2]).read()

def shown(svg_file):
    """What an SVG shows, in its time, however it draws it."""
    return subprocess.run([sys.argv[3], svg_file], capture_output=True, text=True, check=True).stdout

faults = []
held = re.findall(r'<svg xmlns=.*?</svg>', page, flags=re.S)
if len(held) == 1:
    with open("held.svg", "w") as out:
        out.write(held[0])
if len(held) != 1 or shown("held.svg") != shown(sys.argv[2]):
    faults.append("the page does not hold once an SVG that shows the excerpt as --svg does")
if len(held) == 1 and len(gzip.compress(held[0].encode())) >= len(gzip.compress(svg.encode())):
    faults.append("the page's SVG does not take fewer bytes gzipped")
chapters = re.findall(r'data-start="([^"]*)" data-step="([^"]*)">([^<]*)<', page)
# At 25 frames a second: 150 tunnel frames of 0.08 s, then 50 loading frames of 0.04 s.
wanted = [("0", "0.08", "tunnel"), ("12", "0.04", "plasma loading"), ("14", "0.04", "plasma")]
if chapters != wanted:
    faults.append(f"chapters {chapters}, not {wanted}")
if 'max="20"' not in page:
    faults.append("the seek bar does not end at 20 s")
if not page.startswith('<!DOCTYPE html><html lang="en">'):
    faults.append("the page does not start as HTML in English")
# HTML takes a style sheet in the head, or in the body inside an SVG.
misplaced = [m.start() for m in re.finditer(r"<style>", page)
             if page.rfind("</head>", 0, m.start()) != -1 and page.rfind("<svg", 0, m.start()) <= page.rfind("</svg>", 0, m.start())]
if misplaced:
    faults.append(f"the page has a style sheet in its body outside an SVG, at {misplaced}")
print("\n".join(faults))
sys.exit(1 if faults else 0)
PYTHON

check_color_choice --html html
check_output_failures --html html 100

passed html
