#!/usr/bin/env bash
# How small textshow-play makes the whole show's GIF, in colour and without,
# against what gifsicle -O3 makes of it without changing a pixel: prints for
# each textshow-play's size and best time of a few rounds, and the size
# gifsicle -O3 reaches from it. Given GIFs made before (BEFORE_DIR holding
# color.gif and mono.gif), prints what gifsicle -O3 makes of those too.
# Usage: bash bench/gif_size.sh [BUILD_DIR] (default: build-perf)
# Environment: ROUNDS (default 3), BEFORE_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
rounds=${ROUNDS:-3}

source bench/install_missing.sh
source bench/best_seconds.sh
install_missing cmake g++ libncurses-dev pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core libgif-dev \
  gifsicle
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j2 --target textshow-play >/dev/null
play=$(realpath "$build/src/play/textshow-play")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# best_time COLOR: the least wall time of the rounds making the GIF.
best_time() { best_seconds wall "$rounds" "$play" --gif "$work/$1.gif" --color "$1"; }

optimised_size() { gifsicle -O3 "$1" | wc -c; }

printf '%-7s %12s %8s %14s %14s\n' "" "bytes" "best s" "gifsicle -O3" "-O3 of before"
for color in always never; do
  seconds=$(best_time "$color")
  name=$([[ $color == always ]] && echo color || echo mono)
  before=-
  if [[ -n ${BEFORE_DIR:-} && -f $BEFORE_DIR/$name.gif ]]; then
    before=$(optimised_size "$BEFORE_DIR/$name.gif")
  fi
  printf '%-7s %12d %8.2f %14d %14s\n' "$name" "$(stat -c %s "$work/$color.gif")" "$seconds" \
    "$(optimised_size "$work/$color.gif")" "$before"
done
