#!/usr/bin/env bash
# Goes back and forward in the built-in show in a real terminal (a tmux pane
# of 100 x 51, the frame drawn exactly, and one of 80 x 24 in quadrants): 4
# shows a tunnel frame, full stop and comma step a frame forward and back
# while paused, the left arrow goes 5 s back, 1 and Home show the marquee's
# first frame, p the stage before; and in the show as a stream from a pipe.
# The frames on the pane are found among the show's own, and where a key
# lands is worked out from the stage table. What the keys do to the pace and
# to the summary is tested without a terminal, on a made-up clock.
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_opening.sh"
frame_screens=$3
show_stages=$4
scaled_screen=$5

source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux_pane.sh"

# The show's frames, one file a frame named by its number from 0, trailing
# blanks left out, and the stage table: first frame, frames, multiplier, name.
mkdir "$work/frames"
printf A | "$textshow" > "$work/show"
"$frame_screens" mono < "$work/show" | sed 's/ *$//' |
  awk -v dir="$work/frames" '{ file = dir "/" int((NR - 1) / 50); print > file } NR % 50 == 0 { close(file) }'
"$show_stages" > "$work/stages"
frames=$(awk '{ last = $1 + $2 } END { print last }' "$work/stages")
[[ -s $work/frames/$((frames - 1)) && ! -e $work/frames/$frames ]] || fail "the show did not split into $frames frames"

# first_frame NAME: the first frame of the stage NAME.
first_frame() { awk -v name="$1" '{ first = $1; $1 = $2 = $3 = ""; sub(/^ +/, "") } $0 == name { print first }' "$work/stages"; }

# seconds_back FRAME: the frame on the screen 5 s of play at 25 frames a
# second before FRAME began; each frame stays its stage's multiplier of 40 ms,
# one at least.
seconds_back() {
  awk -v frame="$1" '{ first[NR] = $1; multiplier[NR] = $3 > 0 ? $3 : 1 }
    END {
      for (gone = 0; frame > 0 && gone < 5000;) {
        frame--
        for (s = NR; first[s] > frame; s--) {}
        gone += 40 * multiplier[s]
      }
      print frame
    }' "$work/stages"
}

# The picture on the pane, its lines' trailing blanks left out: the frame
# above the status line at 100 x 51, the whole pane when the frame is drawn
# smaller.
picture() {
  if [[ $(term display-message -p -t show '#{pane_height}') == 51 ]]; then
    term capture-pane -p -t show | head -50 | sed 's/ *$//'
  else
    term capture-pane -p -t show | sed '$d; s/ *$//'
  fi
}

# The frames by their pictures: a line for each, its checksum and its number.
(cd "$work/frames" && md5sum -- *) | awk '{ print $1, $2 }' > "$work/checksums"

# Waits up to 10 s for the pane at 100 x 51 to show one of the frames from
# $1 to $2; $3 says what was asked. Leaves the frame shown in `shown`.
wait_for_frames() {
  local sum
  for _ in $(seq 100); do
    sum=$(picture | md5sum | cut -d' ' -f1)
    shown=$(awk -v sum="$sum" -v from="$1" -v to="$2" '$1 == sum && $2 >= from && $2 <= to { print $2; exit }' \
      "$work/checksums")
    [[ -n $shown ]] && return 0
    sleep 0.1
  done
  fail "$3: the pane never showed a frame from $1 to $2"
}

# Waits up to 10 s for the pane of $1 lines and $2 columns to show frame $3
# scaled down in quadrants, but for its last line, the status line's; $4 says
# what was asked.
wait_for_quadrants() {
  "$scaled_screen" "$1" "$2" quadrant < "$work/frames/$3" | sed '$d; s/ *$//' > "$work/expected"
  for _ in $(seq 100); do
    picture | cmp -s - "$work/expected" && return 0
    sleep 0.1
  done
  diff "$work/expected" <(picture) | head -10 || true
  fail "$4: the pane never showed frame $3"
}

marquee=$(first_frame marquee)
stripes=$(first_frame stripes)
tunnel=$(first_frame tunnel)
tunnel_frames=$(awk '$4 == "tunnel" && NF == 4 { print $2 }' "$work/stages")

term new-session -d -s show -x 100 -y 51 "bash --norc --noprofile"
type_line "PS1='$ '; cd $work"

# In 100 x 51, the frame exactly, the show playing: 4 goes to the tunnel.
type_line "clear; '$play' --cells text; echo exit=\$?"
wait_for_frames "$marquee" "$((stripes - 1))" "the start"
term send-keys -t show 4
wait_for_frames "$tunnel" "$((tunnel + tunnel_frames - 1))" "4"
# Paused, the picture holds; full stop and comma step from it and back.
term send-keys -t show Space
wait_for "^paused: space resumes"
wait_for_frames "$tunnel" "$((tunnel + tunnel_frames - 1))" "the pause"
paused=$shown
sleep 0.5
wait_for_frames "$paused" "$paused" "the pause held"
term send-keys -t show -l .
wait_for_frames "$((paused + 1))" "$((paused + 1))" "."
term send-keys -t show -l ,
wait_for_frames "$paused" "$paused" ","
# The left arrow goes 5 s back, over the tunnel's loading bar to the stripes.
back=$(seconds_back "$paused")
((back >= stripes && back < tunnel)) || fail "5 s back from frame $paused is frame $back, not among the stripes"
term send-keys -t show Left
wait_for_frames "$back" "$back" "the left arrow"
term send-keys -t show 1
wait_for_frames "$marquee" "$marquee" "1"
term send-keys -t show q
wait_for "^exit=0$"
term capture-pane -p -t show | grep -Eq '^marquee +[0-9]+ frames' || fail "no summary"

# A stream from a pipe goes forward as it comes, and back over the frames
# kept: all of the show's.
type_line "clear; cat show | '$play' -; echo exit=\$?"
wait_for_frames "$marquee" "$((stripes - 1))" "the start of the stream"
term send-keys -t show 4
wait_for_frames "$tunnel" "$((tunnel + tunnel_frames - 1))" "4 in the stream"
term send-keys -t show Space
term send-keys -t show Home
wait_for_frames "$marquee" "$marquee" "Home in the stream"
term send-keys -t show -l .
wait_for_frames "$((marquee + 1))" "$((marquee + 1))" ". in the stream"
term send-keys -t show q
wait_for "^exit=0$"

# In 80 x 24, in quadrants, paused at once: the same keys land on the same
# frames, and p goes to the stage before.
term resize-window -t show -x 80 -y 24
type_line "clear; LC_ALL=C.UTF-8 '$play' --color=never; echo exit=\$?"
wait_for "▘|▝|▖|▗|▀|▄|▌|▐|▚|▞|▙|▛|▜|▟|█"
term send-keys -t show Space
term send-keys -t show Home
wait_for_quadrants 24 80 "$marquee" "Home in quadrants"
term send-keys -t show 4
wait_for_quadrants 24 80 "$tunnel" "4 in quadrants"
term send-keys -t show -l .
wait_for_quadrants 24 80 "$((tunnel + 1))" ". in quadrants"
term send-keys -t show -l ,
wait_for_quadrants 24 80 "$tunnel" ", in quadrants"
back=$(seconds_back "$tunnel")
term send-keys -t show Left
wait_for_quadrants 24 80 "$back" "the left arrow in quadrants"
term send-keys -t show -l p
wait_for_quadrants 24 80 "$marquee" "p from the stripes"
term send-keys -t show q
wait_for "^exit=0$"

passed seek
