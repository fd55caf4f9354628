#!/usr/bin/env bash
# Makes pages with textshow-play as a user does: an excerpt of a piped stream,
# whose page holds the same SVG as --svg draws (in fewer bytes gzipped: its
# rows and pictures named in turn, its rows cut into pieces by run) and a
# chapter for each of its stages, the colour choice, and each way the output
# can fail, which must leave no half-written file under the name asked for.
set -euo pipefail
play=$1
textshow=$2

source "$(dirname "$0")/../export/output_checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf A | "$textshow" > show.txt
"$play" --html excerpt.html --from tunnel --to plasma - < show.txt 2> /dev/null
"$play" --svg excerpt.svg --from tunnel --to plasma - < show.txt 2> /dev/null
python3 - excerpt.html excerpt.svg "$(dirname "$0")/../svg" <<'PYTHON' || fail "the page of the excerpt"
import gzip, re, sys
sys.path.insert(0, sys.argv[3])
from svg_rows import with_rows_as_cells
page, svg = open(sys.argv[1]).read(), open(sys.argv[2]).read().rstrip("\n")

def named_in_order(document):
    """The document with each id, and each reference to it, named by the order
    in which the ids first come, and each row written as the cells it draws:
    the page names its SVG's rows and pictures in turn and cuts its rows by
    run, where --svg names them by what they draw and cuts rows by colour."""
    order = {}
    for name in re.findall(r' id="([^"]+)"', document):
        order.setdefault(name, f"n{len(order)}")
    document = re.sub(r'( id="| href="#)([^"]+)"', lambda m: m.group(1) + order.get(m.group(2), m.group(2)) + '"',
                      document)
    # The strip's class, which names its animation too, is drawn from the
    # names of the pictures.
    for number, name in enumerate(dict.fromkeys(re.findall(r' class="([^"]+)"', document))):
        document = re.sub(rf'\b{re.escape(name)}\b', f"c{number}", document)
    return with_rows_as_cells(document)

faults = []
held = re.findall(r'<svg xmlns=.*?</svg>', page, flags=re.S)
if len(held) != 1 or named_in_order(held[0]) != named_in_order(svg):
    faults.append("the page does not hold the SVG of the excerpt once")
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
print("\n".join(faults))
sys.exit(1 if faults else 0)
PYTHON

check_color_choice --html html
check_output_failures --html html 100

if ((failures > 0)); then
  exit 1
fi
echo "html test passed"
