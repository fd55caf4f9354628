#!/usr/bin/env bash
# Stops every export as a user or the system does, with each signal that ends
# a process, whatever the input is doing: a file that never ends and holds no
# line feed, a FIFO whose writer says nothing, a pipe that stays silent; and
# while a large picture is drawn. Each
# must end by the signal (status 128 + N) and leave no file behind, temporary
# or not.
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_opening.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/processes.sh"

# The player still running, if any: only a process that runs the player is
# ever signalled, and none once it has been waited for.
running=
trap '{ [[ -n $running ]] && runs_program "$running" "$play" && kill -9 "$running"; } || true; rm -rf "$work"' EXIT
cd "$work"

# Every signal that ends a process by default and can be caught.
declare -A NUMBER=([INT]=2 [QUIT]=3 [HUP]=1 [TERM]=15 [PIPE]=13 [USR1]=10 [USR2]=12 [ALRM]=14 [VTALRM]=26
  [PROF]=27 [XCPU]=24)

# stop MODE SIGNAL INPUT...: starts an export of INPUT into out/, sends SIGNAL
# once the player runs and catches it, and checks how it ended. MODE is the
# option of the output and the options it needs besides, "--png --at=5". If
# `before_signal` names a command, it is run with the player's process ID
# just before the signal is sent.
before_signal=
stop() {
  local mode=$1 signal=$2
  shift 2
  local -a options
  read -ra options <<< "$mode"
  rm -rf out && mkdir out
  # A shell without job control starts its background jobs with SIGINT and
  # SIGQUIT ignored, and an ignored signal is left ignored: give them back.
  env --default-signal=INT,QUIT "$play" "${options[0]}" out/export "${options[@]:1}" "$@" 0<&0 2>/dev/null &
  local pid=$! tries=0 status=0
  running=$pid
  until catches "$pid" "$play" "${NUMBER[$signal]}"; do
    if ((++tries == 1000)) || ! kill -0 "$pid" 2>/dev/null; then
      fail "$mode $signal ${*:-show}: the player never caught the signal"
      break
    fi
    nap 0.01
  done
  [[ -z $before_signal ]] || "$before_signal" "$pid"
  catches "$pid" "$play" "${NUMBER[$signal]}" && { kill "-$signal" "$pid" 2>/dev/null || true; }
  # A guard against a process that never ends, not a demand for speed.
  for ((tries = 0; tries < 3000; ++tries)); do
    kill -0 "$pid" 2>/dev/null || break
    nap 0.01
  done
  runs_program "$pid" "$play" && kill -9 "$pid" && fail "$mode $signal ${*:-show}: did not end"
  wait "$pid" || status=$?
  running=
  [[ $status == $((128 + NUMBER[$signal])) ]] || fail "$mode $signal ${*:-show}: status $status"
  [[ -z $(ls -A out) ]] || fail "$mode $signal ${*:-show}: left $(ls -A out)"
}

mkfifo silent.fifo
exec 3<>silent.fifo  # a writer that never writes
open_silent_pipe silent_pipe
# stop_each MODE SIGNAL INPUT: INPUT is one of zero, fifo and pipe.
stop_each() {
  case $3 in
    zero) stop "$1" "$2" /dev/zero ;;
    fifo) stop "$1" "$2" silent.fifo ;;
    pipe) stop "$1" "$2" - <&"$silent_pipe" ;;
  esac
}
modes=(--record --gif --svg --html --webp "--png --at=5")
[[ -z ${MODES:-} ]] || read -ra modes <<< "$MODES"
for mode in "${modes[@]}"; do
  # The stop signals a user sends, with every input.
  for signal in INT TERM HUP QUIT; do
    for input in zero fifo pipe; do
      stop_each "$mode" "$signal" "$input"
    done
  done
  # The other signals take the same way out: each with one of the inputs.
  for case in PIPE:zero USR1:fifo USR2:pipe ALRM:zero VTALRM:fifo PROF:pipe XCPU:zero; do
    stop_each "$mode" "${case%:*}" "${case#*:}"
  done
done

# A picture at the largest font size takes a second or more of processor
# time to draw and encode, and a stop cuts that short too. Its one frame comes
# through a FIFO once the player has opened it, all it does before reading
# done; the stream then ends, and the signal comes once the player has spent
# a twentieth of a second drawing the picture, which takes far less to read.
mkfifo frame.fifo
DRAWING_TICKS=5
# Whether the process $1 holds the file $2 open.
holds_open() {
  local descriptor
  for descriptor in "/proc/$1/fd/"*; do
    [[ $descriptor -ef $2 ]] && return 0
  done
  return 1
}
# Stores in the variable named $2 the processor time, in ticks, that the
# process $1 has taken; fails once it has ended.
ticks_taken() {
  local -n ticks=$2
  local -a fields
  read -ra fields < "/proc/$1/stat" 2> /dev/null || return 1
  ticks=$((fields[13] + fields[14]))
}
# Writes one frame, all ink, to the player $1 through frame.fifo, ends the
# stream and waits for the player to draw.
send_one_frame() {
  local tries writer row start now
  for ((tries = 0; tries < 1000; ++tries)); do
    holds_open "$1" frame.fifo && break
    nap 0.01
  done
  exec {writer}> frame.fifo
  for ((row = 0; row < 50; ++row)); do
    printf '%0100d\n' 0
  done >&"$writer"
  exec {writer}>&-
  ticks_taken "$1" start || return 0
  for ((tries = 0; tries < 3000; ++tries)); do
    ticks_taken "$1" now && ((now < start + DRAWING_TICKS)) || return 0
    nap 0.01
  done
}
before_signal=send_one_frame
for mode in "--png --at=0 --font-size=72" "--webp --font-size=72" "--gif --font-size=72"; do
  stop "$mode" TERM frame.fifo
done
before_signal=

passed "stop signals"
