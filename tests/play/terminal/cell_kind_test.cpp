#include "play/terminal/cell_kind.hpp"

#include <gtest/gtest.h>

#include <set>

#include "play/terminal/block_characters.hpp"

namespace textshow::play {
namespace {

TEST(CellKind, IsNamedAsTheCommandLineNamesIt) {
  EXPECT_EQ(cell_kind_named("text"), CellKind::TEXT);
  EXPECT_EQ(cell_kind_named("quadrant"), CellKind::QUADRANT);
  EXPECT_EQ(cell_kind_named("sextant"), CellKind::SEXTANT);
  EXPECT_EQ(cell_kind_named("sixel"), CellKind::SIXEL);
  EXPECT_EQ(cell_kind_named("kitty"), CellKind::KITTY);
  for (const char* name : {"", "Text", "quadrants", "braille", "sextant ", "sixels"}) {
    EXPECT_EQ(cell_kind_named(name), std::nullopt) << "'" << name << "'";
  }
}

// A picture where the terminal shows one, in any locale: kitty's where its
// name says so, sixel before kitty's where it answers it shows both;
// quadrants wherever block characters can reach the terminal, sextants only
// where the terminal draws them itself, and what is asked for always.
TEST(CellKind, IsChosenByWhatTheTerminalCanShowUnlessAsked) {
  struct Case {
    const char* codeset = nullptr;
    const char* term = nullptr;
    const char* term_program = nullptr;
    std::optional<CellKind> asked;
    CellKind chosen = CellKind::TEXT;
    // What the terminal answered it shows.
    bool sixel = false;
    bool kitty_answered = false;
  };
  const Case cases[] = {
      {"UTF-8", "xterm-256color", nullptr, std::nullopt, CellKind::QUADRANT},
      {"UTF-8", "tmux-256color", "tmux", std::nullopt, CellKind::QUADRANT},
      {"UTF-8", nullptr, nullptr, std::nullopt, CellKind::QUADRANT},
      {"UTF-8", "foot", nullptr, std::nullopt, CellKind::SEXTANT},
      {"UTF-8", "foot-extra", nullptr, std::nullopt, CellKind::SEXTANT},
      {"UTF-8", "xterm-kitty", nullptr, std::nullopt, CellKind::KITTY},
      {"UTF-8", "xterm-ghostty", "ghostty", std::nullopt, CellKind::KITTY},
      {"UTF-8", "xterm-256color", nullptr, std::nullopt, CellKind::SIXEL, true},
      {"UTF-8", "xterm-ghostty", nullptr, std::nullopt, CellKind::KITTY},
      {"UTF-8", "xterm-256color", "WezTerm", std::nullopt, CellKind::SIXEL, true, true},
      {"UTF-8", "xterm-256color", nullptr, std::nullopt, CellKind::SIXEL, true, true},
      {"UTF-8", "xterm-256color", nullptr, std::nullopt, CellKind::KITTY, false, true},
      {"ANSI_X3.4-1968", "xterm", nullptr, std::nullopt, CellKind::SIXEL, true},
      {"UTF-8", "xterm", nullptr, CellKind::QUADRANT, CellKind::QUADRANT, true, true},
      {"UTF-8", "xterm", nullptr, CellKind::SIXEL, CellKind::SIXEL, false, true},
      {"UTF-8", "tmux-256color", "tmux", CellKind::KITTY, CellKind::KITTY},
      {"UTF-8", "xterm-256color", "WezTerm", std::nullopt, CellKind::SEXTANT},
      {"ANSI_X3.4-1968", "xterm-256color", nullptr, std::nullopt, CellKind::TEXT},  // the C locale
      {"ANSI_X3.4-1968", "foot", nullptr, std::nullopt, CellKind::TEXT},
      {"ISO-8859-1", "xterm-kitty", nullptr, std::nullopt, CellKind::KITTY},
      {"ISO-8859-1", "xterm-256color", "WezTerm", std::nullopt, CellKind::TEXT},
      {"UTF-8", "foot", nullptr, CellKind::QUADRANT, CellKind::QUADRANT},
      {"UTF-8", "xterm", nullptr, CellKind::SEXTANT, CellKind::SEXTANT},
      {"UTF-8", "xterm", nullptr, CellKind::TEXT, CellKind::TEXT},
  };
  for (const Case& c : cases) {
    TerminalTraits traits = terminal_traits(c.codeset, c.term, c.term_program);
    traits.sixel = c.sixel;
    traits.kitty_answered = c.kitty_answered;
    EXPECT_EQ(choose_cells(c.asked, traits), c.chosen)
        << c.codeset << " " << (c.term != nullptr ? c.term : "(no TERM)") << " "
        << (c.term_program != nullptr ? c.term_program : "");
  }
}

// Only kitty is known to edit its pictures in place; Ghostty shows them,
// as do terminals known by their answer alone.
TEST(CellKind, KnowsWhichTerminalEditsKittysPictures) {
  EXPECT_TRUE(terminal_traits("UTF-8", "xterm-kitty", nullptr).kitty_edits);
  EXPECT_FALSE(terminal_traits("UTF-8", "xterm-ghostty", "ghostty").kitty_edits);
  EXPECT_FALSE(terminal_traits("UTF-8", "xterm-256color", "WezTerm").kitty_edits);
  EXPECT_FALSE(terminal_traits("UTF-8", nullptr, nullptr).kitty_edits);
}

// Every pattern of dots has a character of its own, within the blocks that
// hold them.
TEST(BlockCharacter, GivesEachPatternItsOwnCharacter) {
  struct Case {
    CellKind kind;
    unsigned patterns;
  };
  for (const Case& c : {Case{CellKind::QUADRANT, 16}, Case{CellKind::SEXTANT, 64}}) {
    std::set<char32_t> seen;
    for (DotPattern pattern = 0; pattern < c.patterns; ++pattern) {
      const char32_t character = block_character(c.kind, pattern);
      const bool in_blocks = (character >= U'\u2580' && character <= U'\u259F') ||
                             (character >= U'\U0001FB00' && character <= U'\U0001FB3B') || character == U' ';
      EXPECT_TRUE(in_blocks) << "pattern " << pattern;
      seen.insert(character);
    }
    EXPECT_EQ(seen.size(), c.patterns);
  }
}

// Patterns whose characters Unicode's charts name, dot by dot: bit
// (row * 2 + column) from the top left, so a quadrant's bits are upper left,
// upper right, lower left, lower right, and sextant N of a character's name
// is bit N - 1.
TEST(BlockCharacter, ShowsThePatternItsUnicodeNameGives) {
  struct Case {
    CellKind kind;
    DotPattern pattern;
    char32_t character;
    const char* name;
  };
  const Case cases[] = {
      {CellKind::QUADRANT, 0b0000, U' ', "SPACE"},
      {CellKind::QUADRANT, 0b0001, U'\u2598', "QUADRANT UPPER LEFT"},
      {CellKind::QUADRANT, 0b0010, U'\u259D', "QUADRANT UPPER RIGHT"},
      {CellKind::QUADRANT, 0b0011, U'\u2580', "UPPER HALF BLOCK"},
      {CellKind::QUADRANT, 0b0100, U'\u2596', "QUADRANT LOWER LEFT"},
      {CellKind::QUADRANT, 0b0110, U'\u259E', "QUADRANT UPPER RIGHT AND LOWER LEFT"},
      {CellKind::QUADRANT, 0b1000, U'\u2597', "QUADRANT LOWER RIGHT"},
      {CellKind::QUADRANT, 0b1001, U'\u259A', "QUADRANT UPPER LEFT AND LOWER RIGHT"},
      {CellKind::QUADRANT, 0b1010, U'\u2590', "RIGHT HALF BLOCK"},
      {CellKind::QUADRANT, 0b1100, U'\u2584', "LOWER HALF BLOCK"},
      {CellKind::QUADRANT, 0b1110, U'\u259F', "QUADRANT UPPER RIGHT AND LOWER LEFT AND LOWER RIGHT"},
      {CellKind::QUADRANT, 0b1111, U'\u2588', "FULL BLOCK"},
      {CellKind::SEXTANT, 0b000000, U' ', "SPACE"},
      {CellKind::SEXTANT, 0b000001, U'\U0001FB00', "BLOCK SEXTANT-1"},
      {CellKind::SEXTANT, 0b000011, U'\U0001FB02', "BLOCK SEXTANT-12"},
      {CellKind::SEXTANT, 0b010100, U'\U0001FB13', "BLOCK SEXTANT-35"},
      {CellKind::SEXTANT, 0b010101, U'\u258C', "LEFT HALF BLOCK"},
      {CellKind::SEXTANT, 0b010110, U'\U0001FB14', "BLOCK SEXTANT-235"},
      {CellKind::SEXTANT, 0b101010, U'\u2590', "RIGHT HALF BLOCK"},
      {CellKind::SEXTANT, 0b101011, U'\U0001FB28', "BLOCK SEXTANT-1246"},
      {CellKind::SEXTANT, 0b110000, U'\U0001FB2D', "BLOCK SEXTANT-56"},
      {CellKind::SEXTANT, 0b111110, U'\U0001FB3B', "BLOCK SEXTANT-23456"},
      {CellKind::SEXTANT, 0b111111, U'\u2588', "FULL BLOCK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(block_character(c.kind, c.pattern), c.character) << c.name;
  }
}

}  // namespace
}  // namespace textshow::play
