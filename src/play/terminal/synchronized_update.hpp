#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace textshow::play {

// How long a terminal may take to answer the question below: it is asked only
// of a terminal that says it answers, which does at once, in a few
// milliseconds even across a network.
inline constexpr std::chrono::milliseconds SYNC_QUESTION_TIMEOUT{500};

// The question whether the terminal knows synchronized update (private mode
// 2026, DECRQM), followed by a request for its device attributes, which
// every terminal that answers questions answers, last.
inline constexpr std::string_view SYNC_QUESTION = "\x1b[?2026$p\x1b[c";

// Reads the terminal's answers to SYNC_QUESTION out of the bytes that come
// from it, telling them from keys pressed meanwhile.
class SyncAnswer {
 public:
  // Takes bytes as they come from the terminal.
  void take(std::string_view bytes);

  // The answer to the device attributes has come: nothing more will.
  bool complete() const { return complete_; }

  // The terminal reported mode 2026 as one it knows, set or not.
  bool synchronizes() const { return synchronizes_; }

  // The keys pressed meanwhile, in order. Sequences of other keys (arrows,
  // function keys) mean nothing to the player and are left out.
  const std::string& keys() const { return keys_; }

  // Ends the reading: an escape left waiting for the rest of a sequence was
  // the Esc key.
  void finish();

 private:
  void take_sequence();

  std::string sequence_;
  std::string keys_;
  bool complete_ = false;
  bool synchronizes_ = false;
};

// Asks the terminal that `output` writes to and `input` reads from whether it
// knows synchronized update, waiting at most `timeout` for the answer; keys
// pressed meanwhile are added to `keys`. Reading stops at the answer to the
// device attributes, so that no answer is left to be read as keys.
bool ask_synchronized_update(int input, int output, std::chrono::milliseconds timeout, std::string& keys);

}  // namespace textshow::play
