#pragma once

#include <optional>
#include <string>

#include "play/input/frame_feed.hpp"
#include "play/terminal/display.hpp"
#include "play/terminal/play_clock.hpp"
#include "play/timeline/pacer.hpp"
#include "play/timeline/show_tally.hpp"
#include "play/timeline/stage_plan.hpp"
#include "play/timeline/stage_range.hpp"

namespace textshow::play {

// How long the keys are named on the status line: at the start, and after `?`.
inline constexpr Duration KEY_HINT_SHOWN_FOR = std::chrono::seconds(4);

// How a show is to be played live.
struct PlaySettings {
  int fps = DEFAULT_FPS;
  // Play again and again until a key is pressed.
  bool loop = false;
  // The stages to play; the frames of earlier ones are passed over.
  StageRange stages;
};

// The status line that names the keys: what they do while the show plays
// once, and that any of them ends a show that repeats.
std::string key_hint(bool looping);

// Plays the frames of a feed on the display, paced by the clock, until they
// (or the stages asked for) end, a key quits or a stop signal arrives.
// Between frames it sleeps until the next one is due, a key is pressed, the
// stream brings more or a signal arrives. The show keeps its clock: after a
// stall, the frames whose time is over are skipped, and each stage ends when
// it is due. A stream that keeps the show waiting sets the pace instead: the
// frame that comes late is shown, and the next ones count from it.
// Keys go back (as far as the feed can) and forward in it: the frame gone to
// is shown at once, paused or not, and the next ones count from it.
class Player {
 public:
  Player(Display& display, PlayClock& clock, FrameFeed& feed, const StagePlan& plan, const PlaySettings& settings,
         ShowTally& tally);

  void run();

 private:
  bool step(TimePoint now);
  bool play_again();
  int excerpt_start() const;
  bool excerpt_over() const;
  void pass_skipped_frames();
  void skip_late_frames(TimePoint now);
  void show_next(TimePoint now);
  int current_frame() const;
  int last_frame() const;
  void go_to(int frame);
  Duration frame_time(int frame) const;
  int step_back_from(int frame) const;
  int step_on_from(int frame) const;
  void step_frame(int frames, TimePoint now);
  void go_to_stage(int offset);
  void toggle_pause(TimePoint now);
  void change_rate(int fps, TimePoint now);
  void answer_job_control(TimePoint now);
  void come_back(TimePoint stopped);
  void leave_out(TimePoint from, TimePoint to);
  std::string status(TimePoint now) const;
  void show_status(TimePoint now);
  void handle_keys(TimePoint now);
  void wait();
  std::optional<TimePoint> wake_time(TimePoint now) const;
  bool has_deadline() const;

  Display& display_;
  PlayClock& clock_;
  FrameFeed& feed_;
  const StagePlan& plan_;
  PlaySettings settings_;
  ShowTally& tally_;
  Pacer pacer_;
  // Frames before this one are passed over without being shown: those of
  // stages before the excerpt, and those that a key goes past, however many
  // of them the stream has yet to bring.
  int skip_to_ = 0;
  // A key went to a frame, which is shown as soon as it is there.
  bool sought_ = false;
  bool shown_any_ = false;
  // Frames shown or skipped for being late since the show last began.
  bool played_this_round_ = false;
  // The stream had yet to bring the next frame when the player last went to
  // sleep: when it comes, it is shown however late.
  bool waited_for_stream_ = false;
  // When the current step began: a stop by SIGSTOP, which the program cannot
  // see coming, fell after it.
  TimePoint step_began_{};
  TimePoint rate_shown_until_{};
  TimePoint hint_shown_until_{};
  bool paused_ = false;
  // When the pause began, if one is on.
  TimePoint paused_at_{};
  bool quit_ = false;
};

}  // namespace textshow::play
