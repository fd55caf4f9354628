# shellcheck shell=bash
# Sourced by the shell tests: a check that fails says so with `fail` and the
# test goes on, so that one run names every fault; `passed` ends the test,
# with status 1 if any check failed. A test that must stop at the first fault
# defines `on_failure`, which `fail` runs after saying so (to show what the
# test saw, and exit).

failures=0

# fail MESSAGE: a check failed.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  if declare -F on_failure > /dev/null; then
    on_failure
  fi
}

# passed NAME: ends the test, with status 1 if any check failed.
passed() {
  if ((failures > 0)); then
    echo "$failures checks failed"
    exit 1
  fi
  echo "$1 test passed"
}
