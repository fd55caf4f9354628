#!/usr/bin/env bash
# Makes PNGs with textshow-play as a user does: a moment of an excerpt of a
# piped stream, the colour choice, each way the output can fail, which must
# leave no half-written file under the name asked for, and moments it cannot
# show.
source "$(dirname "$0")/../../support/test_opening.sh"
source "$(dirname "$0")/../export/output_checks.sh"
cd "$work"

"$play" --png moment.png --at 1.5 --from stripes --to 'tunnel loading' - < <(printf A | "$textshow") 2> /dev/null
[[ $(head -c 8 moment.png | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] || fail "moment.png is not a PNG"

check_color_choice --png png --at 1
check_output_failures --png png 1 --at 1
expect_failure "^textshow-play: --at 99.00 s is past the end of the frames written, at 33.60 s$" late.png \
  --png late.png --at 99 --to 1

passed png
