#!/usr/bin/env bash
# Makes SVGs with textshow-play as a user does: an excerpt of a piped stream,
# the colour choice, and each way the output can fail, which must leave no
# half-written file under the name asked for.
source "$(dirname "$0")/../../support/test_opening.sh"
show_stages=$3
source "$(dirname "$0")/../export/output_checks.sh"
cd "$work"

# An excerpt holds the tunnel's frames alone: every row it draws is a row of
# the tunnel, and it holds the tunnel's six distinct pictures.
printf A | "$textshow" > show.txt
"$play" --svg tunnel.svg --from tunnel --to tunnel - < show.txt 2> summary
[[ $(cut -c 1-16 summary | sed 's/ *$//' | tr '\n' ,) == "tunnel," ]] || fail "the summary of the excerpt: $(cat summary)"
read -r first frames _ < <("$show_stages" | grep ' tunnel$') || { echo "the stage table has no tunnel"; exit 1; }
python3 - tunnel.svg show.txt "$(dirname "$0")" "$first" "$frames" <<'PYTHON' || fail "tunnel.svg does not hold the tunnel alone"
import sys
sys.path.insert(0, sys.argv[3])
from svg_rows import ROW, cells_of, characters_of
svg = open(sys.argv[1]).read()
lines = open(sys.argv[2], encoding="ascii", errors="replace").read().replace("\r", "").split("\n")
first, frames = int(sys.argv[4]), int(sys.argv[5])
tunnel = {line.strip() for line in lines[first * 50:(first + frames) * 50]}
drawn = {characters_of(cells_of(*row)) for row in ROW.findall(svg)}
pictures = svg.count('<g id="')
if not drawn <= tunnel or pictures != 6:
    print(f"{len(drawn - tunnel)} rows not of the tunnel, {pictures} pictures")
    sys.exit(1)
PYTHON

check_color_choice --svg svg
check_output_failures --svg svg 100

check_endless_stream --svg svg "$textshow" "${MEMORY_BOUND_KIB:-16384}"

passed svg
