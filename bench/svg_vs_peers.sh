#!/usr/bin/env bash
# Makes the whole show an animated SVG three ways from the same frames and
# prints them side by side: termtosvg and svg-term-cli from an asciicast
# recording of the show, textshow-play --svg from the stream textshow writes.
# For each: the wall time, the peak resident memory, the SVG's size and its
# size under gzip -9, as medians of a few rounds taken in turn; in monochrome,
# and in colour for termtosvg and textshow-play (svg-term takes minutes and
# gigabytes: it runs on the monochrome recording only).
# svg-term-cli is installed with npm into a scratch folder; where npm or its
# registry cannot be reached the bench says so and leaves it out.
# Usage: bash bench/svg_vs_peers.sh [BUILD_DIR] (default: build-perf)
# Environment: ROUNDS (default 1), SVG_TERM_VERSION (default 2.1.1), SVG_TERM=no
# to leave svg-term-cli out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
rounds=${ROUNDS:-1}
svg_term_version=${SVG_TERM_VERSION:-2.1.1}

source bench/install_missing.sh
source bench/medians.sh

build_programs() {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j2 --target textshow textshow-play >/dev/null
}

# Prints the path of svg-term, installed into the scratch folder, or nothing.
install_svg_term() {
  if [[ ${SVG_TERM:-} == no ]]; then
    echo "SVG_TERM=no: svg-term-cli is left out" >&2
    return
  fi
  if ! command -v npm >/dev/null; then
    echo "npm is not installed: svg-term-cli is left out" >&2
    return
  fi
  if ! npm install --silent --no-audit --no-fund --prefix "$work/npm" "svg-term-cli@$svg_term_version" >&2; then
    echo "the npm registry cannot be reached: svg-term-cli is left out" >&2
    return
  fi
  echo "$work/npm/node_modules/.bin/svg-term"
}

# measure NAME OUTPUT COMMAND...: runs the command once and appends to the
# results "NAME wall rss bytes gzipped".
measure() {
  local name=$1 output=$2
  shift 2
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/errors" ||
    { cat "$work/errors" >&2; return 1; }
  awk -v name="$name" -v bytes="$(stat -c %s "$output")" -v gzipped="$(gzip -9c "$output" | wc -c)" \
    '{ printf "%s %.2f %d %d %d\n", name, $1, $2, bytes, gzipped }' "$work/time" >>"$work/results"
}

install_missing cmake g++ libncurses-dev pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core libgif-dev \
  termtosvg time gzip
build_programs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play=$(realpath "$build/src/play/textshow-play")
printf A | "$build/src/textshow" >"$work/show.txt"
"$play" --record "$work/mono.cast" --color never "$work/show.txt" 2>/dev/null
"$play" --record "$work/colour.cast" --color always "$work/show.txt" 2>/dev/null
svg_term=$(install_svg_term)

names=()
for ((round = 1; round <= rounds; round++)); do
  measure textshow-mono "$work/play-mono.svg" "$play" --svg "$work/play-mono.svg" --color never "$work/show.txt"
  measure textshow-colour "$work/play-colour.svg" "$play" --svg "$work/play-colour.svg" --color always "$work/show.txt"
  measure termtosvg-mono "$work/tts-mono.svg" termtosvg render "$work/mono.cast" "$work/tts-mono.svg"
  measure termtosvg-colour "$work/tts-colour.svg" termtosvg render "$work/colour.cast" "$work/tts-colour.svg"
  if [[ -n $svg_term ]]; then
    measure svg-term-mono "$work/st-mono.svg" "$svg_term" --in "$work/mono.cast" --out "$work/st-mono.svg"
  fi
  echo "round $round of $rounds done" >&2
done

echo "the whole show, $(grep -c . "$work/show.txt" | awk '{ print $1 / 50 }') frames; medians of $rounds rounds"
printf '%-17s %9s %10s %12s %12s\n' "" "wall s" "peak KiB" "bytes" "gzip -9"
for name in textshow-mono termtosvg-mono svg-term-mono textshow-colour termtosvg-colour; do
  grep -q "^$name " "$work/results" || continue
  printf '%-17s %9.2f %10d %12d %12d\n' "$name" "$(median_of "$name" 2)" "$(median_of "$name" 3)" \
    "$(median_of "$name" 4)" "$(median_of "$name" 5)"
done
for depth in mono colour; do
  awk -v d="$depth" -v w="$(median_of "textshow-$depth" 2)" -v tw="$(median_of "termtosvg-$depth" 2)" 'BEGIN {
    printf "textshow-%s against termtosvg: wall time %.3f (target <= 0.1)\n", d, w / tw }'
done
