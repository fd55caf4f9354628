#!/usr/bin/env bash
# Measures textshow-play --record: the size of the recording and the time and
# peak resident memory it takes, for the whole show in monochrome and in colour
# and for 10 MB of newlines (200,000 blank frames).
# Usage: bash bench/recording_size.sh [BUILD_DIR] (default: build-perf)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}

source bench/install_missing.sh

build_programs() {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j2 --target textshow textshow-play >/dev/null
}

install_missing cmake g++ libncurses-dev pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core libgif-dev time
build_programs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play="$build/src/play/textshow-play"

printf A | "$build/src/textshow" > "$work/show"
head -c 10000000 /dev/zero | tr '\0' '\n' > "$work/newlines"

# measure NAME ARGUMENT...: records with the arguments given and prints the
# recording's size, the wall time and the peak resident memory.
measure() {
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/time" "$play" --record "$work/out.cast" "$@" 2>/dev/null
  read -r seconds kib < "$work/time"
  printf '%-22s %12d bytes %6.2f s %8d KiB\n' "$name" "$(stat -c %s "$work/out.cast")" "$seconds" "$kib"
}

measure "show, monochrome" "$work/show"
measure "show, colour" --color always "$work/show"
measure "10 MB of newlines" "$work/newlines"
