#include "play/terminal/key_action.hpp"

// For the codes of the keys beyond one byte alone.
#include <curses.h>

namespace textshow::play {

namespace {

constexpr int ESCAPE_KEY = 27;

// The hint line names them in this order, those to pause and to quit first:
// a terminal narrower than the line (77 columns) cuts off its end.
constexpr KeyRow KEY_TABLE[] = {
    {"space", "pause", "pause, and go on", {{{' ', KeyAction::PAUSE}}}},
    {"q or Esc", "quit", "quit", {{{'q', KeyAction::QUIT}, {'Q', KeyAction::QUIT}, {ESCAPE_KEY, KeyAction::QUIT}}}},
    {"+/-", "speed", "faster/slower", {{{'+', KeyAction::FASTER}, {'=', KeyAction::FASTER}, {'-', KeyAction::SLOWER}}}},
    {"Left/Right",
     "5s",
     "5 seconds back/forward",
     {{{KEY_LEFT, KeyAction::SECONDS_BACK}, {KEY_RIGHT, KeyAction::SECONDS_ON}}}},
    {",/.", "step", "a frame back/forward, and pause", {{{',', KeyAction::FRAME_BACK}, {'.', KeyAction::FRAME_ON}}}},
    {"1-7/p/n/Home",
     "stage",
     "the start of stage 1 to 7, the previous, the next, the first",
     {{{'1', KeyAction::STAGE, 0},
       {'2', KeyAction::STAGE, 1},
       {'3', KeyAction::STAGE, 2},
       {'4', KeyAction::STAGE, 3},
       {'5', KeyAction::STAGE, 4},
       {'6', KeyAction::STAGE, 5},
       {'7', KeyAction::STAGE, 6},
       {'p', KeyAction::PREVIOUS_STAGE},
       {'P', KeyAction::PREVIOUS_STAGE},
       {'n', KeyAction::NEXT_STAGE},
       {'N', KeyAction::NEXT_STAGE},
       {KEY_HOME, KeyAction::START}}}},
    {"?", "keys", "name the keys on the bottom line", {{{'?', KeyAction::SHOW_KEYS}}}},
};

}  // namespace

std::span<const KeyRow> key_table() { return KEY_TABLE; }

KeyPress key_press(int key, bool looping) {
  if (looping) {
    return {key, KeyAction::QUIT};
  }
  for (const KeyRow& row : KEY_TABLE) {
    for (const KeyPress& press : row.presses) {
      if (press.code == key) {
        return press;
      }
    }
  }
  return {key, KeyAction::NONE};
}

}  // namespace textshow::play
