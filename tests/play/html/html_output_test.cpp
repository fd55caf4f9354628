/*
 * Checks the page HtmlOutput writes around a picture. page_of plays a list of stages and frames
 * into an HtmlOutput whose picture writer is a PictureStandIn, which writes bare svg marks and
 * notes every call, so a test can read the page text and the picture's calls together. The tests
 * then search that text for the chapter list items, the still time in --show-still, the ids, and
 * anything that would fetch from outside the page.
 */
#include "play/html/html_output.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace textshow::play {
namespace {

using std::chrono::milliseconds;

// Whole milliseconds, truncated, so the noted calls read as "frame 120".
long long in_milliseconds(Duration at) { return std::chrono::duration_cast<milliseconds>(at).count(); }

// Stands for the picture: writes a mark where it starts and ends, and notes
// what it is handed.
class PictureStandIn : public FrameOutput {
 public:
  // Writes the opening mark at once, so a test can find where the page put the picture; the
  // closing mark comes only from finish.
  PictureStandIn(std::ostream& out, std::vector<std::string>& calls) : out_(out), calls_(calls) {
    out_ << "<svg>";
  }
  void start_stage(std::string_view name, Duration at) override {
    calls_.push_back("stage " + std::string(name) + " " + std::to_string(in_milliseconds(at)));
  }
  void add(const ColoredFrame& /*frame*/, Duration at) override {
    calls_.push_back("frame " + std::to_string(in_milliseconds(at)));
  }
  void finish(Duration /*end*/) override { out_ << "</svg>"; }

 private:
  std::ostream& out_;
  std::vector<std::string>& calls_;
};

// A step with a stage name starts that stage at `at`; `at` is zero unless given.
struct Step {
  std::string stage;  // empty for a frame
  Duration at{};
};

struct Page {
  std::string text;
  std::vector<std::string> picture_calls;
};

// Plays the steps in order, then finish(end); the text is read only after finish, so it holds the
// end of the page.
Page page_of(const std::vector<Step>& steps, Duration end) {
  Page page;
  std::ostringstream out;
  // HtmlOutput calls this with the stream the picture goes to; `page` is captured by reference so
  // the picture's calls land in the Page returned.
  HtmlOutput html(out, [&page](std::ostream& picture_out) {
    return std::make_unique<PictureStandIn>(picture_out, page.picture_calls);
  });
  for (const Step& step : steps) {
    if (step.stage.empty()) {
      html.add(ColoredFrame(), step.at);
    } else {
      html.start_stage(step.stage, step.at);
    }
  }
  html.finish(end);
  page.text = out.str();
  return page;
}

// The chapter buttons of a page, as written.
std::vector<std::string> chapters_of(const std::string& page) {
  std::vector<std::string> buttons;
  // Each item runs from its "<li>" through the next "</li>", whose five characters are counted in.
  for (std::size_t at = page.find("<li>"); at != std::string::npos; at = page.find("<li>", at + 1)) {
    buttons.push_back(page.substr(at, page.find("</li>", at) + 5 - at));
  }
  return buttons;
}

// The item a chapter should be: start and step in seconds as text, the name as it should be
// written.
std::string chapter(std::string_view start, std::string_view step, std::string_view name) {
  std::string item = R"(<li><button type="button" data-start=")";
  item.append(start).append(R"(" data-step=")").append(step).append(R"(">)").append(name);
  return item.append("</button></li>");
}

TEST(HtmlOutput, WritesThePictureInsideThePageAndHandsItEverything) {
  // A stage at 0, frames at 0 and 120 ms, the show ending at 240 ms, so the seek bar's max is
  // 0.24.
  const Page page = page_of({{"marquee", {}}, {"", {}}, {"", milliseconds(120)}}, milliseconds(240));
  const std::size_t picture = page.text.find("<svg>");
  const std::size_t picture_end = page.text.find("</svg>");
  ASSERT_NE(picture_end, std::string::npos);
  EXPECT_LT(page.text.find(R"(<html lang="en">)"), picture) << "the page's language comes first";
  EXPECT_LT(page.text.find("<title>textshow</title>"), picture);
  EXPECT_LT(picture_end, page.text.find("show-play")) << "the controls follow the picture";
  EXPECT_LT(page.text.find("<script>"), page.text.rfind("</html>"));
  EXPECT_TRUE(page.text.ends_with("</script></body></html>\n"));
  EXPECT_EQ(page.picture_calls, (std::vector<std::string>{"stage marquee 0", "frame 0", "frame 120"}));
  EXPECT_NE(page.text.find(R"(max="0.24")"), std::string::npos) << "the seek bar ends where the show does";
}

