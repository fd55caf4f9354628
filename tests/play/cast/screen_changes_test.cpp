/*
 * Checks ScreenChanges, which turns each coloured frame into the bytes that bring a terminal from
 * the frame before it. The first frame is drawn whole, and later frames only where cells look
 * different, using the shortest mix of cursor moves, rewritten cells and colour sequences. A
 * ScreenChanges remembers what the screen shows, so each test feeds one instance its frames in
 * order.
 */
#include "play/cast/screen_changes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace textshow::play {
namespace {

// Rows left out of the list stay as a default-built Frame holds them.
Frame frame_of(std::initializer_list<std::pair<int, std::string_view>> rows) {
  Frame frame;
  for (const auto& [r, text] : rows) {
    frame.set_row(r, text);
  }
  return frame;
}

// Monochrome, so no colours are passed and none are written.
ColoredFrame plain(const Frame& frame) { return {frame, nullptr, ColorDepth::MONOCHROME}; }

ColoredFrame colored(const Frame& frame, const FrameColors& colors) { return {frame, colors, ColorDepth::COLORS_256}; }

TEST(ScreenChanges, DrawsTheFirstFrameWholeFromTheTopLeftWithoutScrolling) {
  ScreenChanges screen;
  const Frame frame = frame_of({{0, "top"}, {FRAME_HEIGHT - 1, "bottom"}});
  std::string expected = "\x1b[H";
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    expected += frame.row(r);
    // No CR LF follows the last row, so writing that row never scrolls the screen.
    expected += r + 1 < FRAME_HEIGHT ? "\r\n" : "";
  }
  EXPECT_EQ(screen.next(plain(frame)), expected);
}

TEST(ScreenChanges, WritesOnlyTheCellsThatDiffer) {
  struct Case {
    Frame next;
    std::string_view output;
    std::string_view why;
  };
  const Frame first = frame_of({{2, "abcdefghijklmnopqrstuvwxyz"}, {FRAME_HEIGHT - 1, "end"}});
  // The cases run in order on one screen, each compared with the case before it. Z in zero-based
  // column 25 needs a move to row 3, column 26. The cursor then rests after Z, so B needs
  // "\x1b[2G". After B, rewriting c (one byte) beats any move to D.
  const Case cases[] = {
      {first, "", "a frame that changes nothing adds nothing"},
      {frame_of({{2, "abcdefghijklmnopqrstuvwxyZ"}, {FRAME_HEIGHT - 1, "end"}}), "\x1b[3;26HZ", "one cell"},
      {frame_of({{2, "aBcdefghijklmnopqrstuvwxyZ"}, {FRAME_HEIGHT - 1, "end"}}), "\x1b[2GB", "the last one stays"},
      {frame_of({{2, "aBcDefghijklmnopqrstuvwxyZ"}, {FRAME_HEIGHT - 1, "end"}}), "cD",
       "one unchanged cell written again is shorter than a move"},
      {frame_of({{2, "aBcDefghijklmnopqrstuvwxyZ"}, {3, "X"}, {FRAME_HEIGHT - 1, "end"}}), "\r\nX",
       "the next row's start"},
      {frame_of({{2, "aBcDefghijklmnopqrstuvwxyZ"}, {3, "X"}, {FRAME_HEIGHT - 1, "END"}}), "\x1b[50HEND",
       "the last row"},
      {frame_of({{2, "abcDefghijklmnopqrStuvwxyZ"}, {3, "X"}, {FRAME_HEIGHT - 1, "END"}}), "\x1b[3;2Hb\t\tqrS",
       "tabs to a stop, and the cells from it written again, are shorter than a move"},
      {frame_of({{2, "abcDefghijklmnopqrStuvwxyZ"}, {3, "X"}, {4, "        x"}, {FRAME_HEIGHT - 1, "END"}}),
       "\r\n\r\n\tx", "a tab to the column"},
      {frame_of({{2, "abcDefghijklmnopqrStuvwxyZ"}, {3, "X"}, {4, "        x"}, {5, "   y"}, {FRAME_HEIGHT - 1, "END"}}),
       "\r\n   y", "the next row's start, and its first cells written again, are shorter than a move"},
  };
  ScreenChanges screen;
  // Draws the first frame so that the cases below see only differences.
  screen.next(plain(first));
  for (const Case& c : cases) {
    EXPECT_EQ(screen.next(plain(c.next)), c.output) << c.why;
  }
}

TEST(ScreenChanges, SetsAColourOnlyForACharacterWhoseColourChanges) {
  const Frame frame = frame_of({{0, "ab cd"}});
  FrameColors colors{};
  colors.fill(7);
  ScreenChanges screen;
  const std::string first = screen.next(colored(frame, colors));
  // Home takes three bytes, "\x1b[37m" five and "ab" two, which makes the first ten.
  EXPECT_EQ(first.substr(0, 10), "\x1b[H\x1b[37mab") << "one colour for the whole first row";

  FrameColors recolored = colors;
  // Cell 2 is the blank between "ab" and "cd".
  recolored[2] = 1;
  EXPECT_EQ(screen.next(colored(frame, recolored)), "") << "a blank's colour never shows";
  recolored[3] = 1;
  recolored[4] = 1;
  EXPECT_EQ(screen.next(colored(frame, recolored)), "\x1b[1;4H\x1b[31mcd");
  recolored[0] = 1;
  // Only a is red now. CR returns to the row's start, and the red set for cd is still in force.
  EXPECT_EQ(screen.next(colored(frame, recolored)), "\ra") << "the colour in force is kept";
}

TEST(ScreenChanges, KeepsTheShortestOrderOfColours) {
  struct Case {
    std::string_view colors;
    std::string_view output;
    std::string_view why;
  };
  // In "1222212222", colour 2 has eight cells, so it is written first across b to j, f included.
  // Then a and f are written again in colour 1.
  const Case cases[] = {
      {"1111122222", "\x1b[H\x1b[31mabcde\x1b[32mfghij", "two runs: reading order"},
      {"1212121212", "\x1b[H\x1b[31mabcdefghi\x1b[2G\x1b[32mb\x1b[Cd\x1b[Cf\x1b[Ch\x1b[Cj",
       "alternating colours: the first colour left written over the rest, then the other"},
      {"1222212222", "\x1b[1;2H\x1b[32mbcdefghij\r\x1b[31ma\x1b[6Gf",
       "the colour with the most cells written over the rest, then the other"},
      {"1322232222", "\x1b[1;3H\x1b[32mcdefghij\r\x1b[31ma\x1b[33mb\x1b[6Gf", "the colour with the most cells first, then the first cell left, then the next"},
  };
  const Frame frame = frame_of({{0, "abcdefghij"}});
  for (const Case& c : cases) {
    FrameColors colors{};
    colors.fill(7);
    ScreenChanges screen;
    // Every case starts from a screen drawn all in colour 7, so its second frame differs only in
    // colour.
    screen.next(colored(frame, colors));
    for (std::size_t i = 0; i < c.colors.size(); ++i) {
      // Digit characters become colour numbers, one per cell of the first row.
      colors[i] = static_cast<std::uint8_t>(c.colors[i] - '0');
    }
    EXPECT_EQ(screen.next(colored(frame, colors)), c.output) << c.why;
  }
}

}  // namespace
}  // namespace textshow::play
