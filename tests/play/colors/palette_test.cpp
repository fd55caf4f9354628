/*
 * Checks color_frame, which fills a FrameColors with one colour number per cell of a show frame,
 * from its stage's ColorRule at a given depth. Helpers find a stage's middle frame by name through
 * the show's StagePlan and read cells by row and column. The tests check that a stage's colours
 * follow the stage rather than its place, that each depth keeps its range, and that the after-show
 * stays plain. They also check that each effect's parts get colours of their own.
 */
#include "play/colors/palette.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "play/input/frame_feed.hpp"
#include "play/timeline/stage_plan.hpp"
#include "show/show_stages.hpp"
#include "support/frames.hpp"

namespace textshow::play {
namespace {

constexpr ColorDepth COLORED_DEPTHS[] = {ColorDepth::COLORS_8, ColorDepth::COLORS_256};

using testing::the_show;

// Throws for an unknown name, so a test naming a stage the plan lacks fails rather than reading
// some other stage.
const PlannedStage& stage_named(const StagePlan& plan, std::string_view name) {
  for (int s = 0; s < plan.count(); ++s) {
    if (plan.stage(s).name == name) {
      return plan.stage(s);
    }
  }
  throw std::invalid_argument("no stage " + std::string(name));
}

// A frame of the show, with its stage.
struct StageFrame {
  const Frame& frame;
  ColorRule stage;
};
StageFrame shown_frame(int index) {
  const StagePlan plan = StagePlan::of_show();
  return {the_show()[static_cast<std::size_t>(index)], plan.stage(plan.stage_of(index)).colors};
}
// A stage that starts at frame 100 and lasts 31 frames gives frame 100 + 15 = 115.
int middle_of(std::string_view name) {
  const StagePlan plan = StagePlan::of_show();
  const PlannedStage& stage = stage_named(plan, name);
  return stage.first_frame + (stage.frames / 2);
}
StageFrame middle_frame(std::string_view name) { return shown_frame(middle_of(name)); }

FrameColors colors_of(const StageFrame& shown, ColorDepth depth) {
  FrameColors colors{};
  color_frame(shown.frame, shown.stage, depth, colors);
  return colors;
}

// Cells run row by row, so row r starts at r * FRAME_WIDTH.
std::uint8_t at(const FrameColors& colors, int r, int c) {
  return colors[(static_cast<std::size_t>(r) * FRAME_WIDTH) + static_cast<std::size_t>(c)];
}

char char_at(const Frame& frame, int r, int c) { return frame.row(r)[static_cast<std::size_t>(c)]; }

// A stage keeps its colours wherever a plan puts it: here the show's stages
// in reverse order, each coloured as the stage of the show it is.
TEST(ColorFrame, ChoosesAStagesColoursByTheStageNotItsPlace) {
  // Place s of this plan holds the show's stage counted s from the end, while the frame is still
  // picked from the show by the stage's name.
  std::vector<Stage> reversed(SHOW_STAGES, SHOW_STAGES + SHOW_STAGE_COUNT);
  std::ranges::reverse(reversed);
  const StagePlan plan(reversed);
  for (int s = 0; s < SHOW_STAGE_COUNT; ++s) {
    const std::string& name = plan.stage(s).name;
    const StageFrame shown = middle_frame(name);
    for (const ColorDepth depth : COLORED_DEPTHS) {
      FrameColors colors{};
      color_frame(shown.frame, plan.stage(s).colors, depth, colors);
      // The colours must match those that the show's own plan gives the same frame.
      EXPECT_EQ(colors, colors_of(shown, depth)) << name << " in place " << s;
    }
  }
}

TEST(ColorFrame, KeepsEveryFrameOfTheShowWithinItsDepth) {
  const StagePlan plan = StagePlan::of_show();
  std::set<int> colors_8;
  // Each frame is coloured by the stage the show's plan puts it in, first in monochrome and then
  // at 8 colours.
  for (std::size_t index = 0; index < the_show().size(); ++index) {
    const ColorRule stage = plan.stage(plan.stage_of(static_cast<int>(index))).colors;
    FrameColors colors{};
    color_frame(the_show()[index], stage, ColorDepth::MONOCHROME, colors);
    for (const std::uint8_t color : colors) {
      ASSERT_EQ(color, PLAIN_COLOR) << "monochrome, frame " << index;
    }
    color_frame(the_show()[index], stage, ColorDepth::COLORS_8, colors);
    colors_8.insert(colors.begin(), colors.end());
  }
  // A std::set is ordered, so its last element is the greatest colour used at 8 colours.
  EXPECT_LE(*colors_8.rbegin(), 7);
  EXPECT_EQ(colors_8.count(0), 0U) << "black would vanish on a dark terminal";
}

TEST(ColorFrame, DrawsFurtherFramesPlain) {
  const Frame& frame = the_show().front();
  for (const ColorDepth depth : COLORED_DEPTHS) {
    const StagePlan plan = StagePlan::of_show();
    FrameColors colors{};
    // after_show() names the stage that follows the show's stages. Every cell must come out
    // PLAIN_COLOR at either depth.
    color_frame(frame, plan.stage(plan.after_show()).colors, depth, colors);
    EXPECT_EQ(std::set<int>(colors.begin(), colors.end()), std::set<int>{PLAIN_COLOR}) << "the after-show";
  }
}

TEST(ColorFrame, SetsTheMarqueesStripsApartFromItsLetters) {
  const StageFrame shown = middle_frame("marquee");
  // Rows 19 to 21 and 28 to 30 hold the strips, 22 to 27 the two text bands.
  ASSERT_EQ(char_at(shown.frame, 19, 2), ' ');
  ASSERT_NE(shown.frame.row(19).find('#'), std::string_view::npos);
  ASSERT_EQ(shown.frame.row(22).find('#'), std::string_view::npos);
  for (const ColorDepth depth : COLORED_DEPTHS) {
    const FrameColors colors = colors_of(shown, depth);
    // Takes one cell from each band, in rows 20, 23, 26 and 29, and expects four distinct colours.
    const std::set<int> regions = {at(colors, 20, 0), at(colors, 23, 0), at(colors, 26, 0), at(colors, 29, 0)};
    EXPECT_EQ(regions.size(), 4U) << "upper strip, upper text, lower text, lower strip";
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      // Checks every cell of row 20, blanks among them.
      EXPECT_EQ(at(colors, 20, c), at(colors, 20, 0)) << "a strip is one colour, its gaps included";
    }
  }
}

TEST(ColorFrame, ColoursTheTwistersFacesAndEdgesApart) {
  const StageFrame shown = middle_frame("twister");
  for (const ColorDepth depth : COLORED_DEPTHS) {
    const FrameColors colors = colors_of(shown, depth);
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      const std::string_view row = shown.frame.row(r);
      // Each twister row holds three '#': two outer edges and one between the faces, so the cells
      // just inside the edges belong to the faces.
      const std::size_t first = row.find('#');
      const std::size_t middle = row.find('#', first + 1);
      const std::size_t last = row.find('#', middle + 1);
      ASSERT_NE(last, std::string_view::npos) << "row " << r << " has three edges";
      const int edge = at(colors, r, static_cast<int>(first));
      const int left_face = at(colors, r, static_cast<int>(first) + 1);
      const int right_face = at(colors, r, static_cast<int>(middle) + 1);
      EXPECT_EQ(at(colors, r, static_cast<int>(middle)), edge) << "row " << r;
      EXPECT_EQ(at(colors, r, static_cast<int>(last)), edge) << "row " << r;
      EXPECT_EQ(at(colors, r, static_cast<int>(middle) - 1), left_face) << "row " << r;
      EXPECT_EQ(at(colors, r, static_cast<int>(last) - 1), right_face) << "row " << r;
      // The edges, the left face and the right face must be three different colours.
      EXPECT_EQ((std::set<int>{edge, left_face, right_face}).size(), 3U) << "row " << r;
    }
  }
}

