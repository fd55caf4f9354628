#!/usr/bin/env bash
# Makes the animated SVG that README.md shows: the whole show, in colour, at
# textshow-play's default pace, looping. A test checks that doc/show.svg is
# what this script makes today.
#
#   tools/readme_svg.sh [BUILD_DIR] [OUTPUT]     (default: build doc/show.svg)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
output=${2:-doc/show.svg}
mkdir -p "$(dirname "$output")"
"$build/src/play/textshow-play" --svg "$output" --color always 2>/dev/null
