/*
 * Maps the values of --cells to cell kinds and back through one table, reads what a terminal draws
 * from its locale's codeset and from TERM and TERM_PROGRAM, and picks the cells to draw a frame
 * in. terminal_traits fills only what names tell; sixel and kitty_answered keep their defaults
 * there, for the terminal's answers to set. choose_cells then takes the asked kind first, pictures
 * next, and characters last.
 */
#include "play/terminal/cell_kind.hpp"

namespace textshow::play {

namespace {

// Both lookups below scan this table in order, so a kind or name missing from it gives an empty
// name or none.
constexpr NamedCellKind CELL_KIND_NAMES[] = {
    {"text", CellKind::TEXT, "its own characters, scaled down"},
    {"quadrant", CellKind::QUADRANT, "characters of 2 x 2 dots"},
    {"sextant", CellKind::SEXTANT, "of 2 x 3"},
    {"sixel", CellKind::SIXEL, "a picture in sixel graphics"},
    {"kitty", CellKind::KITTY, "in the kitty graphics protocol"},
};

constexpr std::string_view KITTY_TERM = "xterm-kitty";

// Terminals that show pictures of the kitty graphics protocol: kitty and
// Ghostty, whose TERM_PROGRAM is left behind by ssh.
bool shows_kitty_graphics(std::string_view term, std::string_view term_program) {
  return term == KITTY_TERM || term == "xterm-ghostty" || term_program == "ghostty";
}

// Terminals that draw block characters, sextants included, without a font:
// foot, kitty and WezTerm.
bool draws_sextants(std::string_view term, std::string_view term_program) {
  return term.starts_with("foot") || term == "xterm-kitty" || term_program == "WezTerm";
}

// An unset variable comes as null: it reads as empty, so it matches no name.
std::string_view or_empty(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

}  // namespace

bool draws_pixels(CellKind kind) { return kind == CellKind::SIXEL || kind == CellKind::KITTY; }

std::span<const NamedCellKind> cell_kind_names() { return CELL_KIND_NAMES; }

std::string_view cell_kind_name(CellKind kind) {
  for (const NamedCellKind& named : CELL_KIND_NAMES) {
    if (named.kind == kind) {
      return named.name;
    }
  }
  return {};
}

std::optional<CellKind> cell_kind_named(std::string_view name) {
  for (const NamedCellKind& named : CELL_KIND_NAMES) {
    if (named.name == name) {
      return named.kind;
    }
  }
  return std::nullopt;
}

TerminalTraits terminal_traits(std::string_view codeset, const char* term, const char* term_program) {
  // Only the exact codeset "UTF-8" counts as Unicode.
  const bool unicode = codeset == "UTF-8";
  return {
      .unicode = unicode,
      .draws_sextants = unicode && draws_sextants(or_empty(term), or_empty(term_program)),
      .kitty_graphics = shows_kitty_graphics(or_empty(term), or_empty(term_program)),
      .kitty_edits = or_empty(term) == KITTY_TERM,
  };
}

CellKind choose_cells(std::optional<CellKind> asked, const TerminalTraits& traits) {
  if (asked) {
    return *asked;
  }
  if (traits.kitty_graphics) {
    return CellKind::KITTY;
  }
  if (traits.sixel) {
    return CellKind::SIXEL;
  }
  // Checked after sixel: a terminal that answers both gets SIXEL.
  if (traits.kitty_answered) {
    return CellKind::KITTY;
  }
  if (traits.draws_sextants) {
    return CellKind::SEXTANT;
  }
  // Quadrants need only UTF-8; without it the show's own characters remain.
  return traits.unicode ? CellKind::QUADRANT : CellKind::TEXT;
}

}  // namespace textshow::play