// A chapter steps by the time between its first two frames; one of a
// single frame steps over all of it, up to the next chapter or the end.
TEST(HtmlOutput, WritesAChapterForEachStageWithTheTimeOfItsFrames) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Duration end;
    std::vector<std::string> chapters;
  };
  // Traced: marquee's frames at 0 and 120 give a step of 0.12; "tunnel loading" has one frame at
  // 360, so it steps up to tunnel at 400, 0.04; tunnel's frames at 400 and 480 give 0.08.
  // Twister's one frame steps from 1000 to the end at 1500, 0.5. Frames before any stage make a
  // chapter called "frames".
  const Case cases[] = {
      {"stages of several frames and of one",
       {{"marquee", {}}, {"", {}}, {"", milliseconds(120)}, {"", milliseconds(240)},
        {"tunnel loading", milliseconds(360)}, {"", milliseconds(360)},
        {"tunnel", milliseconds(400)}, {"", milliseconds(400)}, {"", milliseconds(480)}},
       milliseconds(560),
       {chapter("0", "0.12", "marquee"), chapter("0.36", "0.04", "tunnel loading"),
        chapter("0.4", "0.08", "tunnel")}},
      {"the last stage of one frame lasts to the end",
       {{"twister", milliseconds(1000)}, {"", milliseconds(1000)}},
       milliseconds(1500),
       {chapter("1", "0.5", "twister")}},
      {"frames before any stage",
       {{"", {}}, {"", milliseconds(40)}},
       milliseconds(80),
       {chapter("0", "0.04", "frames")}},
      {"a name that HTML would read as markup",
       {{R"(<b>&"x")", {}}, {"", {}}},
       milliseconds(40),
       {chapter("0", "0.04", "&lt;b&gt;&amp;&quot;x&quot;")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chapters_of(page_of(c.steps, c.end).text), c.chapters) << c.what;
  }
}

// The page opens still in the middle of the frame in the middle of its longest
// chapter, the first of those if several.
TEST(HtmlOutput, OpensStillOnTheMiddleOfItsLongestChapter) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Duration end;
    std::string still;
  };
  // The chapter is cut into steps of its step, and the still is the middle of the step that holds
  // the chapter's middle. "long" runs 80 to 560 in steps of 120, so its middle, 320, starts the
  // step 320 to 440, whose middle is 380. In "two as long" the first chapter, 0 to 200 in steps of
  // 40, holds 100 in the step 80 to 120, giving 0.1.
  const Case cases[] = {
      {"a later, longer chapter, whose middle starts a frame",
       {{"short", {}}, {"", {}}, {"", milliseconds(40)}, {"long", milliseconds(80)}, {"", milliseconds(80)},
        {"", milliseconds(200)}},
       milliseconds(560),
       "0.38"},
      {"two as long", {{"first", {}}, {"", {}}, {"", milliseconds(40)}, {"second", milliseconds(200)},
                       {"", milliseconds(200)}, {"", milliseconds(240)}},
       milliseconds(400),
       "0.1"},
      {"a chapter of one frame", {{"one", milliseconds(100)}, {"", milliseconds(100)}}, milliseconds(600), "0.35"},
      {"no frame", {}, {}, "0"},
  };
  // The still is read from after this name up to the next closing brace.
  constexpr std::string_view STILL = "--show-still:";
  for (const Case& c : cases) {
    const std::string text = page_of(c.steps, c.end).text;
    const std::size_t at = text.find(STILL);
    ASSERT_NE(at, std::string::npos) << c.what;
    EXPECT_LT(text.find("</svg>"), at) << "the still is known once the picture is whole";
    EXPECT_EQ(text.substr(at + STILL.size(), text.find('}', at) - at - STILL.size()), c.still) << c.what;
  }
}

// Every id of the page holds a hyphen, which no id or class of the picture
// does, and the page asks for nothing beyond itself.
TEST(HtmlOutput, KeepsItsNamesApartAndAsksForNothing) {
  const std::string text = page_of({{"marquee", {}}, {"", {}}}, milliseconds(40)).text;
  // Takes each id="..." value and checks that it holds a hyphen.
  for (std::size_t at = text.find(" id=\""); at != std::string::npos; at = text.find(" id=\"", at + 1)) {
    const std::string id = text.substr(at + 5, text.find('"', at + 5) - at - 5);
    EXPECT_NE(id.find('-'), std::string::npos) << id;
  }
  EXPECT_EQ(text.find(" class="), std::string::npos);
  // Each of these would make a browser fetch something beyond the page.
  for (const char* request : {"src=", "href=", "http:", "https:", "url(", "@import", "fetch("}) {
    EXPECT_EQ(text.find(request), std::string::npos) << request;
  }
}

}  // namespace
}  // namespace textshow::play
