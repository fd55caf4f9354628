#!/usr/bin/env bash
# Makes the WebP and the PNG that README.md shows, with the very commands it
# gives: the tunnel as an animated WebP, and the still of the show at 45 s.
#
#   tools/readme_webp_png.sh [BUILD_DIR]           makes doc/tunnel.webp and doc/poster.png (default: build)
#   tools/readme_webp_png.sh --check [BUILD_DIR]   says whether they are what it makes
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
build=${1:-build}
play=$build/src/play/textshow-play
# The pictures are what the commands write by default: in colour.
unset NO_COLOR

# make FOLDER: both pictures, as the README's commands write them, into FOLDER.
make() {
  "$play" --webp "$1/tunnel.webp" --from tunnel --to tunnel 2> /dev/null
  "$play" --png "$1/poster.png" --at 45 2> /dev/null
}

if ! $check; then
  mkdir -p doc
  make doc
  exit
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make "$work"
status=0
for picture in tunnel.webp poster.png; do
  if ! cmp -s "$work/$picture" "doc/$picture"; then
    echo "FAIL: doc/$picture is not what tools/readme_webp_png.sh makes; make it again with:" \
         "tools/readme_webp_png.sh $build"
    status=1
  fi
done
((status == 0)) && echo "doc/tunnel.webp and doc/poster.png are what tools/readme_webp_png.sh makes"
exit "$status"
