#!/usr/bin/env bash
# Makes the animated GIF that README.md opens with: the tunnel, in colour, at
# textshow-play's default size and pace, looping.
#
#   tools/readme_gif.sh [BUILD_DIR]           makes doc/tunnel.gif (default: build)
#   tools/readme_gif.sh --check [BUILD_DIR]   says whether doc/tunnel.gif is what it makes
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
build=${1:-build}

# make_gif FILE: the tunnel, as the README shows it.
make_gif() {
  "$build/src/play/textshow-play" --gif "$1" --from tunnel --to tunnel --color always
}

if ! $check; then
  mkdir -p doc
  make_gif doc/tunnel.gif
  exit
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_gif "$work/tunnel.gif" 2> "$work/summary"
if ! cmp -s "$work/tunnel.gif" doc/tunnel.gif; then
  echo "FAIL: doc/tunnel.gif ($(stat -c %s doc/tunnel.gif) bytes) is not what tools/readme_gif.sh makes" \
       "($(stat -c %s "$work/tunnel.gif") bytes); make it again with: tools/readme_gif.sh $build"
  exit 1
fi
echo "doc/tunnel.gif is what tools/readme_gif.sh makes"