TEST(ColorFrame, GivesEachPlasmaLevelItsOwnColour) {
  const StageFrame shown = middle_frame("plasma");
  // Only 256 colours are checked here.
  const FrameColors colors = colors_of(shown, ColorDepth::COLORS_256);
  std::map<char, std::set<int>> by_character;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      by_character[char_at(shown.frame, r, c)].insert(at(colors, r, c));
    }
  }
  std::set<int> levels;
  for (const char level : std::string_view(" ',XC#A")) {
    // operator[] makes an empty set for a level missing from the frame, so a missing level fails
    // here too.
    ASSERT_EQ(by_character[level].size(), 1U) << "'" << level << "' is one colour";
    levels.insert(*by_character[level].begin());
  }
  EXPECT_EQ(levels.size(), 7U);
}

TEST(ColorFrame, ColoursTheTunnelInRingsAroundItsCentre) {
  const StageFrame shown = middle_frame("tunnel");
  for (const ColorDepth depth : COLORED_DEPTHS) {
    const FrameColors colors = colors_of(shown, depth);
    // Column 50 and row 25, counted from 1, are the centre: the cell
    // (48 - r, 98 - c) lies as far from it as (r, c).
    for (int r = 0; r <= 48; ++r) {
      for (int c = 0; c <= 98; ++c) {
        // The colours must be point-symmetric about the centre.
        ASSERT_EQ(at(colors, r, c), at(colors, 48 - r, 98 - c)) << "row " << r << ", column " << c;
      }
    }
    std::set<int> along_the_centre_row;
    // Runs from the centre column to the right edge along row 24, the centre row counted from 0.
    for (int c = 49; c < FRAME_WIDTH; ++c) {
      along_the_centre_row.insert(at(colors, 24, c));
    }
    EXPECT_GE(along_the_centre_row.size(), 4U) << "rings from the centre to the edge";
    // Compares the colours with the tunnel's next frame, whose characters have moved on.
    const FrameColors next = colors_of(shown_frame(middle_of("tunnel") + 1), depth);
    EXPECT_EQ(next, colors) << "the rings stay where they are while the checkerboard streams";
  }
}

TEST(ColorFrame, RunsTheStripesAndTheLoadingBarThroughAGradient) {
  const StageFrame stripes = middle_frame("stripes");
  const StageFrame loading = middle_frame("tunnel loading");
  for (const ColorDepth depth : COLORED_DEPTHS) {
    const FrameColors stripe_colors = colors_of(stripes, depth);
    const FrameColors bar_colors = colors_of(loading, depth);
    std::set<int> down_the_stripes;
    std::set<int> along_the_bar;
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      // Column 0 must pass through at least five colours down every row, and row 23 of the loading
      // bar at least three across.
      down_the_stripes.insert(at(stripe_colors, r, 0));
    }
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      along_the_bar.insert(at(bar_colors, 23, c));
    }
    EXPECT_GE(down_the_stripes.size(), 5U);
    EXPECT_GE(along_the_bar.size(), 3U);
  }
}

}  // namespace
}  // namespace textshow::play
