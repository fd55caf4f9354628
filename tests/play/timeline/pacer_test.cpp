/*
 * Checks frame pacing: how long a frame stays for a given rate and stage multiplier, the steps
 * between rates, and how a Pacer moves its due time as frames are shown late, skipped or given a
 * new rate.
 */
#include "play/timeline/pacer.hpp"

#include <gtest/gtest.h>

namespace textshow::play {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

TEST(FrameDuration, KeepsTheShowsRhythmAtEveryRate) {
  struct Case {
    int fps;
    int multiplier;
    Duration stay;
  };
  // A frame stays multiplier / fps seconds, and a multiplier of 0 counts as 1; 1 / 3 s is cut down
  // to whole nanoseconds.
  const Case cases[] = {
      {25, 1, milliseconds(40)},  {25, 3, milliseconds(120)}, {25, 2, milliseconds(80)},
      {25, 0, milliseconds(40)},  {1, 3, seconds(3)},         {1000, 1, milliseconds(1)},
      {3, 1, nanoseconds(333'333'333)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frame_duration(c.fps, c.multiplier), c.stay) << c.fps << " fps, multiplier " << int{c.multiplier};
  }
}

TEST(Fps, StepsFinelyWhenSlowAndStaysInRange) {
  struct Case {
    int fps;
    int faster;
    int slower;
  };
  const Case cases[] = {
      {MIN_FPS, 2, MIN_FPS}, {4, 5, 3}, {5, 10, 4}, {25, 30, 20}, {MAX_FPS - 2, MAX_FPS, MAX_FPS - 7},
      {MAX_FPS, MAX_FPS, MAX_FPS - 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(faster_fps(c.fps), c.faster) << "faster than " << c.fps;
    EXPECT_EQ(slower_fps(c.fps), c.slower) << "slower than " << c.fps;
  }
}

TEST(Pacer, SmallDelaysDoNotAddUp) {
  const TimePoint start{};
  Pacer pacer(25, start);
  // Each due time follows from the one before, not from when the frame was shown, so 100 frames of
  // 40 ms end at 4 s however late each one was.
  for (int frame = 0; frame < 100; ++frame) {
    pacer.advance_past_shown(pacer.due() + milliseconds(frame % 7), 1);  // each shown a little late
  }
  EXPECT_EQ(pacer.due(), start + seconds(4)) << "100 frames at 25 fps";
}

TEST(Pacer, CountsFromNowAfterALongDelay) {
  const TimePoint start{};
  Pacer pacer(25, start);
  pacer.advance_past_shown(start, 3);
  EXPECT_EQ(pacer.due(), start + milliseconds(120));
  const TimePoint late = start + seconds(5);
  pacer.advance_past_shown(late, 1);
  EXPECT_EQ(pacer.due(), late + milliseconds(40)) << "no burst of frames to catch up";
}

TEST(Pacer, WaitsOnlyUntilTheFrameIsDue) {
  const TimePoint start{};
  Pacer pacer(10, start);
  // At 10 fps a multiplier of 2 puts the next frame 200 ms on, so from 50 ms the wait is 150 ms,
  // and a time already past the due time waits zero, not a negative time.
  pacer.advance_past_shown(start, 2);
  EXPECT_EQ(pacer.wait_from(start + milliseconds(50)), milliseconds(150));
  EXPECT_EQ(pacer.wait_from(start + seconds(1)), Duration::zero());
  pacer.set_fps(20);
  pacer.advance_past_shown(pacer.due(), 1);
  EXPECT_EQ(pacer.due(), start + milliseconds(250)) << "a new rate counts from the next frame";
  pacer.restart(start + seconds(9));
  EXPECT_EQ(pacer.wait_from(start + seconds(9)), Duration::zero());
}

TEST(Pacer, MissesAFrameOnlyOnceItsWholeTimeIsOver) {
  struct Case {
    Duration late;
    int multiplier;
    bool missed;
  };
  // A frame is missed once it is late by its whole stay, which is 40 ms times the multiplier at 25
  // fps, with a multiplier of 0 again counting as 1.
  const Case cases[] = {
      {Duration::zero(), 1, false},       {milliseconds(39), 1, false}, {milliseconds(40), 1, true},
      {milliseconds(119), 3, false},      {milliseconds(120), 3, true}, {milliseconds(39), 0, false},
      {milliseconds(40), 0, true},        {seconds(3), 2, true},
  };
  const TimePoint start{};
  for (const Case& c : cases) {
    const Pacer pacer(25, start);
    EXPECT_EQ(pacer.missed(start + c.late, c.multiplier), c.missed) << c.late.count() << " ns late, multiplier " << c.multiplier;
  }
}

TEST(Pacer, ASkippedFrameKeepsTheClock) {
  const TimePoint start{};
  Pacer pacer(25, start);
  pacer.advance_past_shown(start, 1);
  const TimePoint stalled = start + seconds(3);
  int skipped = 0;
  // The due time starts at 40 ms and each skip adds 80 ms, so the skip numbered k happens while
  // 3000 - (40 + 80k) >= 80, for k from 0 to 36, and leaves the due time at exactly 3000 ms.
  for (; pacer.missed(stalled, 2); ++skipped) {
    pacer.advance_past_skipped(2);
  }
  EXPECT_EQ(skipped, 37) << "frames of 80 ms from 40 ms to 3 s";
  EXPECT_EQ(pacer.due(), start + milliseconds(40 + (37 * 80)));
  pacer.advance_past_shown(stalled, 2);
  EXPECT_EQ(pacer.due(), start + milliseconds(40 + (38 * 80))) << "the next one when it would have been";
}

}  // namespace
}  // namespace textshow::play
