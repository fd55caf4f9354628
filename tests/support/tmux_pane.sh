# shellcheck shell=bash
# Sourced after test_opening.sh by the tests that play in a real terminal: a
# tmux server of the test's own, in `work`, whose pane `show` they drive. The
# test is skipped where tmux is not installed. The server stops, and `work`
# goes, on every way out; a fault shows the pane as it was and stops there.
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi

# -u: the panes' block characters come back as they are, whatever the locale.
term() { tmux -u -S "$work/socket" -f /dev/null "$@"; }
cleanup() {
  term kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

on_failure() {
  echo "--- the pane:"
  term capture-pane -p -t show || true
  exit 1
}

# Waits up to 10 s for a line of the pane to match the extended regular expression $1.
wait_for() {
  for _ in $(seq 100); do
    if term capture-pane -p -t show | grep -Eq -- "$1"; then
      return 0
    fi
    sleep 0.1
  done
  fail "the pane never showed /$1/"
}

# Types the line $1 into a pane wiped first, so that what an earlier line left
# there (its status, its frame) is never taken for what this one shows.
type_line() {
  term send-keys -t show -R && term send-keys -t show -l -- "$1" && term send-keys -t show Enter
}
