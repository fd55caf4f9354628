#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace textshow::play {

// How long a terminal may take to answer the question below: it is asked only
// of a terminal that says it answers, which does at once, in a few
// milliseconds even across a network.
inline constexpr std::chrono::milliseconds TERMINAL_QUESTION_TIMEOUT{500};

// The number that names the kitty graphics query, which its answer repeats.
inline constexpr std::string_view GRAPHICS_QUERY_ID = "31";

// A size in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;

  bool known() const { return width > 0 && height > 0; }
};

// The question asked of the terminal at the start, in one write: whether it
// shows pictures of the kitty graphics protocol (a query that draws nothing),
// with `pixel_size` the size of its text area and of a cell in pixels, whether
// it knows synchronized update (private mode 2026, DECRQM), and last its
// device attributes, which every terminal that answers questions answers, and
// which say whether it shows sixel pictures.
std::string terminal_question(bool pixel_size);

// What the terminal answered.
struct TerminalReport {
  // It reported mode 2026 as one it knows, set or not.
  bool synchronizes = false;
  // It took the kitty graphics query.
  bool kitty_graphics = false;
  // Its device attributes name sixel graphics (4).
  bool sixel = false;
  // The size of its text area and of its cells, where it told them.
  PixelSize text_area;
  PixelSize cell;
};

// Reads the terminal's answers to terminal_question() out of the bytes that
// come from it, telling them from keys pressed meanwhile. The answers that
// are strings (the graphics answer, any other that a terminal sends) are read
// whole, never as keys.
class TerminalAnswer {
 public:
  // Takes bytes as they come from the terminal.
  void take(std::string_view bytes);

  // The answer to the device attributes has come: nothing more will.
  bool complete() const { return complete_; }

  const TerminalReport& report() const { return report_; }

  // The keys pressed meanwhile, in order, taken out. Sequences of other
  // keys (arrows, function keys) mean nothing to the player and are left out.
  std::string take_keys() { return std::exchange(keys_, {}); }

  // Nothing more has come for now: an escape left alone, nothing after it,
  // was the Esc key. A longer sequence begun is an answer that the bytes
  // still to come end.
  void finish();

 private:
  void take_sequence();
  void take_report(std::string_view sequence);

  std::string sequence_;
  std::string keys_;
  bool complete_ = false;
  TerminalReport report_;
};

// Asks the terminal that `output` writes to and `input` reads from the
// question above, waiting at most `timeout` for the answers, and returns them
// as far as they came, with the keys pressed meanwhile. Reading stops at the
// answer to the device attributes, so that no answer is left to be read as
// keys; where it has not come in time, the bytes that come later are to be
// read through the answer until it completes, so that the rest of the
// answers is never taken for keys.
TerminalAnswer ask_terminal(int input, int output, bool pixel_size, std::chrono::milliseconds timeout);

}  // namespace textshow::play
