# shellcheck shell=bash
# Sourced by the benchmark scripts: best_seconds CLOCK ROUNDS COMMAND... runs
# COMMAND ROUNDS times, its output and messages thrown away, and prints the
# least time that a round took, in seconds, by CLOCK: "wall" (the time that
# went by) or "processor" (user and system).
best_seconds() {
  local clock=$1 rounds=$2 round TIMEFORMAT=%R
  shift 2
  [[ $clock == processor ]] && TIMEFORMAT='%U %S'
  for ((round = 1; round <= rounds; round++)); do
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
  done | sort -g | head -1
}
