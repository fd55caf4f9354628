#!/usr/bin/env bash
# Plays the show in real terminals (tmux panes): a frame centred in 120 x 60,
# the whole frame scaled down in 80 x 24 while resizing down to 1 x 1, drawn
# in quadrants, sextants or text as --cells, the locale and the terminal
# choose at sizes from 16 x 8 to 120 x 30, the
# centre with the size notice under --crop (in 80 x 24 and 40 x 10), one frame
# exactly at many sizes and in the colours that the terminal, NO_COLOR and
# --color ask for, the key hint below the frame where there is a line to
# spare, the terminal left as it was after q, Ctrl-C, SIGTERM, SIGHUP, Ctrl-\,
# Ctrl-Z and the other signals that end a process, terminals and streams that
# cannot be played, streams and FIFOs yet to bring a frame, and the memory
# that an endless stream takes. What the keys do to the pace of the show is
# tested without a terminal, on a made-up clock.
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_opening.sh"
scaled_screen=$3

source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux_pane.sh"

# Waits up to 10 s for the pane to differ from the picture in the file $1; $2 says what failed.
wait_for_change() {
  for _ in $(seq 100); do
    if ! term capture-pane -p -t show | cmp -s - "$1"; then
      return 0
    fi
    sleep 0.1
  done
  fail "$2"
}

# Waits up to 20 s for the pane to stay the same through 20 looks in a row,
# 2 s at least, and leaves that picture in the file $1.
wait_still() {
  local same=0
  term capture-pane -p -t show > "$1"
  for _ in $(seq 200); do
    sleep 0.1
    if term capture-pane -p -t show | cmp -s - "$1"; then
      same=$((same + 1))
      ((same < 20)) || return 0
    else
      term capture-pane -p -t show > "$1"
      same=0
    fi
  done
  fail "the picture never held still"
}

# A line of the summary printed at exit: stage name, frames, seconds, rate,
# and the frames skipped for being late where any were.
summary_line='^[a-z][a-z ]* +[0-9]+ frames +[0-9.]+ s +([0-9.]+|-) fps( +[0-9]+ skipped)?$'

# The frames that the summary on the pane counts, shown or skipped, all stages together.
frames_summed() {
  term capture-pane -p -t show | grep -E "$summary_line" |
    awk '{ sum += $($NF == "skipped" ? NF - 7 : NF - 5) + ($NF == "skipped" ? $(NF - 1) : 0) } END { print sum }'
}

# Waits up to 10 s for the pane to equal one of the files given, trailing
# blanks left out: long enough for the key hint, shown for the first 4 s, to
# go from over a frame that fills the terminal.
wait_for_screen() {
  for _ in $(seq 100); do
    term capture-pane -p -t show | sed 's/ *$//' > "$work/screen"
    for expected in "$@"; do
      if cmp -s "$expected" "$work/screen"; then
        return 0
      fi
    done
    sleep 0.1
  done
  diff "$1" "$work/screen" | head -20 || true
  fail "the pane never showed $*"
}

# What a terminal of $1 lines and $2 columns shows of the frame in file $3
# when it scales it down, in its own characters or in the block characters
# $4 (quadrant or sextant).
scaled() { "$scaled_screen" "$1" "$2" ${4:+"$4"} < "$3" | sed 's/ *$//'; }

# The terminal's settings now are those it had at the start.
expect_terminal_as_before() {
  type_line "clear; stty -g | cmp -s - $work/settings && echo terminal-as-before-$1"
  wait_for "^terminal-as-before-$1"
}

# The status line that names the keys for the first seconds and on ?.
key_hint='space:pause q:quit +/-:speed Left/Right:5s ,/.:step 1-7/p/n/Home:stage ?:keys'

term new-session -d -s show -x 120 -y 60 "bash --norc --noprofile"
type_line "PS1='$ '; stty -g > $work/settings; cd $work"
type_line "clear"

# The first frame, centred: 5 rows above and 10 columns to the left.
printf A | "$textshow" > "$work/show"
head -c 5100 "$work/show" | tr -d '\r' > "$work/frame"
{
  printf '\n%.0s' 1 2 3 4 5
  sed 's/^/          /; s/ *$//' "$work/frame"
  printf '\n%.0s' 1 2 3 4 5
} > "$work/expected_screen"
{
  sed '$d' "$work/expected_screen"
  echo "$key_hint"
} > "$work/expected_hinted"
# The first text of the frame, as a pattern that says it is on the screen.
frame_shown=$(grep -m1 '[^ ]' "$work/frame" | sed 's/^ *//; s/ *$//; s/[][\.*^$|?+(){}]/\\&/g')

