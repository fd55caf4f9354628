#!/usr/bin/env bash
# Makes GIFs with textshow-play as a user does: an excerpt of a piped stream,
# the colour choice, and each way the output can fail, which must leave no
# half-written file under the name asked for.
source "$(dirname "$0")/../../support/test_opening.sh"
source "$(dirname "$0")/../export/output_checks.sh"
cd "$work"

# An excerpt of a stream from standard input: a GIF, and the summary of its
# stages alone. The player stops reading after the last stage asked for, so
# textshow may end by SIGPIPE.
"$play" --gif excerpt.gif --from stripes --to 'tunnel loading' - < <(printf A | "$textshow") 2> summary
[[ $(head -c 6 excerpt.gif) == GIF89a ]] || fail "excerpt.gif is not a GIF"
[[ $(cut -c 1-16 summary | sed 's/ *$//' | tr '\n' ,) == "stripes,tunnel loading," ]] ||
  fail "the summary of the excerpt: $(cat summary)"

check_color_choice --gif gif
check_output_failures --gif gif 200
expect_failure "^textshow-play: cannot read font $work/none.ttf: No such file or directory$" font.gif \
  --gif font.gif --font "$work/none.ttf"
expect_failure "^textshow-play: cannot use font $work/summary: not a font FreeType can read$" font.gif \
  --gif font.gif --font "$work/summary"

passed gif
