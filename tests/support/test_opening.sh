# shellcheck shell=bash
# Sourced first by the shell tests of textshow-play, with the test's own
# arguments: the player's path, then (for most) textshow's. Any command that
# fails ends the test; the checks are those of checks.sh. The test works in a
# scratch folder, `work`, removed on every way out: a test whose way out must
# do more sets its own EXIT trap, which removes `work` too.
set -euo pipefail
# shellcheck disable=SC2034  # for the test that sources this
play=$(realpath "$1")
# shellcheck disable=SC2034
textshow=${2:-}

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
