/*
 * Plays the marquee once for the whole fixture and checks its frames: two bar strips of three
 * rows, starting at rows 20 and 29, that slide one column a frame in opposite directions and
 * repeat every MARQUEE_BAR_PERIOD frames. Between them, rows 23 to 28 hold the text band of the
 * current page, and rows 1 to 19 and 32 to 50 stay blank. Further checks cover the effect's
 * counters being back at zero after play and play_show opening with the marquee and then the
 * stripes.
 */
#include "effects/marquee/marquee_effect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "effects/marquee/text_band.hpp"
#include "effects/stripes/stripe_effect.hpp"
#include "show/show.hpp"
#include "support/capture.hpp"
#include "support/show_stream.hpp"

namespace textshow {
namespace {

using testing::Capture;
using testing::frame_of;
using testing::row_of;

// Each strip covers its first row and the two below it: rows 20 to 22 and 29 to 31.
constexpr int UPPER_BAR = 20;  // first row of the upper strip
constexpr int LOWER_BAR = 29;  // first row of the lower strip
// The marquee's whole byte count, used to find where the stripes begin in the full show.
constexpr int MARQUEE_BYTES = MARQUEE_FRAMES * FRAME_BYTES;

std::string play_marquee() {
  Capture capture;
  MarqueeEffect{}.play(capture.console());
  return capture.bytes();
}

// Rows `first` to `first + count - 1` of a frame, line ends included.
std::string_view rows_of(std::string_view frame, int first, int count) {
  // Rows are numbered from 1, so first 23 with count 6 takes 6 rows starting at byte 22 ×
  // ROW_BYTES.
  return frame.substr(static_cast<std::size_t>(first - 1) * ROW_BYTES,
                      static_cast<std::size_t>(count) * ROW_BYTES);
}

class MarqueePlayed : public ::testing::Test {
 protected:
  // The marquee is played once for every test of the fixture; the tests only read the string,
  // which is freed when the suite ends.
  static void SetUpTestSuite() { show = new std::string(play_marquee()); }
  static void TearDownTestSuite() { delete show; }
  static std::string_view frame(int f) { return frame_of(*show, f); }
  static std::string* show;
};

std::string* MarqueePlayed::show = nullptr;

struct BarCase {
  int frame;
  int row;
  std::string begins_with;
  std::string ends_with;
};

TEST_F(MarqueePlayed, BarRowsStartWhereTheirPhaseSays) {
  const BarCase cases[] = {
      {0, UPPER_BAR, "  ####    ", "##    ##"},
      {0, LOWER_BAR, "   ####    ", "###    #"},
      {1, UPPER_BAR, " ####    ", "#    ###"},
      {1, LOWER_BAR, "    ####    ", "####    "},
      {2, UPPER_BAR, "####    ", "    ####"},
      {2, LOWER_BAR, "#    ####", " ####   "},
      {70, UPPER_BAR, "    ####", "####    "},
      {70, LOWER_BAR, " ####    ", "#    ###"},
  };
  for (const auto& c : cases) {
    const std::string_view row = row_of(frame(c.frame), c.row);
    EXPECT_TRUE(row.starts_with(c.begins_with) && row.ends_with(c.ends_with))
        << "frame " << c.frame << ", row " << c.row << ": " << row;
  }
}

TEST_F(MarqueePlayed, TheThreeRowsOfAStripAreAlike) {
  for (int f = 0; f < MARQUEE_FRAMES; ++f) {
    for (const int first : {UPPER_BAR, LOWER_BAR}) {
      // All three rows of each strip must be identical in every frame.
      EXPECT_EQ(row_of(frame(f), first + 1), row_of(frame(f), first)) << "frame " << f;
      EXPECT_EQ(row_of(frame(f), first + 2), row_of(frame(f), first)) << "frame " << f;
    }
  }
}

TEST_F(MarqueePlayed, TheUpperStripMovesLeftAndTheLowerRightOneColumnAFrame) {
  for (int f = 0; f + 1 < MARQUEE_FRAMES; ++f) {
    const std::string_view upper = row_of(frame(f), UPPER_BAR);
    const std::string_view lower = row_of(frame(f), LOWER_BAR);
    // The next frame's columns 1 to 99 of the upper strip equal this frame's columns 2 to 100, so
    // it moved left; the lower strip is compared the other way round. The column that scrolls in
    // is not checked here.
    EXPECT_EQ(row_of(frame(f + 1), UPPER_BAR).substr(0, FRAME_WIDTH - 1), upper.substr(1))
        << "frame " << f;
    EXPECT_EQ(row_of(frame(f + 1), LOWER_BAR).substr(1), lower.substr(0, FRAME_WIDTH - 1))
        << "frame " << f;
  }
}

TEST_F(MarqueePlayed, BarsRepeatEveryEightFramesAcrossPageChanges) {
  // The comparison runs across the frames where the page turns, so turning the page must not
  // disturb the bars.
  for (int f = 0; f + MARQUEE_BAR_PERIOD < MARQUEE_FRAMES; ++f) {
    for (const int row : {UPPER_BAR, LOWER_BAR}) {
      EXPECT_EQ(row_of(frame(f), row), row_of(frame(f + MARQUEE_BAR_PERIOD), row))
          << "frame " << f << ", row " << row;
    }
  }
}

TEST_F(MarqueePlayed, MarginsAreBlankInEveryFrame) {
  const std::string blank(FRAME_WIDTH, ' ');
  for (int f = 0; f < MARQUEE_FRAMES; ++f) {
    for (const int first : {1, 32}) {
      for (int r = first; r < first + 19; ++r) {
        ASSERT_EQ(row_of(frame(f), r), blank) << "frame " << f << ", row " << r;
      }
    }
  }
}

// Page p shows texts 2p - 1 and 2p.
TEST_F(MarqueePlayed, EachPageShowsItsTwoTexts) {
  for (int f = 0; f < MARQUEE_FRAMES; ++f) {
    // Frames 0 to PAGE_FRAMES − 1 belong to page 1, the next PAGE_FRAMES to page 2, and so on.
    const int page = f / PAGE_FRAMES + 1;
    Capture expected;
    // Drawing both text bands into a fresh capture gives the exact bytes that rows 23 to 28 must
    // hold.
    draw_text_band(expected.console(), 2 * page - 1);
    draw_text_band(expected.console(), 2 * page);
    EXPECT_TRUE(rows_of(frame(f), 23, 6) == expected.bytes()) << "frame " << f;
  }
}

TEST_F(MarqueePlayed, TextChangesOnlyWhenThePageTurns) {
  for (int f = 1; f < MARQUEE_FRAMES; ++f) {
    // The band must differ from the previous frame exactly at frames that are multiples of
    // PAGE_FRAMES, so consecutive pages need different texts and no frame within a page may change
    // it.
    const bool page_starts = f % PAGE_FRAMES == 0;
    EXPECT_EQ(rows_of(frame(f), 23, 6) != rows_of(frame(f - 1), 23, 6), page_starts)
        << "frame " << f;
  }
}

TEST_F(MarqueePlayed, DrawsOnlyStripsAndStrokes) {
  // Stepping by ROW_BYTES from byte 0 visits every row, as each marquee frame is whole rows;
  // taking FRAME_WIDTH bytes leaves out the CR LF.
  for (std::size_t at = 0; at < show->size(); at += ROW_BYTES) {
    const std::string_view row = std::string_view(*show).substr(at, FRAME_WIDTH);
    ASSERT_EQ(row.find_first_not_of(" #|_"), std::string_view::npos) << "at byte " << at;
  }
}

TEST(MarqueeEffect, EndsWithAllItsStateAtZero) {
  Capture capture;
  MarqueeEffect marquee;
  marquee.play(capture.console());
  EXPECT_EQ(marquee.page_counter, 0);
  EXPECT_EQ(marquee.page_frames_left, 0);
  EXPECT_EQ(marquee.bar_phase, 0);
}

TEST(MarqueeEffect, OpensTheShowAndTheStripesFollowDirectly) {
  Capture stripes;
  StripeEffect{}.play(stripes.console());
  Capture whole;
  // play_show is given a zero-initialised WorkArea.
  WorkArea work{};
  play_show(whole.console(), work);
  const std::string bytes = whole.bytes();
  const std::string_view show = bytes;
  EXPECT_TRUE(testing::same_stream(show.substr(0, MARQUEE_BYTES), play_marquee()))
      << "the marquee does not open";
  // The stripes' bytes must start directly at MARQUEE_BYTES in the full show, with nothing between
  // the two stages.
  EXPECT_TRUE(testing::same_stream(show.substr(MARQUEE_BYTES, stripes.bytes().size()), stripes.bytes(),
                                   MARQUEE_BYTES))
      << "the stripes do not follow the marquee";
}

}  // namespace
}  // namespace textshow
