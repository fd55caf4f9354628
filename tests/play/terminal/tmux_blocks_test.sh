#!/usr/bin/env bash
# In a terminal that answers it shows no pictures (a tmux pane of 80 x 24),
# the show is drawn in quadrants, nothing forced: the first frame shows within
# 1.5 s of the command, and none of the answers to the question at the start
# reaches the pane, during the show or after it.
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_opening.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux_pane.sh"

term new-session -d -s show -x 80 -y 24 "bash --norc --noprofile"
term set-option -t show default-terminal tmux-256color
type_line "PS1='$ '; export LANG=C.UTF-8 TERM=tmux-256color; cd $work"
wait_for '^\$ ?$'

# Quadrants, of which the tunnel's first frame holds many.
quadrants='[▖▗▘▙▚▛▜▝▞▟▀▄▌▐█]'
type_line "clear; '$play' --from tunnel --to tunnel; echo exit=\$?"
start=$(date +%s%N)
for _ in $(seq 150); do
  if term capture-pane -p -t show | grep -q "$quadrants"; then
    break
  fi
  sleep 0.01
done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
((elapsed_ms <= 1500)) || fail "the first frame in quadrants took ${elapsed_ms} ms, more than 1.5 s"
echo "first frame after ${elapsed_ms} ms"

# Bytes of the answers: the graphics answer's, the mode report's, the
# device attributes'.
answers='Gi=|2026|\$y|\[\?[0-9;]*c|OK'
term capture-pane -p -t show | grep -Eq -- "$answers" && fail "an answer shows during the show"
# The tunnel takes 12 s: up to 30 s for its end.
for _ in $(seq 300); do
  ! term capture-pane -p -t show | grep -q '^exit=' || break
  sleep 0.1
done
wait_for '^exit=0$'
term capture-pane -p -t show | grep -Eq -- "$answers" && fail "an answer shows after the show"

passed tmux_blocks
