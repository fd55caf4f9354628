#pragma once

#include "play/terminal/cell_kind.hpp"

namespace textshow::play {

// Every block character splits its cell into two columns of dots.
inline constexpr int DOT_COLUMNS = 2;

// The rows of dots in a cell of `kind` (QUADRANT or SEXTANT).
int dot_rows(CellKind kind);

// The dots of a cell, one bit each, row by row from the top left: bit
// (row * DOT_COLUMNS + column) is set where the dot shows the foreground.
using DotPattern = unsigned;

// The character that shows `pattern` in a cell of `kind` (QUADRANT or
// SEXTANT): a space for no dot, the full block for all of them.
char32_t block_character(CellKind kind, DotPattern pattern);

}  // namespace textshow::play
