/*
 * Checks that split_frames and FrameSplitter cut a textshow stream into frames of FRAME_HEIGHT
 * rows of FRAME_WIDTH characters without losing bytes. The whole show is played into memory,
 * split, and rejoined to compare byte for byte. Made-up streams then test line ends, feeding in
 * pieces, truncation, unprintable bytes, a byte 0 between shows, and rows that are too wide.
 * FrameSplitter is driven in a fixed order: feed returns how many bytes it took, has_frame says a
 * frame is complete, take_frame frees it to take more, and finish ends the stream.
 */
#include "play/input/frame_splitter.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "play/input/frame_feed.hpp"
#include "play/input/show_frames.hpp"
#include "play/timeline/stage_plan.hpp"
#include "show/show.hpp"
#include "support/numbered_frames.hpp"

namespace textshow::play {
namespace {

using testing::numbered_row;
using testing::stream_numbered_by_row;

// The stream that the frames came from: CR LF after each row, LF alone after
// rows 1 to 49 of a tunnel frame.
std::string rejoined(const std::vector<Frame>& frames, const StagePlan& plan) {
  std::string stream;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // stage_of maps the frame index to its stage, so every frame of the tunnel stage is rebuilt
    // with bare LF line ends.
    const bool tunnel = plan.stage(plan.stage_of(static_cast<int>(f))).name == "tunnel";
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      stream += frames[f].row(r);
      // The last row of every frame ends in CR LF, tunnel or not, so the frame boundary is still
      // marked by CR LF.
      stream += tunnel && r < FRAME_HEIGHT - 1 ? "\n" : "\r\n";
    }
  }
  return stream;
}

// Passed as the console's delay_unit so the show plays with no waiting between frames.
void no_wait() {}

// The show's whole output, as textshow writes it.
std::string show_stream() {
  char* data = nullptr;
  std::size_t size = 0;
  // open_memstream collects everything written to out in a growing buffer; data and size are only
  // final after fclose, and the buffer must be released with free.
  std::FILE* out = open_memstream(&data, &size);
  const auto work = std::make_unique<WorkArea>();
  const Console console{.out = out, .speed_setting = 0, .delay_unit = no_wait};
  play_show(console, *work);
  finish_show(console);
  std::fclose(out);
  std::string stream(data, size);
  std::free(data);
  return stream;
}

TEST(FrameSplitter, FindsEveryFrameOfTheShowAndLosesNoByte) {
  const StagePlan plan = StagePlan::of_show();
  const std::string stream = show_stream();
  const std::vector<Frame> frames = split_frames(stream);
  // The stream must hold as many frames as the plan lists, no more and no fewer.
  EXPECT_EQ(static_cast<int>(frames.size()), plan.listed_frames());
  EXPECT_EQ(rejoined(frames, plan) + '\0', stream) << "bytes the frames do not account for";
  // The frames produced in process must equal those recovered from the written stream.
  EXPECT_EQ(show_frames(), frames) << "the frames played in process differ from the stream";
}

TEST(FrameSplitter, KeepsEveryRowWhateverTheLineEnd) {
  for (const std::string_view line_end : {"\r\n", "\n"}) {
    const std::vector<Frame> frames = split_frames(stream_numbered_by_row(3, line_end));
    ASSERT_EQ(frames.size(), 3U) << "line end size " << line_end.size();
    for (int f = 0; f < 3; ++f) {
      for (int r = 0; r < FRAME_HEIGHT; ++r) {
        ASSERT_EQ(frames[static_cast<std::size_t>(f)].row(r), numbered_row(f, r))
            << "frame " << f << " row " << r << ", line end size " << line_end.size();
      }
    }
  }
}

TEST(FrameSplitter, GivesTheSameFramesHoweverTheStreamIsCut) {
  const std::string stream = stream_numbered_by_row(2, "\r\n");
  const std::vector<Frame> whole = split_frames(stream);
  // Size 1 splits every CR LF pair. Sizes 5099 and 5101 fall either side of the 5100 bytes that
  // one frame takes in the truncation cases. Size 20000 is larger than the whole stream.
  for (const std::size_t piece : {1U, 2U, 101U, 5099U, 5101U, 20000U}) {
    FrameSplitter splitter;
    std::vector<Frame> frames;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      // feed may take only part of a piece when a frame completes within it, so the rest of the
      // piece is fed again once that frame is taken.
      for (std::string_view rest = std::string_view(stream).substr(at, piece); !rest.empty();) {
        rest.remove_prefix(splitter.feed(rest));
        if (splitter.has_frame()) {
          frames.push_back(splitter.take_frame());
        }
      }
    }
    // The stream ends exactly on a frame boundary, so finish must not produce a partial frame.
    splitter.finish();
    EXPECT_FALSE(splitter.has_frame()) << "pieces of " << piece;
    EXPECT_EQ(frames, whole) << "pieces of " << piece;
  }
}

// It holds one frame at most: it stops at the byte that completes a frame
// and takes nothing more until that frame is taken.
TEST(FrameSplitter, StopsAtTheEndOfEachFrame) {
  const std::string stream = stream_numbered_by_row(3, "\r\n");
  // All three frames have rows of the same length, so one third of the stream is one frame.
  const std::size_t frame_size = stream.size() / 3;
  FrameSplitter splitter;
  EXPECT_EQ(splitter.feed(stream), frame_size);
  ASSERT_TRUE(splitter.has_frame());
  // While a complete frame is held, feed takes zero bytes, so a caller that keeps feeding without
  // taking makes no progress.
  EXPECT_EQ(splitter.feed(std::string_view(stream).substr(frame_size)), 0U) << "a frame waits to be taken";
  EXPECT_EQ(splitter.take_frame().row(FRAME_HEIGHT - 1), numbered_row(0, FRAME_HEIGHT - 1));
  EXPECT_FALSE(splitter.has_frame());
  EXPECT_EQ(splitter.feed(std::string_view(stream).substr(frame_size)), frame_size);
  EXPECT_EQ(splitter.take_frame().row(0), numbered_row(1, 0));
}

