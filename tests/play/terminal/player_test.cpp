/*
 * Tests the player by running it against FakeTerminal, which stands in as both its display and its
 * clock. The fake clock moves only inside sleep, jumping to the sleep's deadline or to the next
 * event scheduled with at() or press(), so every time a test checks is exact. Each test schedules
 * its keys and events first, then calls play or play_show, which runs the player to its end and
 * returns the tally. The checks then read the frames drawn with their times, the statuses set and
 * the tally. All tests share one plan of the show, built on first use by show_plan.
 */
#include "play/terminal/player.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "play/signals/stop_signals.hpp"
#include "play/terminal/key_action.hpp"
#include "support/numbered_frames.hpp"

namespace textshow::play {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The clock's zero: every time recorded or scheduled is measured from here.
constexpr TimePoint START{};
// ASCII code of the Escape key, which the player reads as a quit key.
constexpr int ESCAPE = 27;
// The status the tests expect the player to set on pausing.
constexpr char PAUSED[] = "paused: space resumes";

// A terminal and a clock made up for the test. It notes what is drawn and
// when; its time moves only while the player sleeps, straight to the moment
// it would wake: its deadline, or the next thing that happens to it.
class FakeTerminal final : public Display, public PlayClock {
 public:
  // One call to draw: when it happened, the frame's number and the frame itself, kept so its
  // colours and depth can be checked.
  struct Drawn {
    Duration at;
    // Parsed from the frame's first row, so every frame drawn must begin with its number, as the
    // numbered frames and SilentPipe::write_frame do.
    int frame;
    ColoredFrame colored;
  };
  // One call to set_status; the defaulted == lets tests compare whole lists of statuses and search
  // them.
  struct Status {
    Duration at;
    std::string text;

    friend bool operator==(const Status&, const Status&) = default;
  };

