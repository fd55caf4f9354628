#pragma once

#include <string>

namespace textshow::play {

// Appends `number` in decimal to `out`, as the terminal's sequences take it.
void append_number(int number, std::string& out);

// Appends the move of the cursor to the cell in `line`, `column`, both
// counted from 0: CSI line;column H, which counts from 1.
void move_cursor(int line, int column, std::string& out);

}  // namespace textshow::play
