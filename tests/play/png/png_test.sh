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
expect_failure "^textshow-play: --at 99.00 s is too late: the frames written end at 33.60 s$" late.png \
  --png late.png --at 99 --to 1

# A moment is one of the show's clock, whatever the rounding of its digits:
# at a change of frame, the frame that starts there.
"$play" --png boundary.png --at 33.76 > /dev/null 2>&1
"$play" --png after_boundary.png --at 33.765 > /dev/null 2>&1
"$play" --png before_boundary.png --at 33.755 > /dev/null 2>&1
cmp -s boundary.png after_boundary.png || fail "--at 33.76 is not the frame that starts at 33.76 s"
! cmp -s boundary.png before_boundary.png || fail "the stripes' frames do not change at 33.76 s"
# The end is the same for the whole show and for an excerpt: too late, and
# the message says where the frames end.
expect_failure "^textshow-play: --at 67.60 s is too late: the frames written end at 67.60 s$" end.png \
  --png end.png --at 67.6
expect_failure "^textshow-play: --at 8.00 s is too late: the frames written end at 8.00 s$" end.png \
  --png end.png --at 8 --from twister
expect_failure "^textshow-play: --at 67.60000001 s is too late: the frames written end at 67.60 s$" end.png \
  --png end.png --at 67.60000001
# A lone frame too short for the GIF's clock is still on show at 0.
for ((row = 0; row < 50; ++row)); do
  printf '%0100d\n' 0
done > one_frame.txt
"$play" --png lone.png --at 0 --fps 1000 one_frame.txt > /dev/null 2>&1 || fail "--at 0 of a lone frame at --fps 1000"

passed png
