#pragma once

#include <array>
#include <span>
#include <string_view>

namespace textshow::play {

enum class KeyAction { NONE, QUIT, PAUSE, FASTER, SLOWER, NEXT_STAGE, SHOW_KEYS };

// A key, by its code as curses reports it, and what it asks for.
struct KeyPress {
  int code = 0;
  KeyAction action = KeyAction::NONE;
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
  std::array<KeyPress, 3> presses;
};

// The keys in the order the hint line and --help name them.
std::span<const KeyRow> key_table();

// What a key press asks for. When the show repeats as a screensaver, every
// key ends it.
KeyAction action_for_key(int key, bool looping);

}  // namespace textshow::play
