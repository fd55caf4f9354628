#!/usr/bin/env bash
# Records the show and replays the recording: event by event it must show
# every frame that textshow writes, and asciinema must end it on the last
# frame. A frame that changes nothing adds nothing. Records to
# standard output, in bounded memory, and leaves nothing under the name given
# when a recording is stopped.
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_opening.sh"
frame_screens=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../support/processes.sh"

for tool in asciinema tmux perl; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done

trap 'tmux -S "$work/socket" kill-server 2> /dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# A recording holds what each frame changes on the screen. Replayed event by
# event in pyte's terminal, it must show each frame of the stream it was made
# from in turn, characters and colours (replay_check.py).
checker=$(dirname "$0")/replay_check.py
if /usr/bin/python3 -c 'import pyte' 2> /dev/null; then
  replay() { # replay RECORDING STREAM mono|256
    "$frame_screens" "$3" < "$2" > screens
    local color=()
    [[ $3 == mono ]] || color=(--color)
    /usr/bin/python3 "$checker" "${color[@]}" "$1" screens > /dev/null || { echo "FAIL: $1 does not replay $2"; exit 1; }
  }
else
  echo "pyte is not installed: recordings not replayed"
  replay() { :; }
fi

printf A | "$textshow" > show
"$play" --record show.cast --fps 1000 2> summary
replay show.cast show mono
head -1 show.cast | grep -qx '{"version": 2, "width": 100, "height": 50}' || { echo "FAIL: header $(head -1 show.cast)"; exit 1; }
tail -n +2 show.cast | sed 's/^\[\([0-9.]*\),.*/\1/' | sort -c -g || { echo "FAIL: times decrease"; exit 1; }
frames=$(($(tr -cd '\n' < show | wc -c) / 50))
[[ $(awk '{ sum += $(NF - 5) } END { print sum }' summary) == "$frames" ]] ||
  { echo "FAIL: the summary does not count the show's $frames frames"; cat summary; exit 1; }
# The recording lasts as long as the show: the summary's time is the last event's.
total=$(awk '{ sum += $(NF - 3) } END { printf "%.2f", sum }' summary)
last=$(tail -1 show.cast | sed 's/^\[\([0-9.]*\),.*/\1/')
[[ $(printf '%.2f' "$last") == "$total" ]] || { echo "FAIL: the recording ends at $last, the show at $total"; exit 1; }

# Each stage starts with a marker named after it, at its first frame's time
# (at 1000 frames a second a marquee frame stays 3 ms, a tunnel frame 2 ms).
markers() { sed -n 's/^\[\([0-9.]*\), "m", "\(.*\)"\]$/\1 \2/p' "$1" | tr '\n' ,; }
while IFS='|' read -r wanted options; do
  # shellcheck disable=SC2086 # the options are words
  "$play" --record marked.cast --fps 1000 $options - < show 2> /dev/null
  [[ $(markers marked.cast) == "$wanted" ]] || { echo "FAIL: markers of ${options:-the show}: $(markers marked.cast)"; exit 1; }
done << CASES
0.000000 marquee,0.840000 stripes,0.940000 tunnel loading,0.990000 tunnel,1.290000 plasma loading,1.340000 plasma,1.490000 twister,|
0.000000 tunnel,0.300000 plasma loading,0.350000 plasma,|--from tunnel --to plasma
CASES

# In colour: the same frames in their stages' colours; the plain recording has none.
"$play" --record colored.cast --fps 1000 --color=always > /dev/null
replay colored.cast show 256
grep -q '38;5;[0-9]*m' colored.cast || { echo "FAIL: --color=always recorded no colours"; exit 1; }
! grep -q '\\u001b\[[0-9;]*m' show.cast || { echo "FAIL: the plain recording has colours"; exit 1; }

# An excerpt of chosen frames (tunnel to plasma, frames 431 to 810), frames
# that repeat, and blank frames: those that change nothing add no event.
head -n $((810 * 50)) show | tail -n $((380 * 50)) > excerpt
{ for _ in 1 2 3; do head -n 50 show; done; for _ in 1 2; do sed -n 51,100p show; done; } > repeated
head -c 5000 /dev/zero | tr '\0' '\n' > blanks
for stream in excerpt repeated blanks; do
  "$play" --record "$stream.cast" "$stream" 2> /dev/null
  replay "$stream.cast" "$stream" mono
