#!/usr/bin/env bash
# Makes SVGs with textshow-play as a user does: an excerpt of a piped stream,
# the colour choice, and each way the output can fail, which must leave no
# half-written file under the name asked for.
set -euo pipefail
play=$1
textshow=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# An excerpt holds the tunnel's frames alone: every row it draws is a row of
# the tunnel, and it holds the tunnel's six distinct pictures.
printf A | "$textshow" > show.txt
"$play" --svg tunnel.svg --from tunnel --to tunnel - < show.txt 2> summary
[[ $(cut -c 1-16 summary | sed 's/ *$//' | tr '\n' ,) == "tunnel," ]] || fail "the summary of the excerpt: $(cat summary)"
python3 - tunnel.svg show.txt <<'PYTHON' || fail "tunnel.svg does not hold the tunnel alone"
import html, re, sys
svg = open(sys.argv[1]).read()
lines = open(sys.argv[2], encoding="ascii", errors="replace").read().replace("\r", "").split("\n")
tunnel = {line.strip() for line in lines[430 * 50:580 * 50]}
drawn = {html.unescape(re.sub("<[^>]*>", "", text)).strip() for text in re.findall(r"<text[^>]*>(.*?)</text>", svg)}
pictures = svg.count('<g transform="translate(0,')
if not drawn <= tunnel or pictures != 6:
    print(f"{len(drawn - tunnel)} rows not of the tunnel, {pictures} pictures")
    sys.exit(1)
PYTHON

# Colour unless asked not to be, by --color or by NO_COLOR.
"$play" --svg default.svg --to 1 > /dev/null
"$play" --svg never.svg --to 1 --color never > /dev/null
NO_COLOR=1 "$play" --svg no_color.svg --to 1 > /dev/null
NO_COLOR=1 "$play" --svg always.svg --to 1 --color always > /dev/null
cmp -s never.svg no_color.svg || fail "NO_COLOR does not make the SVG as --color never does"
cmp -s default.svg always.svg || fail "--color always does not win over NO_COLOR"
! cmp -s default.svg never.svg || fail "the SVG is not in colour by default"

# expect_failure MESSAGE-PATTERN NAME ARGUMENT...: textshow-play must fail with
# status 1 and the message, and leave the file NAME as it was (or absent).
expect_failure() {
  local pattern=$1 name=$2
  shift 2
  local before="" status=0
  [[ -f $name ]] && before=$(md5sum < "$name")
  "$play" "$@" > out 2>&1 || status=$?
  if [[ $status != 1 ]] || ! grep -Eq -- "$pattern" out || [[ $(wc -l < out) != 1 ]]; then
    fail "textshow-play $*: status $status (wanted 1), said: $(cat out)"
  fi
  if [[ -f $name && $(md5sum < "$name") != "$before" ]] || [[ -z $before && -f $name ]]; then
    fail "textshow-play $* left $name written"
  fi
}

expect_failure "^textshow-play: cannot write $work/missing/x.svg: No such file or directory$" missing/x.svg \
  --svg "$work/missing/x.svg"
expect_failure "^textshow-play: cannot write $work: Is a directory$" "$work" --svg "$work"
expect_failure '^textshow-play: cannot write /dev/full: No space left on device$' /dev/full --svg /dev/full
expect_failure "^textshow-play: cannot read $work/none.txt: No such file or directory$" stream.svg \
  --svg stream.svg "$work/none.txt"

# A disk that fills in the middle of the SVG, as a limit on the size of files
# makes it: the old file of that name stays as it was.
echo "an older SVG" > full.svg
(
  ulimit -f 100
  trap '' XFSZ
  failures=0
  expect_failure '^textshow-play: cannot write full.svg: File too large$' full.svg --svg full.svg
  exit "$failures"
) || failures=$((failures + 1))
[[ $(cat full.svg) == "an older SVG" ]] || fail "the older full.svg was overwritten"

# An endless stream is drawn in bounded memory as it arrives; a stop signal
# ends the program by the signal and leaves no file.
(while printf A | "$textshow"; do :; done) 2> /dev/null | "$play" --svg endless.svg - 2> /dev/null &
player=$!
until [[ -n $(find . -name '.endless.svg.*') ]] || ! kill -0 "$player" 2> /dev/null; do sleep 0.1; done
high_water=0
for _ in $(seq 10); do
  high_water=$(awk '/^VmHWM:/ { print $2 }' "/proc/$player/status")
  ((high_water < ${MEMORY_BOUND_KIB:-16384})) || fail "an endless stream took $high_water KiB"
  sleep 0.1
done
kill -TERM "$player"
status=0
wait "$player" || status=$?
[[ $status == 143 ]] || fail "SIGTERM ended the endless SVG with status $status"
[[ ! -e endless.svg ]] || fail "a stopped SVG left endless.svg"

leftovers=$(find . -name '.*.svg.*')
[[ -z $leftovers ]] || fail "temporary files left: $leftovers"

if ((failures > 0)); then
  exit 1
fi
echo "svg test passed"
