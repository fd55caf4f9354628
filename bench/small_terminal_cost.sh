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

# shellcheck source=bench/pane_cost.sh
source "$(dirname "$0")/pane_cost.sh"
start_panes

# Plays $seconds s from stage $1 with --cells $2 and --color=$3 in a pane of
# 80 x 24; prints the processor seconds, the bytes that the pane received and
# the frames shown.
measure() {
  local cost frames
  rm -f "$pane_dir/summary"
  cost=$(pane_cost 80 24 300 "LC_ALL=C.UTF-8 TERM=tmux-256color" \
    "timeout --foreground -s TERM $seconds '$play' --from $1 --cells $2 --color=$3 2> '$pane_dir/summary'")
  frames=$(awk '/ frames / { sum += $(NF - 5) } END { print sum + 0 }' "$pane_dir/summary")
  echo "$cost $frames"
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
      # Each comparison in parentheses: among the arguments of awk's print or
      # printf, a bare ">" sends the line to a file instead (one named "0").
      awk -v stage="$stage" -v label="$label" -v cells="$cells" -v cpu="$cpu" -v text="$text_cpu" \
          -v frames="$frames" -v bytes="$bytes" \
          'BEGIN { ratio = (text > 0) ? cpu / text : 0; per_frame = (frames > 0) ? bytes / frames : 0
                   printf "| %s | %s | %s | %.2f s | %.2f | %d | %.0f |\n", stage, label, cells, cpu, ratio, frames, per_frame }'
    done
  done
done

