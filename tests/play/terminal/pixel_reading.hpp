#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "play/colors/xterm_colors.hpp"

namespace textshow::play::testing {

// A picture read back from a terminal's pixel sequences; a pixel left unset
// is none.
struct ReadPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  std::vector<bool> set;

  std::size_t index_of(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) + static_cast<std::size_t>(x);
  }
  Rgb at(int x, int y) const { return pixels[index_of(x, y)]; }
  bool is_set(int x, int y) const { return set[index_of(x, y)]; }
};

// A sixel image as the terminal takes it, the cursor move before it aside.
struct SixelRead {
  int line = 0;    // where the cursor was moved, from 0
  int column = 0;
  int registers_defined = 0;
  int highest_register = 0;
  ReadPicture picture;
};

// Reads a stream of cursor moves, each followed by a sixel image. Fails the
// test (ADD_FAILURE) at any byte outside the sixel grammar.
std::vector<SixelRead> read_sixels(std::string_view stream);

// A kitty graphics command, its chunks joined: its keys, and its data
// decoded from base64 and inflated. Where the cursor stood.
struct KittyCommand {
  int line = 0;
  int column = 0;
  std::map<std::string, std::string> keys;
  std::string data;
  int chunks = 0;

  int number(const std::string& key) const { return std::stoi(keys.at(key)); }
};

// Reads a stream of cursor moves and kitty graphics commands. Fails the test
// at a chunk of more than 4096 bytes of base64 or at anything else in the
// stream.
std::vector<KittyCommand> read_kitty(std::string_view stream);

}  // namespace textshow::play::testing
