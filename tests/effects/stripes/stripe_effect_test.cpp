/*
 * Plays the stripe effect and checks its rows. In the listed cases, row r begins with some lead
 * blanks and then alternates runs of r ink marks and r gaps. Row 50 stays a single run of 50
 * marks, only '#' and spaces are drawn, and the frames repeat every STRIPE_PHASE_PERIOD frames
 * while sliding in between.
 */
#include "effects/stripes/stripe_effect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/capture.hpp"

namespace textshow {
namespace {

using testing::Capture;
using testing::repeat;
using testing::frame_of;
using testing::row_of;

std::string play_stripes() {
  Capture capture;
  StripeEffect{}.play(capture.console());
  return capture.bytes();
}

struct RowCase {
  int frame;
  int row;
  std::string begins_with;
};

TEST(StripeEffect, RowsBeginWithTheirLeadBlanksThenARunOfInk) {
  const std::string show = play_stripes();
  // Row 10's lead drops from 9 blanks in frame 0 to 8 in frame 1, so the rows slide left; row 1
  // looks the same in frames 0 and 7.
  const RowCase cases[] = {
      {0, 1, repeat("# ", 50)},
      {7, 1, repeat("# ", 50)},
      {0, 2, repeat("##  ", 25)},
      {0, 5, "   #####     #####"},
      {0, 10, std::string(9, ' ') + std::string(10, '#') + std::string(10, ' ') + "#"},
      {0, 50, std::string(3, ' ') + std::string(50, '#') + std::string(47, ' ')},
      {1, 10, std::string(8, ' ') + std::string(10, '#') + std::string(10, ' ') + "#"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(row_of(frame_of(show, c.frame), c.row).starts_with(c.begins_with))
        << "frame " << c.frame << ", row " << c.row << ": "
        << row_of(frame_of(show, c.frame), c.row);
  }
}

TEST(StripeEffect, DrawsOnlyInkAndGaps) {
  const std::string show = play_stripes();
  for (std::size_t at = 0; at < show.size(); at += ROW_BYTES) {
    const std::string_view row = std::string_view(show).substr(at, FRAME_WIDTH);
    ASSERT_EQ(row.find_first_not_of("# "), std::string_view::npos) << "at byte " << at;
  }
}

TEST(StripeEffect, RowFiftyIsAlwaysOneRunOfFifty) {
  const std::string show = play_stripes();
  for (int f = 0; f < STRIPE_FRAMES; ++f) {
    const std::string_view row = row_of(frame_of(show, f), 50);
    // The lead is the column of the first mark; the row must then be 50 marks and 50 − lead
    // spaces, totalling 100. In frame 0 that is 3 + 50 + 47.
    const std::size_t lead = row.find('#');
    EXPECT_EQ(row.substr(lead), std::string(50, '#') + std::string(50 - lead, ' '))
        << "frame " << f;
  }
}

TEST(StripeEffect, RepeatsEveryTwentyFrames) {
  const std::string show = play_stripes();
  for (int f = 0; f + STRIPE_PHASE_PERIOD < STRIPE_FRAMES; ++f) {
    EXPECT_TRUE(frame_of(show, f) == frame_of(show, f + STRIPE_PHASE_PERIOD)) << "frame " << f;
  }
  // A repeat alone would also pass for a still picture, so frames 0 and 1 must differ.
  EXPECT_FALSE(frame_of(show, 0) == frame_of(show, 1)) << "the rows must slide";
}

}  // namespace
}  // namespace textshow