  ColorDepth depth() const override { return depth_shown; }
  // The time recorded is taken before any stall is applied, so a stalled frame still counts as
  // drawn when its drawing began.
  void draw(const ColoredFrame& frame) override {
    drawn.push_back({now_ - START, std::stoi(std::string(frame.row(0))), frame});
    // Only the first draw at or after the stall's start is held up; the stall is then cleared, so
    // later frames draw without delay.
    if (stall_ && now_ - START >= stall_->first) {
      now_ += stall_->second;
      stall_.reset();
    }
  }
  // The status is copied into the list before it is moved into status_, so the move cannot empty
  // what was recorded.
  void set_status(std::string status) override {
    statuses.push_back({now_ - START, status});
    status_ = std::move(status);
  }
  const std::string& status() const override { return status_; }
  void suspend() override {}
  // Counts calls so the stop and background tests can check that the picture was redrawn exactly
  // once.
  void resume() override { ++resumed; }
  // Keys appear in the queue only when a press event fires inside sleep, so the player sees a key
  // at its press time and never earlier.
  std::optional<int> next_key() override {
    if (keys_.empty()) {
      return std::nullopt;
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }

  TimePoint now() const override { return now_; }

  // Stands in for the player's wait: it either returns at once or moves the clock to the first
  // moment something would wake the player. The return value says whether `stream` has data to
  // read.
  bool sleep(std::optional<TimePoint> until, int stream) override {
    // Stops a player that loops without ending: the test fails with an exception instead of
    // hanging.
    if (++sleeps_ > MAX_SLEEPS) {
      throw std::logic_error("the player never stops");
    }
    // A queued key or readable data wakes the player at once, without moving the clock.
    if (!keys_.empty() || readable(stream)) {
      return readable(stream);
    }
    // The next event wins if there is no deadline or it falls no later than the deadline. Example:
    // an event at 1 s and a deadline at 0.12 s gives event_first false, so the clock goes to 0.12
    // s and no event fires.
    const bool event_first = !events_.empty() && (!until || events_.begin()->first <= *until);
    // With no deadline and no event, nothing could ever wake the player.
    if (!event_first && !until) {
      throw std::logic_error("the player sleeps for ever");
    }
    // max keeps the clock from going back, for instance when pass() has already moved it past the
    // target.
    now_ = std::max(now_, event_first ? events_.begin()->first : *until);
    // Fires every event that is now due, earliest first; events at the same time run in the order
    // they were scheduled, since a multimap puts a new entry after its equal keys.
    while (!events_.empty() && events_.begin()->first <= now_) {
      // The event is copied before its entry is erased, so erasing it cannot destroy the function
      // that is about to run.
      const std::function<void()> event = events_.begin()->second;
      events_.erase(events_.begin());
      event();
    }
    return readable(stream);
  }

  // Returns at once unless background_until was set; then the clock jumps to that moment, as if
  // the player had waited that long to be brought to the foreground.
  void wait_for_foreground() override {
    if (background_until_) {
      now_ = std::max(now_, START + *background_until_);
      background_until_.reset();
    }
  }

  // At `at` from the start, `event` happens.
  void at(Duration at, std::function<void()> event) { events_.emplace(START + at, std::move(event)); }
  // The key is queued only when the event fires. Several presses at one time are queued in the
  // order given, which the tests use for key combinations such as '4' then an arrow.
  void press(Duration at, int key) {
    this->at(at, [this, key] { keys_.push_back(key); });
  }
  // Time goes by that the player does not see go, as while it is stopped.
  void pass(Duration time) { now_ += time; }
  // The first frame drawn from `from` on takes `length` to draw, as when the
  // terminal stops reading.
  void stall_drawing(Duration from, Duration length) { stall_ = {from, length}; }
  // Continued, the player finds itself in the background until `until`.
  void background_until(Duration until) { background_until_ = until; }

  // Tests set this before playing to choose the depth the player colours frames at.
  ColorDepth depth_shown = ColorDepth::MONOCHROME;
  std::vector<Drawn> drawn;
  std::vector<Status> statuses;
  int resumed = 0;

 private:
  // Far more sleeps than any test needs; reaching it means the player does not end.
  static constexpr int MAX_SLEEPS = 100'000;

  // A poll with zero timeout, so it never waits. A negative descriptor, as for a feed of frames in
  // memory, is never readable, because poll is not called then.
  static bool readable(int stream) {
    pollfd watched = {.fd = stream, .events = POLLIN, .revents = 0};
    return stream >= 0 && poll(&watched, 1, 0) > 0;
  }

  TimePoint now_ = START;
  std::multimap<TimePoint, std::function<void()>> events_;
  std::deque<int> keys_;
  std::string status_;
  int sleeps_ = 0;
  // The stall's start, measured from START, and how long it lasts.
  std::optional<std::pair<Duration, Duration>> stall_;
  // Measured from START; cleared once wait_for_foreground uses it.
  std::optional<Duration> background_until_;
};

// Built once and shared, so all tests and the player see the same stages.
const StagePlan& show_plan() {
  static const StagePlan plan = StagePlan::of_show();
  return plan;
}

// Throws bad_optional_access if the show has no stage of that name, which fails the test that
// asked for it.
int stage_named(std::string_view name) { return find_stage(show_plan(), name).value(); }

const PlannedStage& stage_of_show(std::string_view name) { return show_plan().stage(stage_named(name)); }

using testing::counting;
using testing::numbered_frames;

// Plays `feed` on `terminal` until the player ends; returns the tally.
ShowTally play(FakeTerminal& terminal, FrameFeed& feed, const PlaySettings& settings) {
  // One slot per stage of the plan; the terminal is passed twice, as the player's display and as
  // its clock, and run() returns only when the play ends.
  ShowTally tally(show_plan().count());
  Player(terminal, terminal, feed, show_plan(), settings, tally).run();
  return tally;
}

// Plays the whole show's worth of frames on `terminal`.
ShowTally play_show(FakeTerminal& terminal, const PlaySettings& settings) {
  // Frames numbered 0 up to the plan's listed frames, so each frame's number is also its index in
  // the show.
  FrameFeed feed(numbered_frames(show_plan().listed_frames()));
  return play(terminal, feed, settings);
}

// The time the tally counts as played, all stages together; the tests compare it with the clock to
// see that pauses and stops are left out.
Duration time_counted(const ShowTally& tally) {
  Duration total{};
  for (int stage = 0; stage < show_plan().count(); ++stage) {
    total += tally.time(stage);
  }
  return total;
}

// The frames drawn, by number, in order.
std::vector<int> frames_drawn(const FakeTerminal& terminal) {
  // Frame numbers in drawing order, for comparing with counting(first, n).
  std::vector<int> frames;
  for (const FakeTerminal::Drawn& drawn : terminal.drawn) {
    frames.push_back(drawn.frame);
  }
  return frames;
}

// How long the `frame`th frame drawn stayed: until the next, or the end of the play.
Duration stay_of(const FakeTerminal& terminal, std::size_t frame) {
  // The last frame's stay runs to the clock's final time. Example: frames drawn at 0 and 120 ms,
  // and play ending at 360 ms, give stays of 120 ms and 240 ms. at() throws for an index past the
  // frames drawn.
  const Duration next = frame + 1 < terminal.drawn.size() ? terminal.drawn[frame + 1].at : terminal.now() - START;
  return next - terminal.drawn.at(frame).at;
}

// Each stage's frames stay a multiple of the frame time 1/fps: at 25 fps that time is 40 ms, so
// the marquee's 120 ms is 3 of them and the tunnel's 80 ms is 2; at 10 fps they are 300 ms and 200
// ms of a 100 ms frame time.
TEST(Player, GivesEachStageItsMultipleOfTheFrameTime) {
  struct Case {
    std::string_view stage;
    int fps;
    Duration stay;
  };
  const Case cases[] = {
      {"marquee", 25, milliseconds(120)},       {"stripes", 25, milliseconds(40)},
      {"tunnel loading", 25, milliseconds(40)}, {"tunnel", 25, milliseconds(80)},
      {"plasma", 25, milliseconds(40)},         {"twister", 25, milliseconds(40)},
      {"marquee", 10, milliseconds(300)},       {"tunnel", 10, milliseconds(200)},
      {"tunnel loading", 10, milliseconds(100)},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    const ShowTally tally = play_show(terminal, {.fps = c.fps, .loop = false, .stages = {}});
    // Checked first because the loop below indexes drawn frames by frame number, which holds only
    // if every frame is drawn once and in order.
    ASSERT_EQ(frames_drawn(terminal), counting(0, show_plan().listed_frames())) << "every frame once, in order";
    const PlannedStage& stage = stage_of_show(c.stage);
    for (int f = stage.first_frame; f < stage.first_frame + stage.frames; ++f) {
      ASSERT_EQ(stay_of(terminal, static_cast<std::size_t>(f)), c.stay) << c.stage << " frame " << f << " at " << c.fps;
    }
    EXPECT_EQ(tally.frames(stage_named(c.stage)), stage.frames) << c.stage;
    // The tally's time for the stage must be its frames times their stay, such as 3 frames of 120
    // ms giving 360 ms.
    EXPECT_EQ(tally.time(stage_named(c.stage)), stage.frames * c.stay) << c.stage << " at " << c.fps << " fps";
  }
}

// Each frame is drawn in the colours of its stage in the plan, at the depth
// that the display shows.
TEST(Player, DrawsEachFrameInItsStagesColoursAtTheDisplaysDepth) {
  // The same show is played at each depth the display might report.
  for (const ColorDepth depth : {ColorDepth::MONOCHROME, ColorDepth::COLORS_8, ColorDepth::COLORS_256}) {
    FakeTerminal terminal;
    terminal.depth_shown = depth;
    const std::vector<Frame> frames = numbered_frames(show_plan().listed_frames());
    FrameFeed feed(frames);
    play(terminal, feed, {.fps = DEFAULT_FPS, .loop = false, .stages = {}});
    ASSERT_EQ(terminal.drawn.size(), frames.size());
    for (const std::string_view name : {"marquee", "tunnel", "twister"}) {
      const PlannedStage& stage = stage_of_show(name);
      // Every frame is drawn once, in order, so a frame's position in the list equals its number.
      const FakeTerminal::Drawn& drawn = terminal.drawn[static_cast<std::size_t>(stage.first_frame)];
      EXPECT_EQ(drawn.colored.depth(), depth) << name;
      // The reference frame is coloured directly from the plan's colours of the stage at the same
      // depth; looks_same compares the two.
      EXPECT_TRUE(drawn.colored.looks_same(
          ColoredFrame(frames[static_cast<std::size_t>(stage.first_frame)], stage.colors, depth)))
          << name;
    }
  }
}

// Three marquee frames at the default settings stay 120 ms each: they are drawn at 0, 120 and 240
// ms, and the play ends at 360 ms, after the last frame's full stay rather than when it is drawn.
TEST(Player, EndsOnceTheLastFrameHasStayedItsTime) {
  FakeTerminal terminal;
  FrameFeed feed(numbered_frames(3));
  const ShowTally tally = play(terminal, feed, {});
  EXPECT_EQ(frames_drawn(terminal), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(terminal.now() - START, milliseconds(360));
  EXPECT_EQ(tally.time(stage_named("marquee")), milliseconds(360));
}

// Paused at 1 s, resumed at 6 s, quit at 8 s. The marquee frame drawn at 0.96 s had 80 ms left at
// the pause, so it gives way at 6.08 s.
TEST(Player, PauseHoldsThePictureAndLeavesThePausedTimeOut) {
  FakeTerminal terminal;
  terminal.press(seconds(1), ' ');
  terminal.press(seconds(6), ' ');
  terminal.press(seconds(8), 'q');
  const ShowTally tally = play_show(terminal, {});
  for (const FakeTerminal::Drawn& drawn : terminal.drawn) {
    EXPECT_FALSE(drawn.at > seconds(1) && drawn.at < seconds(6)) << "frame " << drawn.frame << " drawn while paused";
  }
  // The first frame drawn at or after the resume.
  const auto resumed = std::ranges::find_if(terminal.drawn, [](const auto& d) { return d.at >= seconds(6); });
  ASSERT_NE(resumed, terminal.drawn.end());
  EXPECT_EQ(resumed->at, seconds(6) + milliseconds(80)) << "the paused frame, due at 1.08 s, has the rest of its time";
  EXPECT_EQ(resumed->frame, std::prev(resumed)->frame + 1) << "no frame lost to the pause";
  EXPECT_NE(std::ranges::find(terminal.statuses, FakeTerminal::Status{seconds(1), PAUSED}), terminal.statuses.end());
  // Only 3 of the 8 seconds count: the 5 s paused are left out.
  EXPECT_EQ(time_counted(tally), seconds(3)) << "8 s played, 5 s of them paused";
}

// However often the show is paused, each frame counts once and stays its
// time: the marquee's rate stays 8.3 frames a second.
TEST(Player, PausesLeaveTheRateOfTheSummaryAsTheShows) {
  // Pauses from 1 to 2 s, 3 to 4 s, and so on up to 9 to 10 s: five seconds paused, so quitting at
  // 12.31 s leaves 7.31 s played.
  FakeTerminal terminal;
  for (int pause = 0; pause < 5; ++pause) {
    terminal.press(seconds(1 + (2 * pause)), ' ');
    terminal.press(seconds(2 + (2 * pause)), ' ');
  }
  // 7.31 s played: the last frame, of 61, is cut short by no more than 0.01 s.
  terminal.press(milliseconds(12'310), 'q');
  const ShowTally tally = play_show(terminal, {});
  const int marquee = stage_named("marquee");
  EXPECT_EQ(frames_drawn(terminal), counting(0, tally.frames(marquee))) << "each frame once";
  const double rate = tally.frames(marquee) / std::chrono::duration<double>(tally.time(marquee)).count();
  // 61 frames in 7.31 s is 8.34 a second, under the bound; one more frame, counted twice or gained
  // by losing paused time, would make 62 / 7.31 = 8.48 and fail.
  EXPECT_LE(rate, 8.4) << tally.frames(marquee) << " frames in " << tally.time(marquee).count() << " ns";
}

// Each case starts at `fps` and presses a key at 5 s. '+' and '=' both raise 25 to 30 and '-'
// lowers it to 20; the last two cases are 4 rising to 5 and 1 staying 1 on '-'.
TEST(Player, PlusAndMinusChangeTheRateAndSaySoForAWhile) {
  struct Case {
    int fps;
    int key;
    int new_fps;
  };
  const Case cases[] = {{25, '+', 30}, {25, '=', 30}, {25, '-', 20}, {4, '+', 5}, {1, '-', 1}};
  for (const Case& c : cases) {
    FakeTerminal terminal;
    terminal.press(seconds(5), c.key);
    terminal.press(seconds(30), 'q');
    play_show(terminal, {.fps = c.fps, .loop = false, .stages = {}});
    // The first frame drawn after the key; the gap to the next is one marquee frame, 3 frame times
    // at the new rate, such as 3 s / 30 = 100 ms.
    const auto after = std::ranges::find_if(terminal.drawn, [](const auto& d) { return d.at > seconds(5); });
    ASSERT_NE(std::next(after), terminal.drawn.end());
    EXPECT_EQ(std::next(after)->at - after->at, Duration(seconds(3)) / c.new_fps) << "a marquee frame after " << char(c.key);
    // The new rate is shown at the key press and cleared 2 s later; std::search requires the two
    // statuses to be set one right after the other.
    const std::vector<FakeTerminal::Status> shown = {{seconds(5), std::to_string(c.new_fps) + " fps"},
                                                     {seconds(7), ""}};
    EXPECT_NE(std::search(terminal.statuses.begin(), terminal.statuses.end(), shown.begin(), shown.end()),
              terminal.statuses.end()) << char(c.key) << " at " << c.fps << " fps";
  }
}

// One terminal, with 'n' pressed at 1, 2, 3 and 4 s, walks through the stages in order.
TEST(Player, NextSkipsToTheFirstFrameOfTheNextStage) {
  struct Case {
    Duration pressed;
    std::string_view next_stage;
  };
  const Case cases[] = {
      {seconds(1), "stripes"}, {seconds(2), "tunnel loading"}, {seconds(3), "tunnel"}, {seconds(4), "plasma loading"}};
  FakeTerminal terminal;
  for (const Case& c : cases) {
    terminal.press(c.pressed, 'n');
  }
  terminal.press(seconds(5), 'q');
  const ShowTally tally = play_show(terminal, {});
  for (const Case& c : cases) {
    const auto at = std::ranges::find_if(terminal.drawn, [&c](const auto& d) { return d.at >= c.pressed; });
    ASSERT_NE(at, terminal.drawn.end());
    // The first frame of the next stage is drawn at the moment of the key, not when the frame on
    // the screen would have ended.
    EXPECT_EQ(at->at, c.pressed) << "drawn at once";
    EXPECT_EQ(at->frame, stage_of_show(c.next_stage).first_frame) << "n at " << c.pressed.count();
  }
  // The marquee is cut short, so its tally holds fewer frames than its plan.
  EXPECT_LT(tally.frames(stage_named("marquee")), stage_of_show("marquee").frames);
}

// The code of the first key that asks for `action`.
int key_for(KeyAction action) {
  // Searches the key table row by row and returns the first key bound to `action`; throws if no
  // key is.
  for (const KeyRow& row : key_table()) {
    for (const KeyPress& press : row.presses) {
      if (press.action == action) {
        return press.code;
      }
    }
  }
  throw std::logic_error("no key for the action");
}

// The frame drawn at `at` exactly, if one was.
std::optional<int> frame_drawn_at(const FakeTerminal& terminal, Duration at) {
  // Only a draw at exactly `at` matches, so a frame drawn at a key's moment shows that the key
  // drew it. Returns the first such frame.
  const auto drawn = std::ranges::find_if(terminal.drawn, [at](const auto& d) { return d.at == at; });
  return drawn == terminal.drawn.end() ? std::nullopt : std::optional(drawn->frame);
}

// The frames that the tally counts as shown, all stages together.
int frames_counted(const ShowTally& tally) {
  // Summed over all stages; compared with the number of draws, it shows that a jump neither counts
  // a frame twice nor leaves one out.
  int total = 0;
  for (int stage = 0; stage < show_plan().count(); ++stage) {
    total += tally.frames(stage);
  }
  return total;
}

// The arrows go 5 s of play back or forward from the start of the frame on
// the screen, at once, in frames of whatever stages lie on the way; the
// frames after follow at their pace. Keys pressed together add up.
TEST(Player, ArrowsGoFiveSecondsBackOrForward) {
  // Each case starts the show at stage `from`, so time zero is that stage's first frame, and
  // presses `keys` together at `pressed`. `frame` is the frame expected on the screen at that
  // moment.
  struct Case {
    std::string_view name;
    std::string_view from;
    Duration pressed;
    std::vector<int> keys;
    int frame;
  };
  // Looked up from the key table, as the arrow keys are not plain characters.
  const int left = key_for(KeyAction::SECONDS_BACK);
  const int right = key_for(KeyAction::SECONDS_ON);
  // Marquee worked out: at 10 s frame 83 is on the screen, having started at 9.96 s; 5 s back is
  // 4.96 s, within frame 41 (4.92 to 5.04 s), and 5 s forward is 14.96 s, within frame 124. In the
  // twister from 2.01 s, frame 830, going back 125 frames would reach 705, before the excerpt's
  // first frame 780, so the player stops at 780.
  const Case cases[] = {
      // The twister's frames stay 40 ms: 125 of them in 5 s; frame 930 is on the screen at 6.01 s.
      {"back in the twister", "twister", milliseconds(6010), {left}, 930 - 125},
      {"forward in the twister", "twister", milliseconds(2010), {right}, 830 + 125},
      {"back to the start of the excerpt", "twister", milliseconds(2010), {left}, 780},
      // The marquee's stay 120 ms: frame 83 is on the screen at 10 s.
      {"back in the marquee", "marquee", seconds(10), {left}, 41},
      {"forward in the marquee", "marquee", seconds(10), {right}, 83 + 41},
      {"back to the start", "marquee", seconds(1), {left}, 0},
      // From the tunnel's first frame, 430, back through the 50 of its
      // loading bar and 75 of the stripes; forward 62 tunnel frames of 80 ms.
      {"back over stages", "marquee", seconds(1), {'4', left}, 430 - 125},
      {"forward in the tunnel", "marquee", seconds(1), {'4', right}, 430 + 62},
      {"back and forth", "twister", milliseconds(6010), {left, right}, 930},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    for (const int key : c.keys) {
      terminal.press(c.pressed, key);
    }
    terminal.press(c.pressed + seconds(1), 'q');
    // Only `first` is given, so the excerpt runs from that stage to the end of the show.
    const PlaySettings settings{.fps = DEFAULT_FPS, .loop = false, .stages = {.first = stage_named(c.from)}};
    const ShowTally tally = play_show(terminal, settings);
    EXPECT_EQ(frame_drawn_at(terminal, c.pressed), c.frame) << c.name;
    const auto at = std::ranges::find_if(terminal.drawn, [&c](const auto& d) { return d.at == c.pressed; });
    ASSERT_NE(std::next(at), terminal.drawn.end()) << c.name;
    EXPECT_EQ(std::next(at)->frame, c.frame + 1) << c.name << ": and on from there";
    // The frame after the jump stays the frame time of the stage it belongs to, not that of the
    // stage jumped from.
    EXPECT_EQ(std::next(at)->at - at->at, frame_duration(DEFAULT_FPS, show_plan().stage(show_plan().stage_of(c.frame)).delay_multiplier))
        << c.name << ": at the pace of its stage";
    EXPECT_EQ(frames_counted(tally), std::ssize(terminal.drawn)) << c.name << ": each frame shown counted once";
    // Time counted equals the time on the clock: a jump skips frames, not time.
    EXPECT_EQ(time_counted(tally), terminal.now() - START) << c.name;
  }
}

// `.` and `,` pause, and show the next or the previous frame at once; the
// frame stepped to has its whole time after the pause, and the time paused
// counts for nothing.
TEST(Player, FrameStepsPauseAndShowOneFrameForwardOrBack) {
  // The marquee frame on the screen at the pause is frame 8. Two ',' pressed together at 5 s step
  // back twice, from 9 to 7.
  FakeTerminal terminal;
  // Frame 8 of the marquee is on the screen from 0.96 s.
  terminal.press(milliseconds(1010), ' ');
  terminal.press(seconds(2), '.');
  terminal.press(seconds(3), '.');
  terminal.press(seconds(4), ',');
  terminal.press(seconds(5), ',');
  terminal.press(seconds(5), ',');
  terminal.press(seconds(6), ' ');
  terminal.press(seconds(7), 'q');
  const ShowTally tally = play_show(terminal, {});
  EXPECT_EQ(frame_drawn_at(terminal, seconds(2)), 9);
  EXPECT_EQ(frame_drawn_at(terminal, seconds(3)), 10);
  EXPECT_EQ(frame_drawn_at(terminal, seconds(4)), 9);
  EXPECT_EQ(frame_drawn_at(terminal, seconds(5)), 7) << "two steps back at once";
  // Resumed at 6 s, frame 7 stays its full 120 ms, so frame 8 follows at 6.12 s.
  EXPECT_EQ(frame_drawn_at(terminal, seconds(6) + milliseconds(120)), 8) << "frame 7 had its whole time after the pause";
  for (const FakeTerminal::Drawn& drawn : terminal.drawn) {
    // Nothing is drawn after the step at 5 s until the frame after the resume.
    EXPECT_FALSE(drawn.at > seconds(5) && drawn.at < seconds(6) + milliseconds(120)) << "frame " << drawn.frame;
  }
  EXPECT_EQ(frames_counted(tally), std::ssize(terminal.drawn)) << "each frame shown counted once";
  // Counted time: 1.01 s before the pause and 1 s from the resume at 6 s to the quit at 7 s.
  EXPECT_EQ(time_counted(tally), milliseconds(1010) + seconds(1)) << "7 s played, from 1.01 s to 6 s paused";

  // A step pressed while playing pauses too: frame 9 is drawn at 1.01 s and nothing after, and the
  // time counted stops there.
  FakeTerminal playing;
  playing.press(milliseconds(1010), '.');
  playing.press(seconds(3), 'q');
  const ShowTally stepped = play_show(playing, {});
  EXPECT_EQ(playing.drawn.back().frame, 9) << "the next frame at once, and then none";
  EXPECT_EQ(playing.drawn.back().at, milliseconds(1010));
  EXPECT_EQ(playing.status(), PAUSED);
  EXPECT_EQ(time_counted(stepped), milliseconds(1010)) << "the step paused the show";
}

// The digits go to the start of a stage of the excerpt, p to that of the
// stage before the one on the screen (no earlier than the excerpt's first),
// Home to the excerpt's start; each at once, paused or not.
TEST(Player, DigitsPAndHomeGoToTheStartOfAStage) {
  // Keys are pressed together at 2.01 s. Neither a marquee frame (every 120 ms) nor a tunnel frame
  // (every 80 ms) falls at exactly 2.01 s, so a frame drawn then can only come from the keys.
  struct Case {
    std::string_view name;
    StageRange stages;
    std::vector<int> keys;
    std::optional<std::string_view> stage;
  };
  const int home = key_for(KeyAction::START);
  const int tunnel = stage_named("tunnel");
  // '1', '4' and '7' lead to the marquee, the tunnel and the twister. 'P' works as 'p'. In the
  // tunnel-only excerpt, Home and 'p' both lead to the tunnel; '1' and '7' lead outside it, so
  // nothing is drawn at 2.01 s.
  const Case cases[] = {
      {"4", {}, {'4'}, "tunnel"},
      {"1 from the tunnel", {}, {'4', '1'}, "marquee"},
      {"7", {}, {'7'}, "twister"},
      {"p from the tunnel", {}, {'4', 'p'}, "tunnel loading"},
      {"p twice", {}, {'4', 'p', 'P'}, "stripes"},
      {"p in the first stage", {}, {'p'}, "marquee"},
      {"Home", {}, {'7', home}, "marquee"},
      {"n after 4", {}, {'4', 'n'}, "plasma loading"},
      {"Home in an excerpt", {.first = tunnel, .last = tunnel}, {home}, "tunnel"},
      {"p in an excerpt", {.first = tunnel, .last = tunnel}, {'p'}, "tunnel"},
      {"a stage outside the excerpt", {.first = tunnel, .last = tunnel}, {'1', '7'}, std::nullopt},
      {"paused", {}, {' ', '4'}, "tunnel"},
  };
  const Duration pressed = milliseconds(2010);
  for (const Case& c : cases) {
    FakeTerminal terminal;
    for (const int key : c.keys) {
      terminal.press(pressed, key);
    }
    terminal.press(seconds(3), 'q');
    // Stages are set per case: an empty range plays the whole show.
    const ShowTally tally = play_show(terminal, {.fps = DEFAULT_FPS, .loop = false, .stages = c.stages});
    const std::optional<int> frame = frame_drawn_at(terminal, pressed);
    EXPECT_EQ(frame, c.stage ? std::optional(stage_of_show(*c.stage).first_frame) : std::nullopt) << c.name;
    EXPECT_EQ(frames_counted(tally), std::ssize(terminal.drawn)) << c.name;
  }
}

// Of a stream, going back reaches the frames kept: all of them up to
// MAX_FRAMES_KEPT, then the last MAX_FRAMES_KEPT.
TEST(Player, GoesBackOverAStreamAsFarAsTheFramesKept) {
  // The stream holds twice as many frames as the feed keeps, so it plays well past what it can go
  // back to.
  const int kept = FrameFeed::MAX_FRAMES_KEPT;
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string stream = testing::numbered_stream(0, 2 * kept);
  ASSERT_EQ(std::fwrite(stream.data(), 1, stream.size(), file), stream.size());
  ASSERT_EQ(std::fflush(file), 0);
  // The duplicate descriptor outlives fclose and shares the file offset, which the write left at
  // the end; lseek sends it back to the first frame.
  const int descriptor = dup(fileno(file));
  std::fclose(file);
  ASSERT_EQ(lseek(descriptor, 0, SEEK_SET), 0);
  FakeTerminal terminal;
  const int home = key_for(KeyAction::START);
  // At 0.5 s fewer than the frames kept have been read, so Home reaches frame 0; at 2.5 s it
  // reaches only the oldest frame kept.
  terminal.press(milliseconds(500), home);
  terminal.press(milliseconds(2500), home);
  terminal.press(milliseconds(2600), 'q');
  FrameFeed feed(descriptor, "the file", FrameFeed::Kept::TO_GO_BACK);
  // At 1000 fps the frames come a few milliseconds apart, so the stream gets far past the frames
  // kept by 2.5 s.
  play(terminal, feed, {.fps = 1000, .loop = false, .stages = {}});
  EXPECT_EQ(frame_drawn_at(terminal, milliseconds(500)), 0) << "the first frames all kept";
  const auto before = std::ranges::find_if(terminal.drawn, [](const auto& d) { return d.at >= milliseconds(2500); });
  ASSERT_NE(before, terminal.drawn.begin());
  const int last_shown = std::prev(before)->frame;
  ASSERT_GT(last_shown, kept) << "the stream played past its frames kept";
  // The frames kept are the last `kept` up to the frame on the screen. Example: with 100 kept and
  // frame 250 last shown, Home goes to frame 151.
  EXPECT_EQ(frame_drawn_at(terminal, milliseconds(2500)), last_shown + 1 - kept) << "the earliest frame kept";
}

// 'q', 'Q' and Escape quit any play; in a looping play, any key quits, even one that would
// otherwise do something else, such as space.
TEST(Player, QuitsAtOnceOnQOrEscapeAndOnAnyKeyWhenLooping) {
  struct Case {
    int key;
    bool loop;
  };
  const Case cases[] = {{'q', false}, {'Q', false}, {ESCAPE, false}, {'x', true}, {' ', true}};
  for (const Case& c : cases) {
    FakeTerminal terminal;
    terminal.press(milliseconds(1500), c.key);
    const ShowTally tally = play_show(terminal, {.fps = DEFAULT_FPS, .loop = c.loop, .stages = {}});
    // Ends at the key's moment exactly, with no further wait, and all of the 1.5 s counts as
    // played.
    EXPECT_EQ(terminal.now() - START, milliseconds(1500)) << "key " << c.key;
    EXPECT_LE(terminal.drawn.back().at, milliseconds(1500));
    EXPECT_EQ(time_counted(tally), milliseconds(1500));
  }
}

// A pass of three 120 ms frames lasts 360 ms, so frames start at 0, 120, ..., 960 ms; the tenth,
// due at 1.08 s, comes after the key at 1 s.
TEST(Player, LoopPlaysTheFramesAgainUntilAKey) {
  FakeTerminal terminal;
  terminal.press(seconds(1), 'x');
  FrameFeed feed(numbered_frames(3));
  play(terminal, feed, {.fps = DEFAULT_FPS, .loop = true, .stages = {}});
  EXPECT_EQ(frames_drawn(terminal), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2})) << "a marquee frame every 120 ms";
}

// Each excerpt runs from the first stage named to the last, both included.
TEST(Player, PlaysOnlyTheStagesAskedFor) {
  struct Case {
    std::string_view first;
    std::string_view last;
  };
  const Case cases[] = {
      {"tunnel", "tunnel"}, {"marquee", "marquee"}, {"stripes", "tunnel loading"}, {"twister", "after-show"}};
  for (const Case& c : cases) {
    FakeTerminal terminal;
    const PlaySettings settings{.fps = DEFAULT_FPS, .loop = false, .stages = {.first = stage_named(c.first), .last = stage_named(c.last)}};
    const ShowTally tally = play_show(terminal, settings);
    const int first = stage_of_show(c.first).first_frame;
    // The end is clamped to the frames listed, since a stage's planned frames can reach past the
    // end of the list.
    const int end = std::min(stage_of_show(c.last).first_frame + stage_of_show(c.last).frames,
                             show_plan().listed_frames());
    EXPECT_EQ(frames_drawn(terminal), counting(first, end - first)) << c.first << " to " << c.last;
    EXPECT_EQ(terminal.drawn.front().at, Duration::zero()) << "no time spent on the stages passed over";
    Duration counted{};
    for (int stage = 0; stage < show_plan().count(); ++stage) {
      // No frames are counted for stages outside the excerpt.
      if (!settings.stages.holds(stage)) {
        EXPECT_EQ(tally.frames(stage), 0) << show_plan().stage(stage).name << " outside " << c.first;
      }
      counted += tally.time(stage);
    }
    EXPECT_EQ(counted, terminal.now() - START) << "the play ends after the last frame's time";
  }
}

// Three plays of the tunnel-only excerpt: looping, ended early by 'n', and fed a stream too short
// to reach the tunnel.
TEST(Player, LoopsOverTheExcerptAndEndsItOnNext) {
  const int tunnel = stage_named("tunnel");
  const PlannedStage& stage = show_plan().stage(tunnel);
  const PlaySettings settings{.fps = DEFAULT_FPS, .loop = true, .stages = {.first = tunnel, .last = tunnel}};
  FakeTerminal looping;
  // The key comes 1 s after the first pass of the tunnel, at 80 ms a frame, has ended, leaving
  // time for the loop to start again.
  looping.press(stage.frames * milliseconds(80) + seconds(1), 'x');
  play_show(looping, settings);
  ASSERT_GT(looping.drawn.size(), static_cast<std::size_t>(stage.frames));
  EXPECT_EQ(looping.drawn[static_cast<std::size_t>(stage.frames)].frame, stage.first_frame) << "the tunnel again";

  FakeTerminal skipping;
  skipping.press(seconds(1), 'n');
  play_show(skipping, {.fps = DEFAULT_FPS, .loop = false, .stages = settings.stages});
  EXPECT_EQ(skipping.now() - START, seconds(1)) << "n in the last stage asked for ends the play";
  // 1 s at 80 ms a frame: frames start at 0, 80, ..., 960 ms, so the twelfth frame after the first
  // is the last drawn.
  EXPECT_EQ(skipping.drawn.back().frame, stage.first_frame + 12) << "a tunnel frame every 80 ms";

  FakeTerminal missing;
  FrameFeed marquee_only(numbered_frames(3));
  play(missing, marquee_only, settings);
  EXPECT_TRUE(missing.drawn.empty()) << "a stream that ends before the tunnel ends the play, looped or not";
}

TEST(Player, TimeStoppedBySigstopCountsAsAPause) {
  // Kept alive for the whole test, while the event below raises SIGCONT.
  const StopSignals signals;
  FakeTerminal terminal;
  // Stopped at 1 s, continued 5 s later: the player sees only SIGCONT.
  terminal.at(seconds(1), [&] {
    terminal.pass(seconds(5));
    std::raise(SIGCONT);
    signals.let_through();
  });
  terminal.press(seconds(8), 'q');
  const ShowTally tally = play_show(terminal, {});
  EXPECT_LE(time_counted(tally), seconds(3)) << "8 s played, 5 of them stopped";
  // The stop starts during a marquee frame, so the time counted may be short by up to one 120 ms
  // frame beyond the 5 s stopped.
  EXPECT_GE(time_counted(tally), seconds(3) - milliseconds(120)) << "at most a marquee frame more left out";
  EXPECT_EQ(terminal.resumed, 1) << "the picture drawn again";
  const auto after = std::ranges::find_if(terminal.drawn, [](const auto& d) { return d.at > seconds(1); });
  ASSERT_NE(after, terminal.drawn.end());
  // The frame due is drawn at the continue, 6 s, and the next a full frame later: the frames
  // missed while stopped are not drawn in a rush.
  EXPECT_EQ(after->at, seconds(6)) << "the next frame at once, and no burst";
  EXPECT_EQ(std::next(after)->at, seconds(6) + milliseconds(120));
}

TEST(Player, TimeStoppedAndSpentInTheBackgroundIsOnePause) {
  const StopSignals signals;
  // Here wait_for_foreground is what moves the clock from 3 s to 6 s.
  FakeTerminal terminal;
  // Stopped at 1 s, continued in the background 2 s later (bg), brought to
  // the foreground at 6 s (fg).
  terminal.at(seconds(1), [&] {
    terminal.pass(seconds(2));
    terminal.background_until(seconds(6));
    std::raise(SIGCONT);
    signals.let_through();
  });
  terminal.press(seconds(8), 'q');
  const ShowTally tally = play_show(terminal, {});
  EXPECT_LE(time_counted(tally), seconds(3)) << "8 s played, 5 of them stopped or in the background";
  EXPECT_GE(time_counted(tally), seconds(3) - milliseconds(120)) << "at most a marquee frame more left out";
  EXPECT_EQ(terminal.resumed, 1) << "drawn again once, in the foreground";
  const auto after = std::ranges::find_if(terminal.drawn, [](const auto& d) { return d.at > seconds(1); });
  ASSERT_NE(after, terminal.drawn.end());
  // The first frame after the stop comes at 6 s, when the player is back in the foreground.
  EXPECT_EQ(after->at, seconds(6)) << "nothing drawn in the background";
}

// A terminal that stops reading for a while (its program stopped, a machine
// too loaded) holds up a frame; the show keeps its clock.
TEST(Player, AfterAStallSkipsTheLateFramesAndEndsEachStageWhenDue) {
  // Each case holds up the first frame drawn from `stall_from` by `stall`. The 50 ms stall is
  // shorter than a 120 ms marquee frame, so the bounds below allow it to skip no frame at all.
  struct Case {
    Duration stall_from;
    Duration stall;
    int fps;
  };
  const Case cases[] = {
      {seconds(35), seconds(3), 25},
      {seconds(36), milliseconds(2500), 25},
      {seconds(37), seconds(10), 25},
      {seconds(35), seconds(3), 10},
      {seconds(35), milliseconds(50), 25},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    terminal.stall_drawing(c.stall_from, c.stall);
    const ShowTally tally = play_show(terminal, {.fps = c.fps, .loop = false, .stages = {}});
    Duration skipped_time{};
    Duration planned{};
    for (int stage = 0; stage < show_plan().count(); ++stage) {
      const PlannedStage& planned_stage = show_plan().stage(stage);
      const Duration frame_time = frame_duration(c.fps, planned_stage.delay_multiplier);
      // The frames of the stage that the list holds: its planned frames cut at the list's end, and
      // zero for a stage that starts past the end.
      const int listed = std::max(std::min(planned_stage.frames, show_plan().listed_frames() - planned_stage.first_frame), 0);
      // Each stage's counted time stays within one of its frame times of its planned time,
      // whatever was skipped.
      EXPECT_NEAR(std::chrono::duration<double>(tally.time(stage)).count(),
                  std::chrono::duration<double>(listed * frame_time).count(),
                  std::chrono::duration<double>(frame_time).count())
          << planned_stage.name << " after a stall of " << c.stall.count() << " ns at " << c.fps << " fps";
      // Every listed frame is either drawn and counted or skipped: none is lost, and none counted
      // twice.
      EXPECT_EQ(tally.frames(stage) + tally.skipped(stage), listed) << planned_stage.name << ": every frame played";
      skipped_time += tally.skipped(stage) * frame_time;
      planned += listed * frame_time;
    }
    EXPECT_EQ(terminal.now() - START, planned) << "the show ends when due";
    // The longest frame, of 3 frame times, as a marquee frame is: 120 ms at 25 fps. The skipped
    // time must match the stall within it.
    const Duration longest_frame = frame_duration(c.fps, 3);
    EXPECT_GE(skipped_time, c.stall - longest_frame) << "the frames of the stall skipped";
    EXPECT_LE(skipped_time, c.stall + longest_frame) << "and no more";
    // Strictly increasing draw times: no two frames are drawn at the same moment to catch up.
    for (std::size_t d = 1; d < terminal.drawn.size(); ++d) {
      ASSERT_GT(terminal.drawn[d].at, terminal.drawn[d - 1].at) << "no burst of frames to catch up";
    }
  }
}

// The statuses must be exactly these four: the hint at the start, cleared after
// KEY_HINT_SHOWN_FOR, and the same again from 10 s.
TEST(Player, NamesTheKeysAtTheStartAndAgainOnQuestionMark) {
  FakeTerminal terminal;
  terminal.press(seconds(10), '?');
  terminal.press(seconds(20), 'q');
  play_show(terminal, {});
  const std::vector<FakeTerminal::Status> expected = {
      {Duration::zero(), key_hint(false)}, {KEY_HINT_SHOWN_FOR, ""}, {seconds(10), key_hint(false)},
      {seconds(10) + KEY_HINT_SHOWN_FOR, ""}};
  EXPECT_EQ(terminal.statuses, expected);
  EXPECT_NE(key_hint(false).find("?:"), std::string::npos) << "the hint names ? itself";
  constexpr std::size_t COMMON_TERMINAL_WIDTH = 80;
  EXPECT_LE(key_hint(false).size(), COMMON_TERMINAL_WIDTH) << "the whole hint shows in a terminal of 80 columns";

  FakeTerminal looping;
  looping.press(seconds(1), 'x');
  play_show(looping, {.fps = DEFAULT_FPS, .loop = true, .stages = {}});
  // A looping show starts with a hint of its own, key_hint(true).
  EXPECT_EQ(looping.statuses.front().text, key_hint(true)) << "every key ends a show that repeats";
}

// The read end of a pipe that nothing is written to yet, as a FIFO that
// nobody writes; the write end is closed with it.
class SilentPipe {
 public:
  // Both ends are opened with O_CLOEXEC; if the pipe cannot be made, the constructor throws and no
  // pipe is left to close.
  SilentPipe() {
    if (pipe2(ends_, O_CLOEXEC) != 0) {
      throw std::runtime_error("cannot make a pipe");
    }
  }
  // Only the write end is closed here; the read end is left to the feed. Copying is deleted so
  // that no two objects close the same descriptor.
  ~SilentPipe() { close(ends_[1]); }
  SilentPipe(const SilentPipe&) = delete;
  SilentPipe& operator=(const SilentPipe&) = delete;

  // The read end, for a feed to close.
  int reader() const { return ends_[0]; }
  // A frame's number followed by FRAME_HEIGHT newlines, so the number fills the first row, as
  // FakeTerminal::draw expects.
  void write_frame(int number) const {
    const std::string frame = std::to_string(number) + std::string(FRAME_HEIGHT, '\n');
    ASSERT_EQ(write(ends_[1], frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  }

 private:
  int ends_[2] = {-1, -1};
};

// Nothing comes down the pipe, so the player waits with no deadline: sleep wakes only at the 'q'
// pressed at 30 s, and the play ends exactly then.
TEST(Player, WaitsForAStreamThatBringsNothingAndStillQuitsAtOnce) {
  const SilentPipe silent;
  FakeTerminal terminal;
  terminal.press(seconds(30), 'q');
  FrameFeed feed(silent.reader(), "never.fifo", FrameFeed::Kept::NONE);
  play(terminal, feed, {});
  EXPECT_EQ(terminal.statuses.front(), (FakeTerminal::Status{Duration::zero(), "waiting for frames"}));
  // While no frame comes, the status stays the waiting message; the hint of the keys never
  // replaces it.
  EXPECT_EQ(terminal.statuses.back().text, "waiting for frames") << "and nothing else while nothing comes";
  EXPECT_TRUE(terminal.drawn.empty());
  EXPECT_EQ(terminal.now() - START, seconds(30));
}

// The frame written at 2 s makes the pipe readable, so sleep returns true at 2 s and the frame is
// drawn at that moment.
TEST(Player, DrawsTheFirstFrameOfASlowStreamAsItComes) {
  const SilentPipe slow;
  FakeTerminal terminal;
  terminal.at(seconds(2), [&slow] { slow.write_frame(0); });
  terminal.press(seconds(3), 'q');
  FrameFeed feed(slow.reader(), "slow.fifo", FrameFeed::Kept::NONE);
  play(terminal, feed, {});
  ASSERT_EQ(terminal.drawn.size(), 1U);
  EXPECT_EQ(terminal.drawn.front().at, seconds(2));
  // The key hint is shown only once the first frame arrives, not at the start.
  EXPECT_EQ(terminal.statuses, (std::vector<FakeTerminal::Status>{{Duration::zero(), "waiting for frames"},
                                                                   {seconds(2), key_hint(false)}}));
}

// Frame 0 comes at once and frames 1 to 5 only at 3 s; the player waits for them instead of
// skipping frames as late.
TEST(Player, AStreamThatKeepsTheShowWaitingSetsThePaceAndLosesNoFrame) {
  const SilentPipe slow;
  FakeTerminal terminal;
  terminal.at(Duration::zero(), [&slow] { slow.write_frame(0); });
  terminal.at(seconds(3), [&slow] {
    for (int frame = 1; frame < 6; ++frame) {
      slow.write_frame(frame);
    }
  });
  terminal.press(seconds(5), 'q');
  FrameFeed feed(slow.reader(), "slow.fifo", FrameFeed::Kept::NONE);
  const ShowTally tally = play(terminal, feed, {});
  EXPECT_EQ(frames_drawn(terminal), counting(0, 6));
  EXPECT_EQ(tally.skipped(stage_named("marquee")), 0);
  ASSERT_EQ(terminal.drawn.size(), 6U);
  EXPECT_EQ(terminal.drawn[1].at, seconds(3)) << "the late frame at once";
  // Once they come, frames keep the marquee pace: frames 1 to 5 are drawn at 3 s, 3.12 s and so
  // on, up to 3.48 s, all before the quit at 5 s.
  EXPECT_EQ(terminal.drawn[2].at, seconds(3) + milliseconds(120)) << "and the next a frame's time later";
}

}  // namespace
}  // namespace textshow::play