TEST(FrameSplitter, PlaysWhatATruncatedStreamHas) {
  const std::string stream = stream_numbered_by_row(2, "\r\n");
  struct Case {
    std::size_t kept;
    std::size_t frames;
    int rows_of_last;
  };
  // A partial frame at the end is still returned, and rows it never reached are all spaces. For
  // example, 5100 + 714 bytes is one whole frame plus seven 102-byte rows, so there are 2 frames,
  // and the second has rows 0 to 6 with the rest blank.
  const Case cases[] = {
      {0, 0, 0},                         // nothing at all
      {3, 1, 1},                         // the first row's text, without its line end
      {5100 - 1, 1, FRAME_HEIGHT},       // cut between CR and LF of the last row
      {5100, 1, FRAME_HEIGHT},           // exactly one frame
      {5100 + 102 * 7, 2, 7},            // seven rows of the second
  };
  for (const Case& c : cases) {
    const std::vector<Frame> frames = split_frames(std::string_view(stream).substr(0, c.kept));
    ASSERT_EQ(frames.size(), c.frames) << "first " << c.kept << " bytes";
    if (c.frames == 0) {
      continue;
    }
    const Frame& last = frames.back();
    // f is the index of the last frame, used to rebuild its expected numbered rows.
    const int f = static_cast<int>(c.frames) - 1;
    for (int r = 0; r < c.rows_of_last; ++r) {
      EXPECT_EQ(last.row(r), numbered_row(f, r)) << "first " << c.kept << " bytes, row " << r;
    }
    for (int r = c.rows_of_last; r < FRAME_HEIGHT; ++r) {
      EXPECT_EQ(last.row(r), std::string(FRAME_WIDTH, ' ')) << "first " << c.kept << " bytes, row " << r;
    }
  }
}

TEST(FrameSplitter, ShowsEveryRowAsPrintableCharacters) {
  struct Case {
    std::string_view row;
    std::string_view shown;
  };
  // Each byte outside printable ASCII becomes one '?', including a lone CR, a tab, an escape and a
  // byte 0 within a row. The row therefore keeps its column count.
  const Case cases[] = {
      {R"(plain "text" \ ~)", R"(plain "text" \ ~)"},
      {"a\rb", "a?b"},         // a CR that ends no row
      {"a\r\rb", "a??b"},
      {"tab\there", "tab?here"},
      {"\x1b[H", "?[H"},
      {"\x7f\xc3\xa9", "???"},
      {std::string_view("h\0i", 3), "h?i"},  // a byte 0 inside a row keeps its column
      {std::string_view("a\0\0", 3), "a??"},
      {std::string_view("a\r\0", 3), "a??"},
  };
  for (const Case& c : cases) {
    std::string frame_text(c.row);
    frame_text += "\r\n";
    // The row is followed by FRAME_HEIGHT - 1 bare LFs, which gives exactly one frame whose other
    // rows are empty.
    for (int r = 1; r < FRAME_HEIGHT; ++r) {
      frame_text += "\n";
    }
    const std::vector<Frame> frames = split_frames(frame_text);
    ASSERT_EQ(frames.size(), 1U) << ::testing::PrintToString(std::string(c.row));
    std::string expected(c.shown);
    // A short row is padded with spaces up to FRAME_WIDTH.
    expected.resize(FRAME_WIDTH, ' ');
    EXPECT_EQ(frames[0].row(0), expected) << ::testing::PrintToString(std::string(c.row));
  }
}

// textshow ends its show with a byte 0; a stream of shows one after another
// has one between each show and the next.
TEST(FrameSplitter, DropsAByte0BetweenFrames) {
  const std::string frame = stream_numbered_by_row(1, "\r\n");
  struct Case {
    std::string stream;
    std::size_t frames;
  };
  // A byte 0 is dropped at the end of the stream, between two shows, and before the first frame.
  const Case cases[] = {
      {frame + '\0', 1},
      {frame + '\0' + frame + '\0', 2},
      {'\0' + frame, 1},
  };
  for (const Case& c : cases) {
    const std::vector<Frame> frames = split_frames(c.stream);
    ASSERT_EQ(frames.size(), c.frames) << c.stream.size() << " bytes";
    for (const Frame& f : frames) {
      EXPECT_EQ(f.row(0), numbered_row(0, 0));
    }
  }
}

TEST(FrameSplitter, CutsRowsWiderThanAFrame) {
  // Each row is 30 characters wider than a frame. The extra characters must be dropped rather than
  // spill into the next row or frame.
  const std::string wide(FRAME_WIDTH + 30, '#');
  std::string stream;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    stream += wide + "\r\n";
  }
  const std::vector<Frame> frames = split_frames(stream);
  ASSERT_EQ(frames.size(), 1U);
  // The last row still holds exactly FRAME_WIDTH '#', which shows that no row was shifted by
  // earlier overflow.
  EXPECT_EQ(frames[0].row(FRAME_HEIGHT - 1), std::string(FRAME_WIDTH, '#'));
}

}  // namespace
}  // namespace textshow::play
