#!/usr/bin/env bash
# What drawing in block characters costs a small terminal: textshow-play
# plays 10 s of the show in a tmux pane of 80 x 24 in text (the show's own
# characters, scaled down), in quadrants and in sextants, monochrome and in
# 256 colours, from the start (the marquee) and from the tunnel; prints the
# processor time of each, its ratio to text's, and the bytes the pane
# received per frame shown.
#
#   bench/small_terminal_cost.sh [BUILD_DIR]     (default: build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
play=$build/src/play/textshow-play
seconds=10

work=$(mktemp -d)
term() { tmux -u -S "$work/socket" -f /dev/null "$@"; }
cleanup() {
  term kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Plays $seconds s from stage $1 with --cells $2 and --color=$3 in a pane of
# 80 x 24; prints the processor seconds, the bytes that the pane received and
# the frames shown.
measure() {
  local play_for="timeout --foreground -s TERM $seconds '$play' --from $1"
  rm -f "$work/bytes" "$work/cpu" "$work/go" "$work/done" "$work/summary"
  term new-session -d -s cost -x 80 -y 24 \
    "until [ -e '$work/go' ]; do sleep 0.05; done
     LC_ALL=C.UTF-8 TERM=tmux-256color /usr/bin/time -f '%U %S' -o '$work/cpu' \
       $play_for --cells $2 --color=$3 2> '$work/summary'
     touch '$work/done'; sleep 1000"
  term pipe-pane -o -t cost "cat > '$work/bytes'"
  touch "$work/go"
  for _ in $(seq 300); do
    [[ -e $work/done ]] && break
    sleep 0.1
  done
  term kill-session -t cost
  read -r user system < <(tail -n 1 "$work/cpu")
  frames=$(awk '/ frames / { sum += $(NF - 5) } END { print sum + 0 }' "$work/summary")
  echo "$user $system $(stat -c %s "$work/bytes") $frames"
}

echo "| from | colours | cells | processor time | × text | frames | bytes per frame |"
echo "|---|---|---|---|---|---|---|"
for stage in marquee tunnel; do
  for color in never always; do
    text_cpu=
    for cells in text quadrant sextant; do
      read -r user system bytes frames < <(measure "$stage" "$cells" "$color")
      cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
      text_cpu=${text_cpu:-$cpu}
      label=$([[ $color == never ]] && echo none || echo 256)
      awk -v stage="$stage" -v label="$label" -v cells="$cells" -v cpu="$cpu" -v text="$text_cpu" \
          -v frames="$frames" -v bytes="$bytes" \
          'BEGIN { ratio = text > 0 ? cpu / text : 0; per_frame = frames > 0 ? bytes / frames : 0
                   printf "| %s | %s | %s | %.2f s | %.2f | %d | %.0f |\n", stage, label, cells, cpu, ratio, frames, per_frame }'
    done
  done
done

