/*
 * Builds the text of terminal sequences: decimal numbers, and cursor moves that turn 0-based cells
 * into CSI's 1-based ones.
 */
#include "play/terminal/terminal_numbers.hpp"

#include <array>
#include <charconv>

namespace textshow::play {

void append_number(int number, std::string& out) {
  // Twelve chars hold any 32-bit int with its sign.
  std::array<char, 12> digits{};
  const auto [end, unused] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  out.append(digits.data(), end);
}

void move_cursor(int line, int column, std::string& out) {
  out += "\x1b[";
  append_number(line + 1, out);
  out += ';';
  append_number(column + 1, out);
  out += 'H';
}

}  // namespace textshow::play
