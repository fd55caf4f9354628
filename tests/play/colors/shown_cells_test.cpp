/*
 * Checks ShownCells, which keeps the character and colour each screen cell shows, all blank at
 * first. shows asks whether a frame's cell already looks as shown, and shows_row asks whether its
 * whole row does. take copies a run of cells from a frame, given by row, first column and count.
 * take_in copies the characters in a colour of its own.
 */
#include "play/colors/shown_cells.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace textshow::play {
namespace {

constexpr std::uint8_t RED = 1;
constexpr std::uint8_t GREEN = 2;

// A frame whose first row holds `text` in `color` and whose other cells are
// blank, in 256 colours.
ColoredFrame first_row(std::string_view text, std::uint8_t color) {
  Frame characters;
  characters.set_row(0, text);
  FrameColors colors{};
  colors.fill(color);
  return {characters, colors, ColorDepth::COLORS_256};
}

TEST(ShownCells, StartsBlankAndShowsOnlyWhatItTook) {
  ShownCells shown;
  const ColoredFrame frame = first_row("ab", RED);
  // Column 2 is blank both in the frame and on the empty screen.
  EXPECT_TRUE(shown.shows(frame, 0, 2)) << "a blank in any colour looks like the blank screen";
  EXPECT_FALSE(shown.shows(frame, 0, 0));
  EXPECT_FALSE(shown.shows_row(frame, 0));
  shown.take(frame, 0, 0, 1);
  EXPECT_TRUE(shown.shows(frame, 0, 0));
  EXPECT_FALSE(shown.shows(frame, 0, 1)) << "only the cells taken";
  shown.take(frame, 0, 1, 1);
  EXPECT_TRUE(shown.shows_row(frame, 0));
  // The third cell was never taken and is still blank.
  EXPECT_EQ(shown.row(0).substr(0, 3), "ab ");
  EXPECT_EQ(shown.row_colors(0)[1], RED);
}

// A blank shows no colour: a change of colour shows only on a character.
TEST(ShownCells, SeesAChangeOfColourOnlyWhereACharacterShowsIt) {
  struct Case {
    std::string_view now;
    std::uint8_t color;
    bool row_shown;
    std::string_view why;
  };
  // After "a b" in red is taken whole, only the same text in the same colour shows the row. The
  // blank between the characters and the blank second row show in every case.
  const Case cases[] = {
      {"a b", RED, true, "the same"},
      {"a b", GREEN, false, "the characters in another colour"},
      {"a c", RED, false, "another character"},
      {"a  ", RED, false, "a character gone"},
  };
  for (const Case& c : cases) {
    ShownCells shown;
    shown.take(first_row("a b", RED), 0, 0, FRAME_WIDTH);
    const ColoredFrame now = first_row(c.now, c.color);
    EXPECT_EQ(shown.shows_row(now, 0), c.row_shown) << c.why;
    EXPECT_TRUE(shown.shows(now, 0, 1)) << c.why << ": the blank between";
    EXPECT_TRUE(shown.shows_row(now, 1)) << c.why << ": a blank row";
  }
}

TEST(ShownCells, TakesCharactersInAColourOfItsOwn) {
  ShownCells shown;
  const ColoredFrame frame = first_row("abc", RED);
  shown.take_in(frame, 0, 0, 2, GREEN);
  EXPECT_EQ(shown.row(0).substr(0, 3), "ab ");
  EXPECT_FALSE(shown.shows(frame, 0, 0)) << "drawn in green, not red";
  // The same characters in green match what take_in drew.
  EXPECT_TRUE(shown.shows(first_row("abc", GREEN), 0, 1));
}

}  // namespace
}  // namespace textshow::play
