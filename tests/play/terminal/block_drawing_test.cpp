#include "play/terminal/block_drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/glyphs/font_file.hpp"
#include "play/terminal/block_characters.hpp"
#include "play/timeline/stage_plan.hpp"
#include "play/timeline/stage_range.hpp"
#include "support/frames.hpp"

namespace textshow::play {
namespace {

using testing::monochrome;
using testing::the_show;

const GlyphAtlas& the_glyphs() {
  static const GlyphAtlas atlas(default_font_file(), DEFAULT_FONT_SIZE);
  return atlas;
}

// Dots row by row, true for ink.
using Dots = std::vector<std::vector<bool>>;

// The pattern of dots that a block character of `kind` shows, bit
// (row * 2 + column); none for a character that is no block. The characters
// themselves are held to Unicode's charts in cell_kind_test.cpp.
std::optional<DotPattern> pattern_of(char32_t character, CellKind kind) {
  for (DotPattern pattern = 0; pattern < (1U << static_cast<unsigned>(dot_rows(kind) * DOT_COLUMNS)); ++pattern) {
    if (block_character(kind, pattern) == character) {
      return pattern;
    }
  }
  return std::nullopt;
}

// The drawing decoded back into dots: a dot is ink where it shows any
// colour but the terminal's own background.
Dots decoded(const BlockDrawing& drawing, CellKind kind) {
  const int rows = dot_rows(kind);
  Dots dots(static_cast<std::size_t>(drawing.rows() * rows), std::vector<bool>(static_cast<std::size_t>(drawing.columns() * 2)));
  for (int r = 0; r < drawing.rows(); ++r) {
    for (int c = 0; c < drawing.columns(); ++c) {
      const BlockCell& cell = drawing.cell(r, c);
      const std::optional<DotPattern> pattern = pattern_of(cell.character, kind);
      EXPECT_TRUE(pattern.has_value()) << "no block at " << r << ", " << c;
      for (int d = 0; d < rows * 2; ++d) {
        const int y = (r * rows) + (d / 2);
        const int x = (c * 2) + (d % 2);
        dots[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
            cell.background.has_value() || ((pattern.value_or(0) >> d) & 1U) != 0;
      }
    }
  }
  return dots;
}

// The picture that the `shown` rows of the frame's glyphs make, cut into
// `across` × `down` dots: a dot is ink where any pixel it covers is at least
// half inked.
Dots picture_dots(const Frame& frame, ShownRows shown, int across, int down) {
  const GlyphAtlas& glyphs = the_glyphs();
  const int width = FRAME_WIDTH * glyphs.cell_width();
  const int height = shown.count * glyphs.cell_height();
  Dots dots(static_cast<std::size_t>(down), std::vector<bool>(static_cast<std::size_t>(across)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char c = frame.row(shown.first + (y / glyphs.cell_height()))[static_cast<std::size_t>(x / glyphs.cell_width())];
      const int pixel = ((y % glyphs.cell_height()) * glyphs.cell_width()) + (x % glyphs.cell_width());
      const int level = glyphs.glyph(c)[static_cast<std::size_t>(pixel)];
      if (2 * level >= INK_LEVELS - 1) {
        dots[static_cast<std::size_t>(y * down / height)][static_cast<std::size_t>(x * across / width)] = true;
      }
    }
  }
  return dots;
}

double overlap(const Dots& a, const Dots& b) {
  int both = 0;
  int either = 0;
  for (std::size_t y = 0; y < a.size(); ++y) {
    for (std::size_t x = 0; x < a[y].size(); ++x) {
      both += a[y][x] && b[y][x] ? 1 : 0;
      either += a[y][x] || b[y][x] ? 1 : 0;
    }
  }
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

TEST(BlockView, FillsEveryLineAndUpToTwiceTheFramesWidth) {
  struct Case {
    int columns = 0;
    int lines = 0;
    std::optional<ScaledView> view;
  };
  const Case cases[] = {
      {100, 50, std::nullopt},  // holds the frame: 1:1
      {120, 60, std::nullopt},
      {80, 24, ScaledView{0, 0, 24, 80}},
      {120, 30, ScaledView{0, 0, 30, 120}},
      {160, 30, ScaledView{0, 20, 30, 120}},  // at most twice as wide
      {60, 20, ScaledView{0, 0, 20, 60}},
      {99, 50, ScaledView{0, 0, 49, 99}},
      {100, 49, ScaledView{0, 0, 49, 100}},
      {40, 40, ScaledView{10, 0, 20, 40}},  // never narrower than the frame's proportions
      {16, 8, ScaledView{0, 0, 8, 16}},
      {15, 30, std::nullopt},  // too small: the centre at 1:1 and the notice
      {40, 7, std::nullopt},
      {0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(block_view(c.lines, c.columns), c.view) << c.columns << " x " << c.lines;
  }
}

// Blank rows above and below the ink are left out, up to half the frame.
TEST(ShownRows, AreThoseWithInkAndAtLeastHalfTheFrame) {
  struct Case {
    std::string name;
    std::vector<int> inked_rows;
    ShownRows shown;
  };
  const Case cases[] = {
      {"blank", {}, {0, 50}},
      {"full", {0, 49}, {0, 50}},
      {"the marquee's", {19, 30}, {13, 25}},
      {"one in the middle", {25}, {13, 25}},
      {"the top one", {0}, {0, 25}},
      {"the bottom one", {49}, {25, 25}},
      {"thirty", {5, 34}, {5, 30}},
  };
  for (const Case& c : cases) {
    Frame frame;
    for (const int r : c.inked_rows) {
      frame.set_row(r, "x");
    }
    EXPECT_EQ(shown_rows(monochrome(frame)), c.shown) << c.name;
  }
}

// Drawn in dots and decoded back, each stage's picture overlaps that of its
// glyphs at every size: the marquee's strokes and strips, the tunnel's walls.
TEST(BlockDrawing, DecodedDotsMatchTheGlyphsPictureAtEverySize) {
  struct Size {
    int columns;
    int lines;
  };
  const Size sizes[] = {{80, 24}, {120, 30}, {60, 20}, {99, 50}, {100, 40}, {40, 12}};
  struct Stage {
    std::string name;
    double least_overlap;
  };
  // The picture's dots are ink where any pixel is, so a stage of thin
  // strokes or of light characters overlaps less.
  const Stage stages[] = {{"marquee", 0.5}, {"tunnel", 0.7}, {"twister", 0.4}};
  const StagePlan plan = StagePlan::of_show();
  BlockDrawing drawing(the_glyphs());
  for (const CellKind kind : {CellKind::QUADRANT, CellKind::SEXTANT}) {
    for (const Size& size : sizes) {
      const std::optional<ScaledView> view = block_view(size.lines, size.columns);
      ASSERT_TRUE(view.has_value());
      for (const Stage& stage : stages) {
        const PlannedStage& planned = plan.stage(*find_stage(plan, stage.name));
        for (int index = planned.first_frame; index < planned.first_frame + planned.frames; index += 49) {
          const Frame& frame = the_show()[static_cast<std::size_t>(index)];
          drawing.draw(monochrome(frame), kind, view->rows, view->columns);
          const Dots drawn = decoded(drawing, kind);
          const Dots picture =
              picture_dots(frame, shown_rows(monochrome(frame)), view->columns * 2, view->rows * dot_rows(kind));
          EXPECT_GE(overlap(drawn, picture), stage.least_overlap)
              << stage.name << " frame " << index << " in " << size.columns << " x " << size.lines
              << (kind == CellKind::SEXTANT ? " sextants" : " quadrants");
        }
      }
    }
  }
}

// Where the dots are as small as half a character, "_" stays a line one dot
// thin and "|" a line one dot narrow (dashed, as the font leaves a gap
// between one "|" and the next), not blocks of ink as large as the
// characters.
TEST(BlockDrawing, KeepsUnderscoresAndBarsAsStrokes) {
  Frame frame;
  constexpr int UNDERSCORE_ROW = 24;
  constexpr int BAR_COLUMN = 50;
  frame.set_row(UNDERSCORE_ROW, std::string(FRAME_WIDTH, '_'));
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    if (r != UNDERSCORE_ROW) {
      frame.set_row(r, std::string(BAR_COLUMN, ' ') + "|");
    }
  }
  struct Case {
    int columns;
    int lines;
    CellKind kind;
  };
  // Two dots or more to a character each way.
  const Case cases[] = {{99, 50, CellKind::QUADRANT}, {99, 50, CellKind::SEXTANT}, {90, 40, CellKind::SEXTANT}};
  BlockDrawing drawing(the_glyphs());
  for (const Case& c : cases) {
    const std::optional<ScaledView> view = block_view(c.lines, c.columns);
    ASSERT_TRUE(view.has_value());
    drawing.draw(monochrome(frame), c.kind, view->rows, view->columns);
    const Dots dots = decoded(drawing, c.kind);
    const auto down = static_cast<int>(dots.size());
    const auto across = static_cast<int>(dots.front().size());
    int full_rows = 0;
    for (const std::vector<bool>& row : dots) {
      full_rows += std::ranges::count(row, true) >= across * 9 / 10 ? 1 : 0;
    }
    int full_columns = 0;
    for (int x = 0; x < across; ++x) {
      full_columns += std::ranges::count_if(dots, [x](const std::vector<bool>& row) { return row[static_cast<std::size_t>(x)]; }) >=
                              down * 2 / 3
                          ? 1
                          : 0;
    }
    const std::string size = std::to_string(c.columns) + " x " + std::to_string(c.lines);
    EXPECT_EQ(full_rows, 1) << "'_' is one row of dots in " << size;
    EXPECT_EQ(full_columns, 1) << "'|' is one column of dots in " << size;
  }
}

// In colour every cell takes the two colours that its dots have: where two
// walls of colour meet inside a cell, one is the foreground and the other
// the background; elsewhere the terminal's own background stays behind the
// dots.
TEST(BlockDrawing, GivesEachCellTheColoursOfItsDots) {
  Frame frame;
  FrameColors colors{};
  constexpr int SPLIT_COLUMN = 33;  // inside a cell at 80 columns
  constexpr std::uint8_t LEFT = 196;
  constexpr std::uint8_t RIGHT = 21;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    frame.set_row(r, std::string(r < FRAME_HEIGHT / 2 ? FRAME_WIDTH : SPLIT_COLUMN, '#'));
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      const int cell = (r * FRAME_WIDTH) + c;
      colors[static_cast<std::size_t>(cell)] = c < SPLIT_COLUMN ? LEFT : RIGHT;
    }
  }
  BlockDrawing drawing(the_glyphs());
  drawing.draw(ColoredFrame(frame, colors, ColorDepth::COLORS_256), CellKind::QUADRANT, 24, 80);
  int two_colored = 0;
  for (int r = 0; r < drawing.rows(); ++r) {
    for (int c = 0; c < drawing.columns(); ++c) {
      const BlockCell& cell = drawing.cell(r, c);
      if (cell.character == U' ') {
        continue;
      }
      const std::string where = std::to_string(r) + ", " + std::to_string(c);
      if (cell.background) {
        ++two_colored;
        EXPECT_NE(cell.foreground, *cell.background) << where;
        EXPECT_LT(r, 12) << "two colours in the half without blanks, at " << where;
      } else {
        EXPECT_EQ(cell.foreground, c * FRAME_WIDTH / 80 < SPLIT_COLUMN ? LEFT : RIGHT) << where;
      }
    }
  }
  EXPECT_EQ(two_colored, 12) << "one cell a row where the colours meet, in the upper half";
}

// A blank shows no colour: it keeps the colour of the cells before it on
// its row, and the blanks that start a row take the first shown cell's, so
// that the terminal is sent no colour change across a gap.
TEST(BlockDrawing, BlanksKeepTheColourAroundThem) {
  Frame frame;
  FrameColors colors{};
  constexpr std::uint8_t LEFT = 196;
  constexpr std::uint8_t RIGHT = 21;
  const std::string row = std::string(30, ' ') + "####" + std::string(30, ' ') + "####";
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    frame.set_row(r, row);
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      const int cell = (r * FRAME_WIDTH) + c;
      colors[static_cast<std::size_t>(cell)] = c < 50 ? LEFT : RIGHT;
    }
  }
  BlockDrawing drawing(the_glyphs());
  drawing.draw(ColoredFrame(frame, colors, ColorDepth::COLORS_256), CellKind::QUADRANT, 24, 80);
  for (int r = 0; r < drawing.rows(); ++r) {
    int changes = 0;
    for (int c = 1; c < drawing.columns(); ++c) {
      changes += drawing.cell(r, c).foreground != drawing.cell(r, c - 1).foreground ? 1 : 0;
    }
    EXPECT_EQ(drawing.cell(r, 0).foreground, LEFT) << "row " << r;
    EXPECT_EQ(changes, 1) << "one change of colour, where the right-hand bar starts, on row " << r;
  }
}

}  // namespace
}  // namespace textshow::play
