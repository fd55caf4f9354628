#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace textshow::play {

// What a terminal too small for the frame draws it in: the show's own
// characters scaled down, or block characters that split each cell into
// dots, 2 x 2 (quadrants, in nearly every monospace font) or 2 x 3
// (sextants, in newer fonts only).
enum class CellKind { TEXT, QUADRANT, SEXTANT };

// A value of --cells: its name, the kind it names and, for --help, what
// that draws.
struct NamedCellKind {
  std::string_view name;
  CellKind kind;
  std::string_view meaning;
};

// The values of --cells in the order --help lists them.
std::span<const NamedCellKind> cell_kind_names();

// The kind that the value of --cells names; none for any other text.
std::optional<CellKind> cell_kind_named(std::string_view name);

// What the terminal is known to draw, for the choice of cells.
struct TerminalTraits {
  // Its locale encodes characters in UTF-8, so block characters can reach it.
  bool unicode = false;
  // It draws sextants itself rather than from a font that may lack them.
  bool draws_sextants = false;
};

// The traits of the terminal that TERM and TERM_PROGRAM (null when not set)
// name, in a locale of the character encoding `codeset`.
TerminalTraits terminal_traits(std::string_view codeset, const char* term, const char* term_program);

// The cells to draw a frame too large for the terminal in: those asked for,
// or else sextants where the terminal draws them, quadrants where block
// characters can reach it, and the show's own characters where none can.
CellKind choose_cells(std::optional<CellKind> asked, const TerminalTraits& traits);

}  // namespace textshow::play
