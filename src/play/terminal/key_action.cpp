#include "play/terminal/key_action.hpp"

namespace textshow::play {

namespace {

constexpr int ESCAPE_KEY = 27;

constexpr KeyRow KEY_TABLE[] = {
    {"space", "pause", "pause, and go on", {{{' ', KeyAction::PAUSE}}}},
    {"+/-", "speed", "faster/slower", {{{'+', KeyAction::FASTER}, {'=', KeyAction::FASTER}, {'-', KeyAction::SLOWER}}}},
    {"n", "next stage", "skip to the next stage", {{{'n', KeyAction::NEXT_STAGE}, {'N', KeyAction::NEXT_STAGE}}}},
    {"q or Esc", "quit", "quit", {{{'q', KeyAction::QUIT}, {'Q', KeyAction::QUIT}, {ESCAPE_KEY, KeyAction::QUIT}}}},
    {"?", "this line", "name the keys on the bottom line", {{{'?', KeyAction::SHOW_KEYS}}}},
};

}  // namespace

std::span<const KeyRow> key_table() { return KEY_TABLE; }

KeyAction action_for_key(int key, bool looping) {
  if (looping) {
    return KeyAction::QUIT;
  }
  for (const KeyRow& row : KEY_TABLE) {
    for (const KeyPress& press : row.presses) {
      if (press.code == key) {
        return press.action;
      }
    }
  }
  return KeyAction::NONE;
}

}  // namespace textshow::play