type_line "'$play' --fps 1 --cells text; echo exit=\$?"
wait_for "$frame_shown"
wait_for_screen "$work/expected_hinted" "$work/expected_screen"

# In 80 x 24 the whole frame, scaled down; the show goes on meanwhile, so any
# of the first page's eight pictures of the strips.
for f in $(seq 0 7); do
  head -c $(((f + 1) * 5100)) "$work/show" | tail -c 5100 > "$work/frame$f"
  scaled 24 80 "$work/frame$f" > "$work/scaled$f"
done
term resize-window -t show -x 80 -y 24
wait_for_screen "$work"/scaled?
for size in "1 1" "2 1" "1 2" "7 3" "100 49" "15 30" "80 24"; do
  read -r columns lines <<<"$size"
  term resize-window -t show -x "$columns" -y "$lines"
  sleep 0.1
done
wait_for_screen "$work"/scaled?
term send-keys -t show q
wait_for "^exit=0$"
term capture-pane -p -t show | grep -Eq "$summary_line" || fail "no summary"
term resize-window -t show -x 120 -y 60
expect_terminal_as_before q

# --crop keeps the centre at 1:1, with the size notice.
term resize-window -t show -x 80 -y 24
type_line "clear; '$play' --crop --fps 1; echo exit=\$?"
wait_for "needs 100 x 50, this terminal is 80 x 24"
term send-keys -t show q
wait_for "^exit=0$"
term resize-window -t show -x 120 -y 60

type_line "clear; '$play' --fps 1"
wait_for "$frame_shown"
term send-keys -t show C-c
wait_for "$summary_line"
type_line "echo status=\$?"
wait_for "^status=130$"
expect_terminal_as_before ctrl-c

type_line "clear; sh -c 'echo \$\$ > pid; exec \"$play\" --fps 1'"
wait_for "$frame_shown"
kill -TERM "$(cat "$work/pid")"
wait_for "$summary_line"
type_line "echo status=\$?"
wait_for "^status=143$"
expect_terminal_as_before sigterm

# A stream cut in the middle of its sixth frame plays its six frames and ends.
head -c 30000 "$work/show" > "$work/show6"
type_line "clear; cat show6 | '$play' --fps 1000 -; echo exit=\$?"
wait_for "^exit=0$"
[[ $(frames_summed) == 6 ]] || fail "the cut stream did not show its 6 frames"
expect_terminal_as_before stream

# Each drawing goes to the terminal in one write, however many pieces ncurses
# writes it in: at most a write for each frame shown and one for each change
# of the status line (here "waiting for frames" until the file is first read,
# then the key hint), and one question to the terminal. Where strace cannot
# trace (a container without ptrace), skipped.
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
  # LeakSanitizer, in the sanitizers' build, cannot run under ptrace.
  type_line "clear; ASAN_OPTIONS=\"\${ASAN_OPTIONS:-}:detect_leaks=0\" strace -f -e trace=write -o writes '$play' --fps 25 show6; echo exit=\$?"
  wait_for "^exit=0$"
  shown=$(term capture-pane -p -t show | grep -E "$summary_line" | awk '{ for (i = 2; i <= NF; i++) if ($i == "frames") sum += $(i - 1) } END { print sum }')
  written=$(grep -c '^[0-9]* *write(1,' "$work/writes")
  ((shown > 0 && written <= shown + 3)) || fail "$written writes to the terminal for $shown frames"
  echo "$written writes to the terminal for $shown frames"
fi

# --loop plays the stream again and again until any key is pressed: a file
# read again from its start, a pipe from the frames kept.
for source in "show6" "- < <(cat show6)"; do
  type_line "clear; '$play' --loop --fps 1000 $source; echo exit=\$?"
  wait_for "$frame_shown"
  sleep 0.2
  term send-keys -t show x
  wait_for "^exit=0$"
  (($(frames_summed) > 6)) || fail "--loop did not play $source again"
done
expect_terminal_as_before loop

# A stream that brings one frame and then waits keeps it on the screen. At
# 100 x 50 the screen is the frame exactly; smaller, the whole of it scaled
# down; below the smallest scale, the centre and the notice.
mkfifo "$work/feed"
# Starts the player with the environment $1 and the options $2 on the stream.
start_still() {
  exec 3<>"$work/feed"
  type_line "clear; $1 '$play' --fps 1000 $2 - < feed; echo exit=\$?"
  cat "$work/frame0" >&3
}
stop_still() {
  exec 3>&-
  wait_for "^exit=0$"
}
tr -d '\r' < "$work/frame0" | sed 's/ *$//' > "$work/exact"
# In 100 x 51 the frame fills the terminal but for its bottom line, where the
# key hint goes, never over the frame.
{ cat "$work/exact"; echo; } > "$work/exact_below"
{ cat "$work/exact"; echo "$key_hint"; } > "$work/exact_hinted"

