#!/usr/bin/env bash
# Plays the show in pixels in a terminal that shows sixel pictures: xterm as
# a VT340 with 256 colour registers, 80 x 24 cells of DejaVu Sans Mono 11, on
# an X server of its own (Xvfb), nothing forced. textshow-play finds the
# sixel graphics by asking xterm; the picture fills most of the window's
# height, the tunnel keeps its 12 s, and the tunnel's first frame, gone to
# with 4 while paused, shows the ink of the GIF's.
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
  [[ -z $terminal ]] || kill "$terminal" 2> /dev/null || true
  [[ -z $server ]] || kill "$server" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on a display of its own, which it names once it listens.
exec {display_fd}> "$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
server=$!
exec {display_fd}>&-
for _ in $(seq 100); do
  [[ ! -s $work/display ]] || break
  sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; fail "Xvfb never started"; passed xterm_pixels; }
export DISPLAY=":$(tr -d '\n' < "$work/display")"

# The keys in the file $work/keys reach the player as if typed: the
# terminal's input takes them (TIOCSTI) from a process on it.
cat > "$work/keys.py" << 'EOF'
import fcntl, sys, termios
with open("/dev/tty", "rb") as tty:
    for byte in open(sys.argv[1], "rb").read():
        fcntl.ioctl(tty, termios.TIOCSTI, bytes([byte]))
EOF

# play ARGUMENT...: plays in a new xterm, which types the keys left in
# $work/keys while the player runs; the summary goes to $work/summary.
play_in_xterm() {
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
  TERM=xterm-256color xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -fa 'DejaVu Sans Mono' -fs 11 \
    -geometry 80x24 -bg white -fg black -e "$work/inner.sh" &
  terminal=$!
}

# The window of the xterm, once it is mapped.
window_id() {
  for _ in $(seq 100); do
    local id
    id=$(xwininfo -root -tree 2> /dev/null | awk '/"xterm" "XTerm"/ { print $1; exit }')
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s for the window to show the picture, taking $1 of its
# height at least; leaves the screenshot in $work/shot.png.
wait_for_picture() {
  for _ in $(seq 50); do
    if import -window "$window" "$work/shot.png" 2> /dev/null &&
      awk -v share="$($match "$work/shot.png" 24)" -v least="$1" 'BEGIN { exit !(share >= least) }'; then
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

# The tunnel alone, untouched: in pixels, as tall as 85% of the window, and
# 12.0 ± 0.5 s long.
play_in_xterm --from tunnel --to tunnel
window=$(window_id) || fail "the xterm never showed its window"
wait_for_picture 0.85 || fail "no picture as tall as 85% of the window; it took $($match "$work/shot.png" 24)"
wait_for_end 30
[[ $(cat "$work/status") == 0 ]] || fail "the player ended with status $(cat "$work/status"): $(cat "$work/summary")"
seconds=$(awk '$1 == "tunnel" { print $4 }' "$work/summary")
awk -v s="${seconds:-0}" 'BEGIN { exit !(s >= 11.5 && s <= 12.5) }' ||
  fail "the tunnel lasted ${seconds:-no} s in pixels, not 12.0 ± 0.5: $(cat "$work/summary")"
wait "$terminal" || true
terminal=

# Paused and sent to the tunnel's first frame (4), the picture shows the ink
# of the GIF's first tunnel frame.
"$play" --gif "$work/tunnel.gif" --from tunnel --to tunnel 2> /dev/null
play_in_xterm --from tunnel
window=$(window_id) || fail "the xterm never showed its window"
wait_for_picture 0.85 || fail "no picture before the keys"
printf ' 4' > "$work/keys.tmp" && mv "$work/keys.tmp" "$work/keys"
# The paused picture holds still: two screenshots in a row the same.
still=
for _ in $(seq 50); do
  sleep 0.2
  import -window "$window" "$work/before.png"
  sleep 0.2
  import -window "$window" "$work/after.png"
  if [[ ! -e $work/keys ]] && cmp -s "$work/before.png" "$work/after.png"; then
    still=yes
    break
  fi
done
[[ -z $(cat "$work/keys.log" 2> /dev/null) ]] || fail "the keys could not be typed: $(cat "$work/keys.log")"
[[ -n $still ]] || fail "the paused picture never held still"
read -r share overlap < <($match "$work/after.png" 24 "$work/tunnel.gif" 0)
awk -v o="$overlap" 'BEGIN { exit !(o >= 0.7) }' ||
  fail "the picture's ink overlaps the GIF's first tunnel frame by $overlap (IoU), less than 0.7"
echo "picture: ${share} of the window's height, IoU ${overlap} with the GIF; tunnel ${seconds} s"
printf q > "$work/keys.tmp" && mv "$work/keys.tmp" "$work/keys"
wait_for_end 10
wait "$terminal" || true
terminal=

passed xterm_pixels
