#!/usr/bin/env bash
# The README and the manual name every key that textshow-play's --help lists,
# so that neither falls behind the key table the player answers to. The check
# is loose, so that either may word and lay out its keys as it likes: each
# key's name stands somewhere in its part on keys, as a word of its own.
set -euo pipefail
play=$1 readme=$2 manual=$3
failures=0

# The names of the keys --help lists, one a line: its lines under "Keys:" up
# to the first that is not indented each name keys before two spaces, two in
# "q or Esc" or in "+/-".
keys=$("$play" --help | awk '/^Keys:$/ { listed = 1; next } listed && /^  / { print; next } listed { exit }' |
  sed -E 's/^  //; s/  .*//; s/ or /\n/g; s#/#\n#g')
if [[ -z $keys ]]; then
  echo "FAIL: --help lists no key under 'Keys:'"
  exit 1
fi

# The README's part on keys: from its first line that says "Keys" up to its
# next heading.
readme_keys=$(awk '!/Keys/ && !part { next } part && /^#/ { exit } { part = 1; print }' "$readme")
# The manual's section KEYS, its escaped minus signs as they show.
manual_keys=$(awk '/^\.SH KEYS/ { part = 1; next } part && /^\.SH/ { exit } part' "$manual" | sed 's/\\-/-/g')

# names NAME TEXT: whether TEXT holds NAME with no letter or digit either side.
names() {
  local pattern
  pattern=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<< "$1")
  grep -Eq "(^|[^[:alnum:]])${pattern}([^[:alnum:]]|\$)" <<< "$2"
}

while IFS= read -r key; do
  for place in README manual; do
    part=$readme_keys
    [[ $place == manual ]] && part=$manual_keys
    if ! names "$key" "$part"; then
      echo "FAIL: the $place does not name the key '$key' where it lists the keys"
      failures=$((failures + 1))
    fi
  done
done <<< "$keys"

if ((failures > 0)); then
  exit 1
fi
echo "keys listed test passed: $(tr '\n' ' ' <<< "$keys")"
