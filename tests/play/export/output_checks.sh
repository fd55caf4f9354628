# shellcheck shell=bash
# Sourced by the tests of textshow-play's outputs (the GIF, the SVG, ...) after
# the tests' opening (tests/support/test_opening.sh), which sets `play` and the
# scratch folder `work` they run in: what every output does alike.

# check_color_choice OPTION EXTENSION [ARGUMENT...]: the output is in colour
# unless asked not to be, by --color or by NO_COLOR; the arguments go with
# every command.
check_color_choice() {
  local option=$1 extension=$2
  shift 2
  "$play" "$option" "default.$extension" "$@" --to 1 > /dev/null
  "$play" "$option" "never.$extension" "$@" --to 1 --color never > /dev/null
  NO_COLOR=1 "$play" "$option" "no_color.$extension" "$@" --to 1 > /dev/null
  NO_COLOR=1 "$play" "$option" "always.$extension" "$@" --to 1 --color always > /dev/null
  cmp -s "never.$extension" "no_color.$extension" || fail "NO_COLOR does not make $option as --color never does"
  cmp -s "default.$extension" "always.$extension" || fail "--color always does not win over NO_COLOR for $option"
  ! cmp -s "default.$extension" "never.$extension" || fail "$option is not in colour by default"
}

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

# check_output_failures OPTION EXTENSION BLOCKS [ARGUMENT...]: each way the
# output file can fail, down to a disk that fills after BLOCKS blocks, in the
# middle of the output, as a limit on the size of files makes it. None may
# leave a half-written file under the name asked for, nor a temporary file.
# The arguments go with every command.
check_output_failures() {
  local option=$1 extension=$2 blocks=$3
  shift 3
  expect_failure "^textshow-play: cannot write $work/missing/x.$extension: No such file or directory$" \
    "missing/x.$extension" "$option" "$work/missing/x.$extension" "$@"
  expect_failure "^textshow-play: cannot write $work: Is a directory$" "$work" "$option" "$work" "$@"
  expect_failure '^textshow-play: cannot write /dev/full: No space left on device$' /dev/full "$option" /dev/full "$@"
  expect_failure "^textshow-play: cannot read $work/none.txt: No such file or directory$" "stream.$extension" \
    "$option" "stream.$extension" "$@" "$work/none.txt"

  # Past the limit, SIGXFSZ ends a program by default: textshow-play ignores
  # it, as it is ignored here in the first case, so that it can say so.
  echo "an older file" > "full.$extension"
  for disposition in ignored default; do
    (
      ulimit -f "$blocks"
      if [[ $disposition == ignored ]]; then
        trap '' XFSZ
      fi
      failures=0
      expect_failure "^textshow-play: cannot write full.$extension: File too large$" "full.$extension" \
        "$option" "full.$extension" "$@"
      exit "$failures"
    ) || failures=$((failures + 1))
    [[ $(cat "full.$extension") == "an older file" ]] || fail "the older full.$extension was overwritten ($disposition)"
  done

  local leftovers
  leftovers=$(find . -name ".*.$extension.*")
  [[ -z $leftovers ]] || fail "temporary files left: $leftovers"
}

# check_endless_stream OPTION EXTENSION TEXTSHOW KIB: an endless stream of
# the show, piped in, is written in at most KIB KiB as it arrives, and a stop
# signal ends the program by the signal and leaves no file, whole or
# temporary.
check_endless_stream() {
  local option=$1 extension=$2 textshow=$3 bound=$4
  (while printf A | "$textshow"; do :; done) 2> /dev/null | "$play" "$option" "endless.$extension" - 2> /dev/null &
  local player=$!
  until [[ -n $(find . -name ".endless.$extension.*") ]] || ! kill -0 "$player" 2> /dev/null; do sleep 0.1; done
  local high_water=0
  for _ in $(seq 10); do
    high_water=$(awk '/^VmHWM:/ { print $2 }' "/proc/$player/status")
    ((high_water < bound)) || fail "an endless stream took $high_water KiB for $option"
    sleep 0.1
  done
  kill -TERM "$player"
  local status=0
  wait "$player" || status=$?
  [[ $status == 143 ]] || fail "SIGTERM ended the endless $option with status $status"
  [[ ! -e endless.$extension ]] || fail "a stopped $option left endless.$extension"
  local leftovers
  leftovers=$(find . -name ".*.$extension.*")
  [[ -z $leftovers ]] || fail "a stopped $option left temporary files: $leftovers"
}
