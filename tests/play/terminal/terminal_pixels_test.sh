#!/usr/bin/env bash
# Plays the show in pixels in terminals that show pictures, 80 x 24 cells of
# DejaVu Sans Mono 11 on an X server of its own (Xvfb), nothing forced: xterm
# as a VT340 with 256 colour registers, which shows sixel pictures, and
# kitty, where it runs (it needs OpenGL, here Mesa's software renderer).
# textshow-play finds the pictures by asking the terminal; the picture fills
# most of the window's height, the tunnel keeps its 12 s, and the tunnel's
# first frame, gone to with 4 while paused, shows the ink of the GIF's in xterm.
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_opening.sh"
match="/usr/bin/python3 $(dirname "${BASH_SOURCE[0]}")/picture_match.py"

for tool in Xvfb xterm import xwininfo; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
if ! /usr/bin/python3 -c 'import PIL' 2> /dev/null; then
  echo "python3-pil is not installed: skipped"
  exit 77
fi
if ! fc-list | grep -q 'DejaVu Sans Mono'; then
  echo "DejaVu Sans Mono is not installed: skipped"
  exit 77
fi

server=
terminal=
cleanup() {
  [[ -z $terminal ]] || kill -9 "$terminal" 2> /dev/null || true
  [[ -z $server ]] || kill "$server" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A fault stops the test, with what the player and the terminal said.
on_failure() {
  cat "$work/summary" "$work/kitty.log" 2> /dev/null || true
  exit 1
}

# An X server on a display of its own, which it names once it listens; it
# does not reset as each terminal closes, which would refuse the next one.
exec {display_fd}> "$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
server=$!
exec {display_fd}>&-
for _ in $(seq 100); do
  [[ ! -s $work/display ]] || break
  sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; fail "Xvfb never started"; passed xterm_pixels; }
DISPLAY=":$(tr -d '\n' < "$work/display")"
export DISPLAY

# The keys in the file $work/keys reach the player as if typed: the
# terminal's input takes them (TIOCSTI) from a process on it.
cat > "$work/keys.py" << 'EOF'
import fcntl, sys, termios
with open("/dev/tty", "rb") as tty:
    for byte in open(sys.argv[1], "rb").read():
        fcntl.ioctl(tty, termios.TIOCSTI, bytes([byte]))
EOF

# play_in_terminal ARGUMENT...: plays in a new terminal of the kind $kind, which types the keys left in
# $work/keys while the player runs; the summary goes to $work/summary.
play_in_terminal() {
  rm -f "$work/status" "$work/keys"
  cat > "$work/inner.sh" << EOF
#!/usr/bin/env bash
"$play" $* 2> "$work/summary" &
player=\$!
while kill -0 "\$player" 2> /dev/null; do
  if [[ -e "$work/keys" ]]; then
    /usr/bin/python3 "$work/keys.py" "$work/keys" 2> "$work/keys.log" || echo failed >> "$work/keys.log"
    rm -f "$work/keys"
  fi
  sleep 0.05
done
wait "\$player"
echo \$? > "$work/status"
EOF
  chmod +x "$work/inner.sh"
  case $kind in
    xterm)
      TERM=xterm-256color xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -fa 'DejaVu Sans Mono' -fs 11 \
        -geometry 80x24 -bg white -fg black -e "$work/inner.sh" &
      ;;
    kitty)
      LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o font_family='DejaVu Sans Mono' -o font_size=11 \
        -o initial_window_width=80c -o initial_window_height=24c -o remember_window_size=no \
        -o window_padding_width=0 -o background=#ffffff -o foreground=#000000 "$work/inner.sh" \
        > "$work/kitty.log" 2>&1 &
      ;;
  esac
  terminal=$!
}

