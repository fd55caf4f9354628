#!/usr/bin/env bash
# Makes WebPs with textshow-play as a user does: an excerpt of a piped stream,
# to a file and to a pipe, the colour choice, and each way the output can
# fail, which must leave no half-written file under the name asked for.
source "$(dirname "$0")/../../support/test_opening.sh"
source "$(dirname "$0")/../export/output_checks.sh"
cd "$work"

# riff_size FILE: the size that the WebP's header gives the rest of the file.
riff_size() { od -An -tu4 -j4 -N4 "$1" | tr -d ' '; }

# The same WebP to a file, which is sought back to give its size at the end,
# and to a pipe, which cannot be and is held until the end.
"$play" --webp excerpt.webp --from stripes --to 'tunnel loading' - < <(printf A | "$textshow") 2> /dev/null
"$play" --webp - --from stripes --to 'tunnel loading' 2> /dev/null | cat > piped.webp
[[ $(head -c 4 excerpt.webp) == RIFF && $(tail -c +9 excerpt.webp | head -c 4) == WEBP ]] ||
  fail "excerpt.webp is not a WebP"
[[ $(riff_size excerpt.webp) == $(($(stat -c %s excerpt.webp) - 8)) ]] ||
  fail "the size in excerpt.webp's header is $(riff_size excerpt.webp), of $(stat -c %s excerpt.webp) bytes"
cmp -s excerpt.webp piped.webp || fail "the WebP written to a pipe is not the one written to a file"

check_color_choice --webp webp
check_output_failures --webp webp 200
# libwebp's encoder takes some megabytes of its own.
check_endless_stream --webp webp "$textshow" $((2 * ${MEMORY_BOUND_KIB:-16384}))

passed webp