term resize-window -t show -x 100 -y 51
start_still TERM=tmux-256color "--cells text"
term send-keys -t show '?'
wait_for_screen "$work/exact_hinted"
for size in "100 50" "80 24" "120 40" "99 50" "20 8" "40 7" "100 51"; do
  read -r columns lines <<<"$size"
  term resize-window -t show -x "$columns" -y "$lines"
  if ((lines == 51 && columns == 100)); then
    wait_for_screen "$work/exact_below" "$work/exact_hinted"
  elif ((lines >= 50 && columns >= 100)); then
    wait_for_screen "$work/exact"
  elif ((lines >= 8 && columns >= 16)); then
    scaled "$lines" "$columns" "$work/frame0" > "$work/expected_scaled"
    wait_for_screen "$work/expected_scaled"
  else
    wait_for "needs 100 x 50"
  fi
done
stop_still

# A terminal smaller than the frame draws it in block characters: quadrants
# unless --cells asks for sextants or text, or the locale cannot send them;
# at 100 x 50 and more, the frame itself.
while IFS='|' read -r environment option cells sizes; do
  term resize-window -t show -x 100 -y 51
  start_still "TERM=tmux-256color $environment" "--color=never $option"
  for size in $sizes; do
    IFS=x read -r columns lines <<<"$size"
    term resize-window -t show -x "$columns" -y "$lines"
    if ((lines >= 50 && columns >= 100)); then
      wait_for_screen "$work/exact"
    elif [[ $cells == text ]]; then
      scaled "$lines" "$columns" "$work/frame0" > "$work/expected_scaled"
      wait_for_screen "$work/expected_scaled"
    else
      scaled "$lines" "$columns" "$work/frame0" "$cells" > "$work/expected_blocks"
      wait_for_screen "$work/expected_blocks"
    fi
  done
  stop_still
done <<'CASES'
LC_ALL=C.UTF-8||quadrant|80x24 120x30 60x20 99x50 16x8 100x50
LC_ALL=C.UTF-8|--cells quadrant|quadrant|80x24
LC_ALL=C.UTF-8|--cells sextant|sextant|80x24 120x30 60x20
LC_ALL=C.UTF-8 TERM_PROGRAM=WezTerm||sextant|80x24
LC_ALL=C.UTF-8|--cells text|text|80x24
LC_ALL=C||text|80x24
CASES
type_line "clear; LC_ALL=C '$play' --cells quadrant; echo status=\$?"
wait_for "needs a UTF-8 locale"
wait_for "^status=1$"
term resize-window -t show -x 100 -y 51

# The colours the terminal, NO_COLOR and --color ask for; the characters are
# the frame's whatever the colours.
while IFS='|' read -r environment option colors; do
  start_still "$environment" "$option"
  wait_for_screen "$work/exact_below" "$work/exact_hinted"
  term capture-pane -p -e -t show > "$work/colored"
  got=none
  if grep -q $'\e\\[38;5;' "$work/colored"; then
    got=256
  elif grep -q $'\e\\[3[0-7]m' "$work/colored"; then
    got=8
  fi
  [[ $got == "$colors" ]] || fail "$environment $option: colours $got, not $colors"
  stop_still
done <<'CASES'
TERM=tmux-256color||256
TERM=tmux-256color NO_COLOR=1||none
TERM=tmux-256color NO_COLOR=||256
TERM=tmux-256color NO_COLOR=1|--color=always|256
TERM=tmux-256color|--color=never|none
TERM=screen||8
TERM=vt100|--color=always|none
CASES
expect_terminal_as_before colors
# The size notice fits a terminal 40 x 10, and a shorter one 20 x 5.
type_line "clear; '$play' --crop --fps 1; echo exit=\$?"
wait_for "$frame_shown"
term resize-window -t show -x 40 -y 10
wait_for "^needs 100 x 50, this terminal is 40 x 10$"
term resize-window -t show -x 20 -y 5
wait_for "^needs 100 x 50 *$"
term send-keys -t show q
wait_for "^exit=0$"
term resize-window -t show -x 120 -y 60
expect_terminal_as_before narrow