done
# Lines besides the markers.
events() { grep -vc '^\[[0-9.]*, "m", ' "$1"; }
[[ $(events blanks.cast) == 4 ]] || { echo "FAIL: 100 blank frames took $(events blanks.cast) lines"; exit 1; }
[[ $(events repeated.cast) == 5 ]] || { echo "FAIL: the repeated frames took $(events repeated.cast) lines"; exit 1; }

# asciinema plays a recording in a terminal of 100 x 50 to its last frame,
# its colours aside. A stream read from standard input, cut in its third
# frame, with quotes and backslashes.
for r in $(seq 120); do printf '%-100s\r\n' "row $r \"\\"; done > cut_stream
"$play" --record cut.cast - < cut_stream 2> /dev/null
replay cut.cast cut_stream mono
printf 'set -g status off\n' > tmux.conf
asciinema_ends_on() { # asciinema_ends_on RECORDING STREAM
  tmux -S "$work/socket" -f tmux.conf new-session -d -x 100 -y 50 \
    "asciinema cat '$1' 2> cat.errors; echo \$? > cat.status; sleep 60"
  for _ in $(seq 100); do
    [[ -s cat.status ]] && break
    sleep 0.1
  done
  [[ "$(cat cat.status 2>/dev/null)" == 0 ]] || { echo "FAIL: asciinema cat $1"; cat cat.errors; exit 1; }
  tmux -S "$work/socket" capture-pane -p > pane
  tmux -S "$work/socket" kill-server
  rm -f cat.status
  "$frame_screens" mono < "$2" | tail -n 50 | sed 's/ *$//' > last_frame
  sed 's/ *$//' pane | head -n 50 > pane_rows
  cmp last_frame pane_rows || { echo "FAIL: asciinema does not end $1 on its last frame"; diff last_frame pane_rows | head; exit 1; }
}
asciinema_ends_on show.cast show
asciinema_ends_on colored.cast show
asciinema_ends_on cut.cast cut_stream

# --record - writes the same recording to standard output, the summary staying
# on standard error.
"$play" --record - --fps 1000 > stdout.cast 2> stdout_summary
cmp show.cast stdout.cast || { echo "FAIL: the recording on standard output differs"; exit 1; }
cmp summary stdout_summary || { echo "FAIL: the summary of --record -"; exit 1; }

# The highest resident memory, in KiB, that the process $1 has reached so far;
# it stays within MEMORY_BOUND_KIB (16 MiB, more under the sanitizers) for
# the second that this watches.
watch_memory() {
  local high_water=0 now
  for _ in $(seq 10); do
    now=$(awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2> /dev/null) || break
    high_water=${now:-$high_water}
    ((high_water < ${MEMORY_BOUND_KIB:-16384})) || { echo "FAIL: $2 took $high_water KiB"; exit 1; }
    sleep 0.1
  done
  echo "$2 recorded in at most $high_water KiB"
}

# A long stream and an endless one are recorded in bounded memory, as they
# arrive. A stop signal ends the recording and leaves no file; a signal
# ignored from the start (nohup) stays ignored.
head -c 10000000 /dev/zero | tr '\0' '\n' > newlines
"$play" --record /dev/null newlines 2> /dev/null &
wait_to_run $! "$play" || { echo "FAIL: the recording of 10 MB of newlines never ran"; exit 1; }
watch_memory $! "10 MB of newlines"
kill $! 2> /dev/null || true
status=0
wait $! || status=$?
[[ $status == 0 || $status == 143 ]] || { echo "FAIL: the recording of 10 MB of newlines: status $status"; exit 1; }

yes '' | (trap '' HUP; exec "$play" --record endless.cast -) 2> /dev/null &
wait_to_run $! "$play" || { echo "FAIL: the recording of an endless stream never ran"; exit 1; }
watch_memory $! "an endless stream"
kill -HUP $!
sleep 0.2
kill -0 $! 2> /dev/null || { echo "FAIL: an ignored SIGHUP ended the recording"; exit 1; }
kill -TERM $!
status=0
wait $! || status=$?
[[ $status == 143 ]] || { echo "FAIL: SIGTERM ended the endless recording with status $status"; exit 1; }
leftover=$(find . -maxdepth 1 -name '*endless*')
[[ -z $leftover ]] || { echo "FAIL: a stopped recording left $leftover"; exit 1; }

echo "recording test passed"
