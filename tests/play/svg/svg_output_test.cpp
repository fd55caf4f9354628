#include "play/svg/svg_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "effects/marquee/marquee_colors.hpp"
#include "effects/plasma/plasma_colors.hpp"
#include "play/colors/xterm_colors.hpp"
#include "play/input/show_frames.hpp"
#include "play/svg/short_id.hpp"
#include "play/svg/svg_geometry.hpp"
#include "play/timeline/stage_plan.hpp"
#include "play/svg/svg_reading.hpp"
#include "support/frames.hpp"

namespace textshow::play {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using testing::characters_of;
using testing::frame_of;
using testing::read_svg;
using testing::ReadSvg;

constexpr Duration FRAME_TIME = milliseconds(40);

struct TimedFrame {
  Frame frame;
  ColorRule colors = color_marquee_row;
  Duration at{};
};

std::string svg_of(const std::vector<TimedFrame>& frames, ColorDepth depth, Duration end,
                   SvgPageSharing sharing = SvgPageSharing::MAY_SHARE_A_PAGE) {
  std::ostringstream out;
  SvgOutput svg(out, sharing);
  for (const TimedFrame& timed : frames) {
    svg.add(ColoredFrame(timed.frame, timed.colors, depth), timed.at);
  }
  svg.finish(end);
  return out.str();
}

// Frames one after another, each FRAME_TIME long, from `start` on.
std::vector<TimedFrame> in_turn(const std::vector<Frame>& frames, Duration start = {}) {
  std::vector<TimedFrame> timed;
  timed.reserve(frames.size());
  for (const Frame& frame : frames) {
    timed.push_back({frame, color_marquee_row, start + (FRAME_TIME * static_cast<int>(timed.size()))});
  }
  return timed;
}

// Every frame shows, in its colours, from when it is due until the next.
void expect_frames_shown(const ReadSvg& svg, const std::vector<TimedFrame>& frames, ColorDepth depth, Duration end) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Duration next = i + 1 < frames.size() ? frames[i + 1].at : end;
    const auto& picture = svg.picture_at((frames[i].at + next) / 2);
    ASSERT_EQ(characters_of(picture), frames[i].frame) << "frame " << i;
    const ColoredFrame colored(frames[i].frame, frames[i].colors, depth);
    for (std::size_t cell = 0; cell < picture.size(); ++cell) {
      const int r = static_cast<int>(cell / FRAME_WIDTH);
      const int c = static_cast<int>(cell % FRAME_WIDTH);
      if (picture[cell].character != ' ') {
        ASSERT_EQ(picture[cell].color, xterm_rgb(colored.color(r, c))) << "frame " << i << " cell " << cell;
      }
    }
  }
}

// The whole show, paced as it plays, in each depth: every frame comes back,
// each distinct picture and each distinct row of characters is drawn once,
// and the SVG is far smaller than the frames.
struct WholeShowCase {
  const char* name;
  ColorDepth depth;
  std::size_t most_bytes;
};

class WholeShowTest : public ::testing::TestWithParam<WholeShowCase> {};

TEST_P(WholeShowTest, ShowsEveryFrameInItsTimeWithEachPictureAndRowDrawnOnce) {
  const ColorDepth depth = GetParam().depth;
  const StagePlan plan = StagePlan::of_show();
  std::vector<TimedFrame> frames;
  std::set<std::string> pictures;
  std::set<std::string> rows;
  Duration at{};
  for (const Frame& frame : show_frames()) {
    const PlannedStage& stage = plan.stage(plan.stage_of(static_cast<int>(frames.size())));
    frames.push_back({frame, stage.colors, at});
    at += frame_duration(DEFAULT_FPS, stage.delay_multiplier);
    const ColoredFrame colored(frame, stage.colors, depth);
    std::string picture;
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      std::string row(frame.row(r));
      if (frame.row(r).find_first_not_of(' ') != std::string_view::npos) {
        rows.insert(row);
      }
      for (int c = 0; c < FRAME_WIDTH; ++c) {
        row += frame.row(r)[static_cast<std::size_t>(c)] == ' ' ? '\0' : static_cast<char>(colored.color(r, c));
      }
      picture += row;
    }
    pictures.insert(picture);
  }
  const std::string bytes = svg_of(frames, depth, at);
  const ReadSvg svg = read_svg(bytes);
  EXPECT_EQ(svg.width, SVG_WIDTH);
  EXPECT_EQ(svg.height, SVG_HEIGHT);
  expect_frames_shown(svg, frames, depth, at);
  EXPECT_EQ(svg.pictures.size(), pictures.size());
  EXPECT_EQ(svg.text_elements, static_cast<int>(rows.size()));
  EXPECT_LE(bytes.size(), GetParam().most_bytes);
}