# SIGHUP and Ctrl-\ restore the terminal and end the program by that signal,
# as Ctrl-C and SIGTERM do.
type_line "clear; sh -c 'echo \$\$ > pid; exec \"$play\" --fps 1'"
wait_for "$frame_shown"
kill -HUP "$(cat "$work/pid")"
wait_for "$summary_line"
type_line "echo status=\$?"
wait_for "^status=129$"
expect_terminal_as_before sighup

# Every other signal that ends a process leaves the terminal as it was found
# too: the normal screen back, the cursor shown, the input cooked.
for signal in PIPE:141 USR1:138 ALRM:142; do
  type_line "clear; sh -c 'echo \$\$ > pid; exec \"$play\" --fps 1'"
  wait_for "$frame_shown"
  kill "-${signal%:*}" "$(cat "$work/pid")"
  wait_for "$summary_line"
  type_line "echo status=\$?"
  wait_for "^status=${signal#*:}$"
  [[ $(term display-message -p -t show '#{alternate_on} #{cursor_flag}') == "0 1" ]] ||
    fail "SIG${signal%:*} left the screen: $(term display-message -p -t show 'alternate #{alternate_on}, cursor #{cursor_flag}')"
  expect_terminal_as_before "sig${signal%:*}"
done

# A terminal that hangs up for real (its pane closed) ends the program by
# SIGHUP too, though the summary can no longer be written.
term new-window -d -t show -n hangup \
  "bash --norc --noprofile -c 'trap \"\" TERM; trap \"echo hup\" HUP; \"$play\" --fps 1; echo \$? > $work/hangup_status'"
for _ in $(seq 50); do
  term capture-pane -p -t show:hangup | grep -Eq -- "$frame_shown" && break
  sleep 0.1
done
term kill-window -t show:hangup
for _ in $(seq 50); do
  [[ -s $work/hangup_status ]] && break
  sleep 0.1
done
[[ $(cat "$work/hangup_status" 2> /dev/null) == 129 ]] ||
  fail "a closed terminal ended the program with status $(cat "$work/hangup_status" 2> /dev/null)"

type_line "clear; '$play' --fps 1"
wait_for "$frame_shown"
term send-keys -t show 'C-\'
wait_for "$summary_line"
type_line "echo status=\$?"
wait_for "^status=131$"
expect_terminal_as_before sigquit

# Ctrl-Z gives the terminal back and stops the program; fg draws the frame
# again, and the time stopped is left out of the summary as a pause is. The
# program ran at most from before its line was typed to after its summary
# showed, less the time between "Stopped" showing and fg being typed, however
# slowly the pane is looked at; its summary rounds to a tenth of a second.
started=$(date +%s.%N)
type_line "clear; '$play' --fps 1"
wait_for "$frame_shown"
term send-keys -t show C-z
wait_for "Stopped"
stopped=$(date +%s.%N)
expect_terminal_as_before stopped
sleep 2
resumed=$(date +%s.%N)
type_line "fg"
wait_for "$frame_shown"
term send-keys -t show q
wait_for "$summary_line"
ended=$(date +%s.%N)
seconds=$(term capture-pane -p -t show | grep -E '^marquee ' | awk '{ print $($NF == "skipped" ? NF - 5 : NF - 3) }')
most=$(awk -v a="$started" -v b="$stopped" -v c="$resumed" -v d="$ended" 'BEGIN { printf "%.2f", (d - a) - (c - b) + 0.05 }')
awk -v s="$seconds" -v most="$most" 'BEGIN { exit !(s <= most) }' ||
  fail "the time stopped counted in the summary: $seconds s, more than the $most s it ran"
expect_terminal_as_before suspended

# Ctrl-Z, bg and fg are one pause: sent on in the background, the player
# stops again rather than play there, and fg brings it back.
type_line "clear; '$play' --fps 1"
wait_for "$frame_shown"
term send-keys -t show C-z
wait_for "Stopped"
type_line "bg"
wait_for "^\\[1\\]\\+ .*&$"
sleep 2
type_line "fg"
wait_for "$frame_shown"
term send-keys -t show q
wait_for "$summary_line"
seconds=$(term capture-pane -p -t show | grep -E '^marquee ' | awk '{ print $($NF == "skipped" ? NF - 5 : NF - 3) }')
awk -v s="$seconds" 'BEGIN { exit !(s < 2) }' || fail "the 2 s in the background counted in the summary: $seconds s"
expect_terminal_as_before background

