# Sourced by the shell tests that start a program in the background and stop it
# with a signal. A background job is a forked shell until it has exec'd the
# program, and a signal sent before then reaches the shell, which runs the
# test's EXIT trap: so a test signals a process only once it runs the program.

# Both are asked without starting a process, as they are asked again and again
# while the machine may be busy.

# Whether the process $1 runs the program $2 yet.
runs_program() {
  [[ /proc/$1/exe -ef $2 ]]
}

# Whether the process $1 runs the program $2 and has its handler for the
# signal numbered $3 in place.
catches() {
  local key mask=
  runs_program "$1" "$2" || return 1
  while read -r key mask; do
    [[ $key == SigCgt: ]] && break
  done < "/proc/$1/status" 2> /dev/null || return 1
  [[ $key == SigCgt: && -n $mask ]] && (((16#$mask >> ($3 - 1)) & 1))
}

# Opens a pipe that stays silent and never ends, with no process behind it,
# and stores its descriptor in the variable named $1. The pipe is opened for
# reading and writing at once, so its writer is this shell, which never
# writes; a writer such as `< <(sleep 60)` would outlive the test and hold
# ctest's output open.
open_silent_pipe() {
  local -n descriptor=$1
  exec {descriptor}<> <(:)
}

# Waits $1 seconds without starting a process, as `sleep` would start one at
# each turn of a loop that asks again and again: a read that times out on a
# pipe that stays silent.
open_silent_pipe NAP_PIPE
nap() {
  local unused
  read -r -t "$1" -u "$NAP_PIPE" unused || true
}

# Waits up to 10 s for the process $1 to run the program $2; fails at once if
# the process ends first.
wait_to_run() {
  local tries
  for ((tries = 0; tries < 1000; ++tries)); do
    runs_program "$1" "$2" && return 0
    kill -0 "$1" 2> /dev/null || return 1
    nap 0.01
  done
  return 1
}
