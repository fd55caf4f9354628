#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace textshow::play {

// What a terminal too small for the frame draws it in: the show's own
// characters scaled down, or block characters that split each cell into
// dots, 2 x 2 (quadrants, in nearly every monospace font) or 2 x 3
// (sextants, in newer fonts only); or, at any size, in a terminal that shows
// pictures, the picture of the frame's glyphs in sixel graphics or in the
// kitty graphics protocol.
enum class CellKind { TEXT, QUADRANT, SEXTANT, SIXEL, KITTY };

// Whether `kind` is a picture rather than characters.
bool draws_pixels(CellKind kind);

// A value of --cells: its name, the kind it names and, for --help, what
// that draws.
struct NamedCellKind {
  std::string_view name;
  CellKind kind;
  std::string_view meaning;
};

// The values of --cells in the order --help lists them.
std::span<const NamedCellKind> cell_kind_names();

// The value of --cells that names `kind`.
std::string_view cell_kind_name(CellKind kind);

// The kind that the value of --cells names; none for any other text.
std::optional<CellKind> cell_kind_named(std::string_view name);

// What the terminal is known to draw, for the choice of cells.
struct TerminalTraits {
  // Its locale encodes characters in UTF-8, so block characters can reach it.
  bool unicode = false;
  // It draws sextants itself rather than from a font that may lack them.
  bool draws_sextants = false;
  // It shows pictures of the kitty graphics protocol, or sixel pictures,
  // in an area whose size in pixels is known: kitty's by its name (kitty,
  // Ghostty) or by its answer, sixel by its answer.
  bool kitty_graphics = false;
  bool kitty_answered = false;
  bool sixel = false;
  // It changes part of a kitty picture in place (kitty itself): others that
  // show kitty's pictures draw the picture first sent and no change to it.
  bool kitty_edits = false;
};

// The traits of the terminal that TERM and TERM_PROGRAM (null when not set)
// name, in a locale of the character encoding `codeset`. Of the pictures, only
// kitty's and Ghostty's are known by name; others are known by the
// terminal's answer.
TerminalTraits terminal_traits(std::string_view codeset, const char* term, const char* term_program);

// The cells to draw a frame in: those asked for, or else a picture where the
// terminal shows one (kitty's where its name says so, then sixel, then kitty's
// where only its answer does: terminals that answer both change sixel
// pictures best), sextants where it draws them,
// quadrants where block characters can reach it, and the show's own
// characters where none can.
CellKind choose_cells(std::optional<CellKind> asked, const TerminalTraits& traits);

}  // namespace textshow::play
