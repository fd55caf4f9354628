#pragma once

#include <array>
#include <span>
#include <string_view>

namespace textshow::play {

enum class KeyAction {
  NONE,
  QUIT,
  PAUSE,
  FASTER,
  SLOWER,
  SECONDS_BACK,
  SECONDS_ON,
  FRAME_BACK,
  FRAME_ON,
  STAGE,
  PREVIOUS_STAGE,
  NEXT_STAGE,
  START,
  SHOW_KEYS
};

// A key, by its code as curses reports it, and what it asks for.
struct KeyPress {
  int code = 0;
  KeyAction action = KeyAction::NONE;
  // The stage, counted from 0, that a key of STAGE goes to.
  int stage = 0;
};

// Keys that go together, as the hint line and --help name them.
struct KeyRow {
  // How they are named: "space", "q or Esc". The hint line names the
  // first alone.
  std::string_view keys;
  // What the hint line says they do.
  std::string_view hint;
  // What --help says they do.
  std::string_view help;
  // The codes they answer to, some that no one names among them (Q, and =
  // for + without shift); a code of 0 fills the row and asks for nothing.
  std::array<KeyPress, 12> presses;
};

// The keys in the order the hint line and --help name them.
std::span<const KeyRow> key_table();

// What a key press asks for: the table's press of that code, or one that asks
// for nothing. When the show repeats as a screensaver, every key ends it.
KeyPress key_press(int key, bool looping);

}  // namespace textshow::play
