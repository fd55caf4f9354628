#!/usr/bin/env bash
# The WebP of the whole show against its GIF, side by side: bytes, and the
# best processor time (user + system) of a few rounds making each, in colour
# and without. The WebP is to be at most 0.4 times the GIF's bytes in at
# most twice its time.
# Usage: bash bench/webp_vs_gif.sh [BUILD_DIR] (default: build-perf)
# Environment: ROUNDS (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
rounds=${ROUNDS:-3}

source bench/install_missing.sh
source bench/best_seconds.sh
install_missing cmake g++ libncurses-dev pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core libgif-dev \
  libwebp-dev libpng-dev
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j2 --target textshow-play >/dev/null
play=$(realpath "$build/src/play/textshow-play")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# best_time OPTION COLOR: the least processor time of the rounds, in seconds.
best_time() { best_seconds processor "$rounds" "$play" "$1" "$work/out.$2.${1#--}" --color "$2"; }

printf '%-7s %12s %8s %12s %8s %8s %8s\n' "" "GIF bytes" "GIF s" "WebP bytes" "WebP s" "bytes ×" "time ×"
for color in always never; do
  gif_seconds=$(best_time --gif "$color")
  webp_seconds=$(best_time --webp "$color")
  gif_bytes=$(stat -c %s "$work/out.$color.gif")
  webp_bytes=$(stat -c %s "$work/out.$color.webp")
  printf '%-7s %12d %8.2f %12d %8.2f %8.2f %8.2f\n' "$([[ $color == always ]] && echo color || echo mono)" \
    "$gif_bytes" "$gif_seconds" "$webp_bytes" "$webp_seconds" \
    "$(awk -v w="$webp_bytes" -v g="$gif_bytes" 'BEGIN { print w / g }')" \
    "$(awk -v w="$webp_seconds" -v g="$gif_seconds" 'BEGIN { print w / g }')"
done
