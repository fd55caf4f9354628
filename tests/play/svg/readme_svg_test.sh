#!/usr/bin/env bash
# doc/show.svg, which README.md shows, must be what tools/readme_svg.sh makes
# from the show today.
set -euo pipefail
source_dir=$1
build=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$source_dir/tools/readme_svg.sh" "$(realpath "$build")" "$work/show.svg"
if ! cmp -s "$source_dir/doc/show.svg" "$work/show.svg"; then
  echo "FAIL: doc/show.svg is not what tools/readme_svg.sh makes today; run it again and commit the result"
  exit 1
fi
echo "README SVG test passed"