INSTANTIATE_TEST_SUITE_P(Depths, WholeShowTest,
                         ::testing::Values(WholeShowCase{"Monochrome", ColorDepth::MONOCHROME, 400'000},
                                           WholeShowCase{"Colors8", ColorDepth::COLORS_8, 887'000},
                                           WholeShowCase{"Colors256", ColorDepth::COLORS_256, 887'000}),
                         [](const ::testing::TestParamInfo<WholeShowCase>& info) { return info.param.name; });

TEST(SvgOutputTest, CharactersThatXmlTreatsApartComeBackAsGiven) {
  const std::vector<TimedFrame> frames = in_turn({frame_of({{0, "<a & b> \"c\" 'd' ]]>"}, {49, "&amp;&lt;"}})});
  const ReadSvg svg = read_svg(svg_of(frames, ColorDepth::COLORS_256, FRAME_TIME));
  expect_frames_shown(svg, frames, ColorDepth::COLORS_256, FRAME_TIME);
}

TEST(SvgOutputTest, OnePictureThroughoutIsStillAndABlankOneDrawsNothing) {
  for (const Frame& frame : {frame_of({{10, "   still   "}}), Frame()}) {
    const std::vector<TimedFrame> frames = in_turn({frame, frame, frame});
    const std::string bytes = svg_of(frames, ColorDepth::MONOCHROME, FRAME_TIME * 3);
    const ReadSvg svg = read_svg(bytes);
    expect_frames_shown(svg, frames, ColorDepth::MONOCHROME, FRAME_TIME * 3);
    EXPECT_EQ(svg.pictures.size(), 1U);
    EXPECT_EQ(bytes.find("animation"), std::string::npos);
  }
}

TEST(SvgOutputTest, PicturesThatComeBackAreNamedAgainNotDrawnAgain) {
  const Frame a = frame_of({{0, "row one"}, {1, "row two"}});
  const Frame b = frame_of({{0, "row two"}, {1, "row one"}, {2, "row two"}});
  const std::vector<TimedFrame> frames = in_turn({a, b, a, b, b, a});
  const ReadSvg svg = read_svg(svg_of(frames, ColorDepth::MONOCHROME, FRAME_TIME * 6));
  expect_frames_shown(svg, frames, ColorDepth::MONOCHROME, FRAME_TIME * 6);
  EXPECT_EQ(svg.pictures.size(), 2U);
  EXPECT_EQ(svg.text_elements, 2);
  EXPECT_EQ(svg.use_elements, 3);
}

// Every rule of the style sheet applies under the root's id alone, the
// animation is named for this SVG, and under reduced motion the picture on
// screen longest stays.
TEST(SvgOutputTest, KeepsItsStyleUnderItsRootAndStillsThePictureShownLongest) {
  const Frame a = frame_of({{0, "a"}});
  const Frame b = frame_of({{0, "b  b"}});
  const std::vector<TimedFrame> frames = in_turn({frame_of({{0, "c"}}), a, b, a});
  const Duration end = FRAME_TIME * 5;
  const ReadSvg svg = read_svg(svg_of(frames, ColorDepth::COLORS_256, end));
  expect_frames_shown(svg, frames, ColorDepth::COLORS_256, end);
  EXPECT_EQ(svg.role, "img");
  EXPECT_FALSE(svg.title.empty());
  EXPECT_FALSE(svg.description.empty());
  const std::string own = "#" + svg.root_id;
  // The rules with the keyframes taken out and the reduced motion rule
  // taken out of its @media.
  std::string rules = svg.style;
  const std::size_t keyframes = rules.find("@keyframes " + svg.strip_class + "{");
  ASSERT_NE(keyframes, std::string::npos);
  rules.erase(keyframes, rules.find("}}", keyframes) + 2 - keyframes);
  const std::string reduced = "@media (prefers-reduced-motion:reduce){";
  const std::size_t media = rules.find(reduced);
  ASSERT_NE(media, std::string::npos);
  rules.erase(media, reduced.size());
  rules.pop_back();
  for (std::size_t at = 0; at < rules.size(); at = rules.find('}', at) + 1) {
    ASSERT_EQ(rules.compare(at, own.size(), own), 0) << rules.substr(at);
  }
  // a shows for three frames in all, the others for one each.
  EXPECT_EQ(characters_of(svg.pictures.at(static_cast<std::size_t>(svg.still_picture))), a);
}

// Two SVGs of different frames share no root, no animation, and no row id
// that draws something else in each.
TEST(SvgOutputTest, NamesOnlyTheSameDrawingAlikeInTwoSvgs) {
  const Frame a = frame_of({{0, "same row"}, {1, "a"}});
  const Frame b = frame_of({{0, "same row"}, {1, "b"}});
  const std::string first = svg_of(in_turn({a, b}), ColorDepth::COLORS_256, FRAME_TIME * 2);
  const std::string second = svg_of(in_turn({b, a, b}), ColorDepth::COLORS_256, FRAME_TIME * 3);
  const ReadSvg one = read_svg(first);
  const ReadSvg two = read_svg(second);
  EXPECT_NE(one.root_id, two.root_id);
  EXPECT_NE(one.strip_class, two.strip_class);
  // Each row, as written, by its id.
  const auto elements = [](const std::string& bytes) {
    std::map<std::string, std::string> found;
    constexpr std::string_view ROW = "<text id=\"";
    for (std::size_t at = bytes.find(ROW); at != std::string::npos; at = bytes.find(ROW, at + 1)) {
      const std::size_t id_end = bytes.find('"', at + ROW.size());
      found[bytes.substr(at + ROW.size(), id_end - at - ROW.size())] = bytes.substr(at, bytes.find("</text>", at) - at);
    }
    return found;
  };
  const auto in_one = elements(first);
  int shared = 0;
  for (const auto& [id, element] : elements(second)) {
    if (const auto same = in_one.find(id); same != in_one.end()) {
      EXPECT_EQ(same->second, element) << id;
      ++shared;
    }
  }
  EXPECT_GE(shared, 1) << "the rows both draw alike are named alike";
}

// Frames 40 ms apart after hours of the same picture still show each in
// its own time.
TEST(SvgOutputTest, ShortFramesAfterHoursShowInTheirTime) {
  std::vector<TimedFrame> frames = in_turn({frame_of({{0, "first"}})});
  const std::vector<TimedFrame> late =
      in_turn({frame_of({{0, "a"}}), frame_of({{0, "b"}}), frame_of({{0, "c"}})}, hours(5));
  frames.insert(frames.end(), late.begin(), late.end());
  const Duration end = hours(5) + (FRAME_TIME * 3);
  expect_frames_shown(read_svg(svg_of(frames, ColorDepth::MONOCHROME, end)), frames, ColorDepth::MONOCHROME, end);
}

// Past the rows it keeps, the SVG forgets them and draws a row that comes
// back anew: still every frame as given.
TEST(SvgOutputTest, MoreDistinctRowsThanKeptStillShowEveryFrame) {
  std::vector<Frame> frames;
  for (int row = 0; row < MAX_KEPT_ROWS + (2 * FRAME_HEIGHT); row += FRAME_HEIGHT) {
    Frame frame;
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      frame.set_row(r, "row " + std::to_string(row + r));
    }
    frames.push_back(frame);
  }
  frames.push_back(frames.front());
  const std::vector<TimedFrame> timed = in_turn(frames);
  const Duration end = FRAME_TIME * static_cast<int>(frames.size());
  // In colour, the ways rows look are forgotten too.
  for (const ColorDepth depth : {ColorDepth::MONOCHROME, ColorDepth::COLORS_256}) {
    const ReadSvg svg = read_svg(svg_of(timed, depth, end));
    expect_frames_shown(svg, timed, depth, end);
    EXPECT_EQ(svg.pictures.size(), frames.size());
  }
}

TEST(PictureTimelineTest, HoldsAtMostItsChangesOfPictureAndCountsOnlyChanges) {
  PictureTimeline timeline;
  for (int change = 0; change < MAX_PICTURE_CHANGES; ++change) {
    timeline.show(change % 2, FRAME_TIME * change);
    timeline.show(change % 2, FRAME_TIME * change);
  }
  try {
    timeline.show(MAX_PICTURE_CHANGES % 2, FRAME_TIME * MAX_PICTURE_CHANGES);
    FAIL() << "a change past the most was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "an SVG holds at most 500000 changes of picture: take a shorter excerpt");
  }
}

TEST(ShortIdTest, NamesAreDistinctValidAndShortestFirst) {
  std::set<std::string> names;
  for (int n = 0; n < 200'000; ++n) {
    const std::string name = short_id(n);
    ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(name[0]))) << name;
    ASSERT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        << name;
    ASSERT_TRUE(names.insert(name).second) << name << " twice";
    ASSERT_EQ(name.size(), n < 52 ? 1U : n < 52 * 63 ? 2U : name.size()) << n;
  }
}

// A page's one SVG names its rows and pictures in turn, in few letters, draws
// its rows in their colours, and shows the very pictures at the very times
// that the SVG to stand anywhere does.
TEST(SvgOutputTest, OnItsOwnPageDrawsWhatItDrawsAnywhereInFewerBytes) {
  std::vector<TimedFrame> frames = in_turn({frame_of({{0, "ab"}, {2, "cd"}}), frame_of({{0, "ab"}, {3, "cd"}}),
                                            frame_of({{0, "ab"}, {2, "cd"}}), frame_of({{1, "ef"}})});
  frames.push_back({frame_of({{4, "#A#A  ,#"}}), color_plasma_row, FRAME_TIME * 4});
  const Duration end = FRAME_TIME * 6;
  const std::string anywhere_bytes = svg_of(frames, ColorDepth::COLORS_256, end);
  const std::string own_page_bytes = svg_of(frames, ColorDepth::COLORS_256, end, SvgPageSharing::ALONE_ON_ITS_PAGE);
  const ReadSvg anywhere = read_svg(anywhere_bytes);
  const ReadSvg own_page = read_svg(own_page_bytes);
  expect_frames_shown(own_page, frames, ColorDepth::COLORS_256, end);
  EXPECT_EQ(own_page.pictures, anywhere.pictures);
  EXPECT_EQ(own_page.changes, anywhere.changes);
  EXPECT_LT(own_page_bytes.size(), anywhere_bytes.size());
  for (std::size_t at = own_page_bytes.find("id=\""); at != std::string::npos;
       at = own_page_bytes.find("id=\"", at + 1)) {
    const std::size_t start = at + 4;
    const std::string id = own_page_bytes.substr(start, own_page_bytes.find('"', start) - start);
    EXPECT_TRUE(id == own_page.root_id || id.size() <= 2) << id;
  }
}

// How many rectangles the paths of an SVG's layers of colour hold.
int rectangles_in(std::string_view bytes) {
  int rectangles = 0;
  for (std::size_t at = bytes.find(" d=\""); at != std::string::npos; at = bytes.find(" d=\"", at + 1)) {
    const std::string_view data = bytes.substr(at + 4, bytes.find('"', at + 4) - at - 4);
    rectangles += static_cast<int>(std::ranges::count(data, 'z'));
  }
  return rectangles;
}

int count_of(std::string_view bytes, std::string_view element) {
  int count = 0;
  for (std::size_t at = bytes.find(element); at != std::string::npos; at = bytes.find(element, at + 1)) {
    ++count;
  }
  return count;
}

// In colour, a row is drawn once for its characters, in white, in one piece,
// and each picture is coloured by a layer over it: a path for each colour,
// one rectangle for each run and the same run in the rows below. A browser
// draws that at least cost. On its own page, a row is drawn in its colours,
// a piece for each run, and no picture has a layer.
TEST(SvgOutputTest, InColourDrawsRowsOnceInWhiteUnderALayerOfAPathAColour) {
  // Three colours in six runs, the same in both rows; the same characters,
  // all in one colour, in the marquee.
  const Frame plasma = frame_of({{0, "#A#A  ,#"}, {1, "#A#A  ,#"}});
  const Frame marquee = frame_of({{0, "#A#A  ,#"}, {2, "#A#A  ,#"}});
  struct Case {
    const char* what;
    std::vector<TimedFrame> frames;
    SvgPageSharing sharing;
    int texts;
    int tspans;
    int paths;
    int rectangles;
  };
  const Case cases[] = {
      {"a run and the run below it", {{plasma, color_plasma_row, {}}}, SvgPageSharing::MAY_SHARE_A_PAGE, 1, 0, 3, 6},
      {"the same characters in other colours",
       {{plasma, color_plasma_row, {}}, {marquee, color_marquee_row, FRAME_TIME}},
       SvgPageSharing::MAY_SHARE_A_PAGE,
       1,
       0,
       4,
       8},
      {"on its own page", {{plasma, color_plasma_row, {}}}, SvgPageSharing::ALONE_ON_ITS_PAGE, 1, 3, 0, 0},
  };
  for (const Case& c : cases) {
    const Duration end = FRAME_TIME * static_cast<int>(c.frames.size());
    const std::string bytes = svg_of(c.frames, ColorDepth::COLORS_256, end, c.sharing);
    expect_frames_shown(read_svg(bytes), c.frames, ColorDepth::COLORS_256, end);
    EXPECT_EQ(count_of(bytes, "<text"), c.texts) << c.what;
    EXPECT_EQ(count_of(bytes, "<tspan"), c.tspans) << c.what;
    EXPECT_EQ(count_of(bytes, "<path"), c.paths) << c.what;
    EXPECT_EQ(rectangles_in(bytes), c.rectangles) << c.what;
  }
}

}  // namespace
}  // namespace textshow::play