# A terminal that cannot place the cursor is refused before anything is drawn.
type_line "clear; TERM=dumb '$play'; echo status=\$?"
wait_for "^status=1$"
term capture-pane -p -t show | grep -q "^textshow-play: this terminal (TERM=dumb) cannot place the cursor" ||
  fail "no refusal of TERM=dumb"
term capture-pane -p -t show | grep -Fq -- "$(grep -m1 '[^ ]' "$work/frame" | sed 's/^ *//')" && fail "TERM=dumb got a frame"

# Block characters asked for with no font to draw them: live play takes no
# --font, so the way out it is told of is the show's own characters.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' > "$work/no_fonts.conf"
type_line "clear; FONTCONFIG_FILE='$work/no_fonts.conf' '$play' --cells quadrant; echo status=\$?"
wait_for "^status=1$"
term capture-pane -p -t show | grep -Fxq 'textshow-play: no font found for "DejaVu Sans Mono"; play with --cells text' ||
  fail "no font: the message does not say what live play can do"

# A picture is not written onto the terminal, as a compressor writes nothing
# there.
for option in --gif --svg; do
  type_line "clear; '$play' $option - --to 1; echo status=\$?"
  wait_for "^status=1$"
  term capture-pane -p -t show | grep -Eq "^textshow-play: will not write an? [A-Z]+ onto a terminal: name a file, or redirect standard output$" ||
    fail "$option - wrote onto the terminal"
done
# Nor onto the terminal under any name it goes by.
for case in "--gif /dev/stdout:a GIF" "--png /dev/tty --at 1:a PNG" "--webp /proc/self/fd/1:a WebP" \
  "--svg /dev/fd/1:an SVG"; do
  output=${case%%:*}
  read -r _ path _ <<< "$output"
  type_line "clear; '$play' $output --to 1; echo status=\$?"
  wait_for "^status=1$"
  term capture-pane -p -t show |
    grep -Fxq "textshow-play: will not write ${case#*:} onto $path, a terminal: name a file" ||
    fail "$output wrote onto the terminal"
done

# An excerpt without a frame is an error, as it is for every output.
type_line "clear; '$play' --from after-show; echo status=\$?"
wait_for "^status=1$"
term capture-pane -p -t show | grep -Fxq "textshow-play: the show held no frame of the stages asked for" ||
  fail "no word of the excerpt without a frame"

# The keyboard is no stream of frames; a stream without a frame is an error.
type_line "clear; '$play' -; echo status=\$?"
wait_for "^status=1$"
term capture-pane -p -t show | grep -q "^textshow-play: standard input is a terminal" || fail "keys read as frames"
type_line "clear; '$play' - < /dev/null; echo status=\$?"
wait_for "^status=1$"
term capture-pane -p -t show | grep -q "^textshow-play: standard input held no frame" || fail "no word of the empty stream"
expect_terminal_as_before empty

# A stream that has yet to bring a frame says so.
type_line "clear; sh -c 'echo \$\$ > writer; exec sleep 30' | '$play' -; echo exit=\${PIPESTATUS[1]}"
wait_for "^waiting for frames"
term send-keys -t show q
kill "$(cat "$work/writer")"
wait_for "^exit=0$"
expect_terminal_as_before waiting

# So does a FIFO that nobody writes, whose opening must not wait for a writer.
mkfifo "$work/unwritten"
type_line "clear; '$play' unwritten; echo exit=\$?"
wait_for "^waiting for frames"
term send-keys -t show q
wait_for "^exit=0$"
expect_terminal_as_before unwritten

# An endless stream is played in bounded memory, as a looped one is: the
# player reads only as fast as it plays.
kib_most=${MEMORY_BOUND_KIB:-16384}
for loop in "" "--loop "; do
  rm -f "$work/pid"
  type_line "clear; yes '' | sh -c 'echo \$\$ > pid; exec \"$play\" $loop--fps 1000 -'; echo exit=\${PIPESTATUS[1]}"
  for _ in $(seq 50); do
    [[ -s $work/pid ]] && break
    sleep 0.1
  done
  high_water=0
  for _ in $(seq 15); do
    high_water=$(awk '/^VmHWM:/ { print $2 }' "/proc/$(cat "$work/pid")/status")
    ((high_water < kib_most)) || fail "an endless stream ${loop}took $high_water KiB"
    sleep 0.1
  done
  term send-keys -t show q
  wait_for "^exit=0$"
  (($(frames_summed) > 256)) || fail "the endless stream ${loop}played only $(frames_summed) frames"
  echo "endless stream ${loop}played in at most $high_water KiB"
done
expect_terminal_as_before endless

echo "terminal test passed"
