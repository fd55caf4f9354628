#!/usr/bin/env bash
# Draws pictures in fonts made to be awkward, as --font lets a user give any:
# one whose characters are 60 em wide, one whose measures take gigabytes,
# one without the characters of a frame, one whose characters take no room,
# one that lacks a few, and one too wide for a WebP at the largest size.
# Each is refused by name before anything is drawn, in little memory and
# time, or used with a word; no file is left behind.
source "$(dirname "$0")/../../support/test_opening.sh"

if ! /usr/bin/python3 -c 'import fontTools' 2> /dev/null; then
  echo "python3-fonttools is not installed: skipped"
  exit 77
fi
make_font=$(dirname "$0")/make_font.py

source "$(dirname "$0")/../export/output_checks.sh"
cd "$work"

/usr/bin/python3 "$make_font" wide60.ttf --advance 60000
/usr/bin/python3 "$make_font" huge.ttf --em 16 --advance 65535 --ascent 12 --descent 4
/usr/bin/python3 "$make_font" none.ttf --none
/usr/bin/python3 "$make_font" zero.ttf --advance 0 --ascent 0 --descent 0
/usr/bin/python3 "$make_font" without_some.ttf --without '`~'
/usr/bin/python3 "$make_font" wide.ttf --advance 2500

expect_failure "^textshow-play: cannot use font wide60.ttf: its characters take 540 x 10 px at size 9, more than 3 em either way$" \
  wide.gif --gif wide.gif --font wide60.ttf --to 1
expect_failure "^textshow-play: cannot use font none.ttf: it has no glyph for any character from ! to ~$" \
  none.png --png none.png --at 1 --font none.ttf
expect_failure "^textshow-play: cannot use font zero.ttf: its characters take no room \(0 x 0 px\)$" \
  zero.png --png zero.png --at 1 --font zero.ttf
expect_failure "^textshow-play: cannot write wide.webp: its picture would be 18000 x 3650 px, and a WebP holds at most 16383 px a side; choose a smaller --font-size or font$" \
  wide.webp --webp wide.webp --font wide.ttf --font-size 72 --to 1

# Measures that would take gigabytes are refused from the font's measures
# alone, at once and in little memory: within the address space that
# ADDRESS_SPACE_KIB allows.
status=0
(
  ulimit -v "${ADDRESS_SPACE_KIB:-2000000}"
  timeout 5 "$play" --png huge.png --at 1 --font huge.ttf > /dev/null 2> huge.err
) || status=$?
[[ $status == 1 ]] || fail "the font of huge measures: status $status, said: $(cat huge.err)"
grep -q "^textshow-play: cannot use font huge.ttf: its characters take 36863 x 10 px at size 9" huge.err ||
  fail "the font of huge measures: said $(cat huge.err)"
[[ ! -e huge.png ]] || fail "the font of huge measures left huge.png"

# A font that lacks a few characters is used, with a word.
"$play" --png some.png --at 1 --font without_some.ttf > /dev/null 2> some.err ||
  fail "a font without a few characters: status $?"
grep -qx 'textshow-play: warning: font without_some.ttf has no glyph for `~' some.err ||
  fail "no word of the missing characters: $(cat some.err)"
[[ -s some.png ]] || fail "a font without a few characters made no PNG"

passed fonts
