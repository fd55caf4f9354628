# shellcheck shell=bash
# Sourced by the scripts that measure textshow-play in a real terminal, a
# pane of a tmux server of their own. start_panes starts it, in a scratch
# directory, $pane_dir, which goes with the server on exit.
start_panes() {
  pane_dir=$(mktemp -d)
  trap 'pane_tmux kill-server 2>/dev/null || true; rm -rf "$pane_dir"' EXIT
}

pane_tmux() { tmux -u -S "$pane_dir/socket" -f /dev/null "$@"; }

# pane_cost COLUMNS LINES TENTHS ENVIRONMENT COMMAND: runs the shell command
# COMMAND with the variables of ENVIRONMENT ("TERM=screen") in a pane of
# COLUMNS x LINES, once what the pane receives is collected, and waits up to
# TENTHS tenths of a second for it to end; prints its processor seconds, user
# and system, and the bytes that the pane received.
pane_cost() {
  local user system
  rm -f "$pane_dir/bytes" "$pane_dir/cpu" "$pane_dir/go" "$pane_dir/done"
  pane_tmux new-session -d -s cost -x "$1" -y "$2" \
    "until [ -e '$pane_dir/go' ]; do sleep 0.05; done
     $4 /usr/bin/time -f '%U %S' -o '$pane_dir/cpu' $5
     touch '$pane_dir/done'; sleep 1000"
  pane_tmux pipe-pane -o -t cost "cat > '$pane_dir/bytes'"
  touch "$pane_dir/go"
  for _ in $(seq "$3"); do
    [[ -e $pane_dir/done ]] && break
    sleep 0.1
  done
  pane_tmux kill-session -t cost
  # The last line: where the command was stopped, time says so on the first.
  read -r user system < <(tail -n 1 "$pane_dir/cpu")
  echo "$user $system $(stat -c %s "$pane_dir/bytes")"
}
