#!/usr/bin/env bash
# What textshow-play leaves on disk when an output or a stream is a file it
# must not destroy or cannot use: the stream itself under any name, a link to
# a file stopped half-way, a file of another owner, a directory, a FIFO. Each
# case checks the status, the one-line message and every byte left.
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_opening.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/processes.sh"

# The files the cases work on are in a folder of their own; what the checks
# note is kept out of it.
mkdir "$work/files"
cd "$work/files"

# Waits up to 10 s for the command $1 to succeed; $2 says what never happened.
wait_until() {
  for _ in $(seq 100); do
    if eval "$1"; then
      return 0
    fi
    sleep 0.1
  done
  fail "$2"
  return 1
}

# Whether the process $1 runs the player and has its handler for SIGTERM in place.
catches_term() { catches "$1" "$play" 15; }

# Whether the process $1 runs the player and is blocked waiting for its stream.
waits_for_stream() { runs_program "$1" "$play" && grep -q poll "/proc/$1/wchan" 2> /dev/null; }

# What is on disk here, byte for byte, with the kind and target of each name.
disk() { find . -printf '%y %p %l %U:%G %m\n' | sort; find . -type f -exec md5sum {} + | sort; }

head -c 30000 < <(printf A | "$textshow") > frames
mkdir folder sub
mkfifo never.fifo late.fifo
ln -s frames link_in
printf 'the old recording' > sub/old.cast
ln -s sub/old.cast link_out
cp frames theirs.cast
"$play" --record mine.cast frames 2> /dev/null

# case: STATUS|MESSAGE|COMMAND, run here with nothing on standard input or
# output unless the command says; nothing on disk may change.
while IFS='|' read -r status message command; do
  disk > ../disk.before
  got=0
  timeout 20 bash -c "$command" < /dev/null > /dev/null 2> ../said || got=$?
  if [[ $got != "$status" || "$(cat ../said)" != "$message" ]]; then
    fail "$command: status $got (wanted $status), said: $(cat ../said)"
  fi
  disk | diff ../disk.before - > /dev/null || fail "$command changed the disk: $(disk | diff ../disk.before -)"
done << CASES
1|textshow-play: will not write over frames, the stream being read|"$play" --record frames frames
1|textshow-play: will not write over frames, the stream being read|"$play" --gif frames frames
1|textshow-play: will not write link_in over frames, the stream being read|"$play" --record link_in frames
1|textshow-play: will not write frames over link_in, the stream being read|"$play" --gif frames link_in
1|textshow-play: will not write frames over standard input, the stream being read|"$play" --record frames - < frames
1|textshow-play: will not write standard output over frames, the stream being read|"$play" --record - frames >> frames
1|textshow-play: folder is a directory, not a stream of frames|"$play" --record new.cast folder
1|textshow-play: cannot write folder: Is a directory|"$play" --record folder frames
1|textshow-play: folder is a directory, not a font|"$play" --gif new.gif --font folder
1|textshow-play: never.fifo is a FIFO, not a font|"$play" --gif new.gif --font never.fifo
1|textshow-play: no font file named: the name given is empty|"$play" --gif new.gif --font ''
CASES

# Stopped while it waits for a FIFO that nobody writes, a recording through a
# link leaves the link's target exactly as it was, and no temporary file.
disk > ../disk.before
"$play" --record link_out never.fifo 2> ../said &
recording=$!
if wait_until "catches_term $recording" "the recording from a FIFO never got going"; then
  kill -TERM "$recording"
fi
got=0
wait "$recording" || got=$?
[[ $got == 143 ]] || fail "SIGTERM ended the recording from never.fifo with status $got: $(cat ../said)"
disk | diff ../disk.before - > /dev/null || fail "a stopped recording changed the disk: $(disk | diff ../disk.before -)"

# A FIFO whose writer comes late is waited for, not taken for an empty stream.
"$play" --gif late.gif late.fifo 2> ../said &
making=$!
if wait_until "waits_for_stream $making" "the GIF from a FIFO never waited for it"; then
  cat frames > late.fifo
fi
got=0
wait "$making" || got=$?
[[ $got == 0 && $(head -c 6 late.gif) == GIF89a ]] || fail "the GIF from a late writer: status $got, said: $(cat ../said)"

# Replaced by root, a file keeps its owner, group and mode.
if [[ $(id -u) == 0 ]] && id nobody > /dev/null 2>&1; then
  chown nobody: theirs.cast
  chmod 604 theirs.cast
  before=$(stat -c '%U:%G %a' theirs.cast)
  "$play" --record theirs.cast frames 2> /dev/null
  [[ $(stat -c '%U:%G %a' theirs.cast) == "$before" ]] ||
    fail "replacing theirs.cast made it $(stat -c '%U:%G %a' theirs.cast), not $before"
  cmp -s theirs.cast mine.cast || fail "theirs.cast is not the recording"
else
  echo "not root: the owner kept is not checked"
fi

# A file that the caller may not write is kept, though its folder would let
# the caller replace it: nobody in a folder its group may write (set-group-ID,
# as shared folders are) or that anyone may write.
if [[ $(id -u) == 0 ]] && id nobody > /dev/null 2>&1 && command -v setpriv > /dev/null; then
  chmod 755 "$work" "$work/files"
  as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
  # case: FOLDER-MODE|FILE-MODE|OPTION
  while IFS='|' read -r folder_mode file_mode option; do
    rm -rf shared && mkdir shared
    chown root:nogroup shared && chmod "$folder_mode" shared
    echo "root's file" > shared/theirs && chmod "$file_mode" shared/theirs
    got=0
    as_nobody "$play" "$option" shared/theirs frames < /dev/null > /dev/null 2> ../said || got=$?
    [[ $got == 1 && $(cat ../said) == "textshow-play: cannot write shared/theirs: Permission denied" ]] ||
      fail "nobody's $option over root's $file_mode file in a $folder_mode folder: status $got, said: $(cat ../said)"
    [[ $(cat shared/theirs) == "root's file" && $(stat -c '%U %a' shared/theirs) == "root $file_mode" ]] ||
      fail "nobody's $option replaced root's $file_mode file in a $folder_mode folder"
    [[ $(ls -A shared) == theirs ]] || fail "nobody's $option left $(ls -A shared)"
    # What nobody may do there, nobody still does: write a new file.
    as_nobody "$play" "$option" shared/new frames < /dev/null > /dev/null 2> ../said ||
      fail "nobody's $option to a new file in a $folder_mode folder failed: $(cat ../said)"
  done << CASES
2775|644|--gif
2775|644|--record
1777|600|--svg
777|600|--record
777|644|--gif
CASES
  rm -rf shared
else
  echo "not root, or no user nobody: replacing another's file is not checked"
fi

passed "output file"