# The window of the terminal, once it is shown: its class names its kind.
# kitty makes another window of its class, never shown, which import waits on.
window_id() {
  for _ in $(seq 100); do
    local id
    for id in $(timeout 5 xwininfo -root -tree 2> /dev/null | awk -v kind="\"$kind\"" 'tolower($0) ~ kind { print $1 }'); do
      if timeout 5 xwininfo -id "$id" 2> /dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Takes a screenshot of the window into $1. import is given 10 s: it waits
# on a window that goes away while it is taken.
screenshot() {
  timeout 10 import -window "$window" "$1" 2> /dev/null
}

# Waits up to 30 s for the window to show the picture, taking $1 of its
# height at least; leaves the screenshot in $work/shot.png.
wait_for_picture() {
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    if screenshot "$work/shot.png" &&
      awk -v share="$($match "$work/shot.png" 24 "$border")" -v least="$1" 'BEGIN { exit !(share >= least) }'; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Waits up to $1 s for the player to end.
wait_for_end() {
  for _ in $(seq "$(($1 * 10))"); do
    [[ ! -e $work/status ]] || return 0
    sleep 0.1
  done
  fail "the player did not end within $1 s"
}

# Waits up to 10 s for the terminal to close once the player has ended, then
# closes it, and waits for its window to go, so that the next terminal's
# window is not taken for it.
close_terminal() {
  for _ in $(seq 100); do
    kill -0 "$terminal" 2> /dev/null || break
    sleep 0.1
  done
  kill -9 "$terminal" 2> /dev/null || true
  wait "$terminal" 2> /dev/null || true
  terminal=
  for _ in $(seq 100); do
    timeout 5 xwininfo -id "$window" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window of $kind stayed after it closed"
}

# check_terminal KIND BORDER: in a terminal of the kind KIND (xterm or
# kitty), whose window has a border of BORDER pixels around the cells, the
# tunnel alone, untouched: in pixels, as tall as 85% of the window, and
# 12.0 ± 0.5 s long.
check_terminal() {
  kind=$1
  border=$2
  play_in_terminal --from tunnel --to tunnel
  window=$(window_id) || fail "$kind never showed its window: $(cat "$work/kitty.log" 2> /dev/null)"
  wait_for_picture 0.85 || fail "$kind: no picture as tall as 85% of the window; $($match "$work/shot.png" 24 "$border")"
  wait_for_end 30
  [[ $(cat "$work/status") == 0 ]] || fail "$kind: the player ended with status $(cat "$work/status"): $(cat "$work/summary")"
  seconds=$(awk '$1 == "tunnel" { print $4 }' "$work/summary")
  awk -v s="${seconds:-0}" 'BEGIN { exit !(s >= 11.5 && s <= 12.5) }' ||
    fail "$kind: the tunnel lasted ${seconds:-no} s in pixels, not 12.0 ± 0.5: $(cat "$work/summary")"
  close_terminal
  echo "$kind: tunnel ${seconds} s in pixels"
}

# check_paused_frame: in the terminal of the last check, paused and sent to
# the tunnel's first frame (4), the picture shows the ink of the GIF's first
# tunnel frame.
check_paused_frame() {
  play_in_terminal --from tunnel
  window=$(window_id) || fail "$kind never showed its window"
  wait_for_picture 0.85 || fail "$kind: no picture before the keys"
  printf ' 4' > "$work/keys.tmp" && mv "$work/keys.tmp" "$work/keys"
  # The paused picture is looked at until it matches, for up to 30 s: a
  # terminal drawing on a loaded machine may take its time.
  local share=0 overlap=0 deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    sleep 0.3
    if [[ -e $work/keys ]] || ! screenshot "$work/after.png"; then
      continue
    fi
    read -r share overlap < <($match "$work/after.png" 24 "$border" "$work/tunnel.gif" 0)
    ! awk -v o="$overlap" 'BEGIN { exit !(o >= 0.7) }' || break
  done
  [[ -z $(cat "$work/keys.log" 2> /dev/null) ]] || fail "$kind: the keys could not be typed: $(cat "$work/keys.log")"
  awk -v o="$overlap" 'BEGIN { exit !(o >= 0.7) }' ||
    fail "$kind: the picture's ink overlaps the GIF's first tunnel frame by $overlap (IoU), less than 0.7"
  echo "$kind: picture ${share} of the window's height, IoU ${overlap} with the GIF"
  printf q > "$work/keys.tmp" && mv "$work/keys.tmp" "$work/keys"
  wait_for_end 10
  close_terminal
}

"$play" --gif "$work/tunnel.gif" --from tunnel --to tunnel 2> /dev/null
check_terminal xterm 2
check_paused_frame
# kitty, on Mesa's software renderer here, now and then kept an earlier
# picture after a key sent the paused show to another frame: its pictures
# are read back from their bytes instead (pty_pixels).
if command -v kitty > /dev/null; then
  check_terminal kitty 0
else
  echo "kitty is not installed: not tested in kitty"
fi

passed terminal_pixels
