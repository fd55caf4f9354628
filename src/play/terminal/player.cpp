#include "play/terminal/player.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "play/signals/stop_signals.hpp"
#include "play/terminal/key_action.hpp"

namespace textshow::play {

namespace {

// How long a new rate stays on the status line.
constexpr Duration RATE_SHOWN_FOR = std::chrono::seconds(2);

// How far the arrow keys go back or forward.
constexpr Duration SEEK_STEP = std::chrono::seconds(5);

constexpr char LOOPING_KEY_HINT[] = "any key ends the show";

// The first of the keys a row names: "q" of "q or Esc".
std::string_view first_key(const KeyRow& row) { return row.keys.substr(0, row.keys.find(" or ")); }

}  // namespace

std::string key_hint(bool looping) {
  if (looping) {
    return LOOPING_KEY_HINT;
  }
  std::string hint;
  std::string_view separator;
  for (const KeyRow& row : key_table()) {
    hint.append(separator).append(first_key(row)).append(":").append(row.hint);
    separator = " ";
  }
  return hint;
}

Player::Player(Display& display, PlayClock& clock, FrameFeed& feed, const StagePlan& plan,
               const PlaySettings& settings, ShowTally& tally)
    : display_(display),
      clock_(clock),
      feed_(feed),
      plan_(plan),
      settings_(settings),
      tally_(tally),
      pacer_(settings.fps, clock.now()),
      skip_to_(excerpt_start()),
      hint_shown_until_(clock.now() + KEY_HINT_SHOWN_FOR) {}

void Player::run() {
  while (!quit_ && !StopSignals::caught()) {
    step_began_ = clock_.now();
    if (!step(step_began_)) {
      break;
    }
    show_status(clock_.now());
    wait();
    answer_job_control(clock_.now());
    handle_keys(clock_.now());
  }
  tally_.finish(clock_.now());
}

// Shows the next frame if it is due; false once the show is over.
bool Player::step(TimePoint now) {
  pass_skipped_frames();
  if (!sought_ && (paused_ || now < pacer_.due())) {
    return true;
  }
  if (!sought_ && !waited_for_stream_) {
    skip_late_frames(now);
  }
  if (excerpt_over()) {
    return play_again();
  }
  if (feed_.has_frame()) {
    show_next(now);
    return true;
  }
  return !feed_.ended() || play_again();
}

// A round that showed no frame, as of a stream that ends before the stages
// asked for, would show none again: the play ends rather than spin.
bool Player::play_again() {
  if (!settings_.loop || !played_this_round_ || !feed_.replay()) {
    return false;
  }
  played_this_round_ = false;
  skip_to_ = excerpt_start();
  return true;
}

int Player::excerpt_start() const { return plan_.stage(settings_.stages.first).first_frame; }

// Nothing more is taken once the stages asked for are over: the rest of a
// stream may never come.
bool Player::excerpt_over() const {
  return settings_.stages.passed(plan_.stage_of(std::max(feed_.position(), skip_to_)));
}

void Player::pass_skipped_frames() {
  while (feed_.position() < skip_to_ && feed_.has_frame() && !excerpt_over()) {
    feed_.pop();
  }
}

// Passes over the frames whose time is over by `now`, however many the
// stall took, so that the one shown is the one due now.
void Player::skip_late_frames(TimePoint now) {
  while (feed_.has_frame() && !excerpt_over() &&
         pacer_.missed(now, plan_.stage(plan_.stage_of(feed_.position())).delay_multiplier)) {
    note_skipped_frame(plan_, feed_.position(), tally_, pacer_);
    feed_.pop();
    played_this_round_ = true;
  }
}

// A frame gone to by a key is shown at once, and has its whole time from
// then, or from the end of the pause it is shown in.
void Player::show_next(TimePoint now) {
  const int frame = feed_.position();
  display_.draw(ColoredFrame(feed_.front(), plan_.stage(plan_.stage_of(frame)).colors, display_.depth()));
  feed_.pop();
  shown_any_ = true;
  played_this_round_ = true;
  waited_for_stream_ = false;
  if (sought_) {
    pacer_.restart(now);
    sought_ = false;
    if (paused_) {
      paused_at_ = now;
    }
  }
  note_shown_frame(plan_, frame, now, tally_, pacer_);
  if (paused_) {
    tally_.pause(now);
  }
}

// The frame the show stands at: the one a key went to until it is shown,
// else the one shown (or skipped for being late) last; before any, the
// excerpt's first.
int Player::current_frame() const {
  const int next = std::max(feed_.position(), skip_to_);
  return std::max(sought_ ? next : next - 1, excerpt_start());
}

// The last frame a key can go to: the after-show goes on without end as far
// as the plan knows.
int Player::last_frame() const {
  const PlannedStage& after_show = plan_.stage(plan_.after_show());
  return after_show.first_frame + after_show.frames - 1;
}

// Shows `frame` next, at once, whether paused or not; no earlier than the
// excerpt's start, nor than the feed can go back to. The frames passed over
// on the way forward count for nothing.
void Player::go_to(int frame) {
  const int target = std::clamp(frame, excerpt_start(), last_frame());
  if (target < feed_.position()) {
    feed_.back_to(target);
  }
  skip_to_ = target;
  sought_ = true;
}

Duration Player::frame_time(int frame) const {
  return frame_duration(pacer_.fps(), plan_.stage(plan_.stage_of(frame)).delay_multiplier);
}

// The frame on the screen SEEK_STEP of play before `frame` began, at the rate
// of now; the excerpt's first if that is earlier.
int Player::step_back_from(int frame) const {
  Duration gone{};
  while (frame > excerpt_start() && gone < SEEK_STEP) {
    gone += frame_time(--frame);
  }
  return frame;
}

// The frame on the screen SEEK_STEP of play after `frame` began.
int Player::step_on_from(int frame) const {
  for (Duration gone = frame_time(frame); gone <= SEEK_STEP && frame < last_frame(); gone += frame_time(frame)) {
    ++frame;
  }
  return frame;
}

void Player::step_frame(int frames, TimePoint now) {
  if (!paused_) {
    toggle_pause(now);
  }
  go_to(current_frame() + frames);
}

// The start of the stage `offset` stages from the one the show stands in,
// no earlier than the excerpt's first. Past the excerpt's last stage the play
// ends; past the after-show, whatever the stream brings is passed over.
void Player::go_to_stage(int offset) {
  const int stage = std::max(plan_.stage_of(current_frame()) + offset, settings_.stages.first);
  go_to(stage > plan_.after_show() ? last_frame() : plan_.stage(stage).first_frame);
}

// The frame on the screen when the pause began has the rest of its time
// after it, so that every frame stays its time whatever the pauses, and the
// summary's rate stays the show's.
void Player::toggle_pause(TimePoint now) {
  paused_ = !paused_;
  if (paused_) {
    tally_.pause(now);
    paused_at_ = now;
  } else {
    tally_.resume(now);
    pacer_.restart(pacer_.due() + (now - paused_at_));
  }
}

void Player::change_rate(int fps, TimePoint now) {
  pacer_.set_fps(fps);
  rate_shown_until_ = now + RATE_SHOWN_FOR;
}

// Ctrl-Z gives the terminal back and stops the program until it is
// continued; the time stopped counts as a pause. A program stopped by
// SIGSTOP cannot know when it stopped, only that it was after this step
// began: the time since then counts as a pause, which leaves out at most
// one sleep between frames besides the time stopped. Continued in the
// background (`bg`), it waits to be in the foreground again, and the time
// in the background belongs to the same pause. Either way it gets its
// terminal settings and picture back.
void Player::answer_job_control(TimePoint now) {
  if (StopSignals::take_suspend()) {
    display_.suspend();
    StopSignals::suspend();
    come_back(now);
  } else if (StopSignals::take_continued()) {
    come_back(step_began_);
  }
}

// Waits for the foreground and takes the display again; the time since
// `stopped` counts as a pause.
void Player::come_back(TimePoint stopped) {
  clock_.wait_for_foreground();
  // The continuing that brought it back is answered here, not again.
  StopSignals::take_continued();
  leave_out(stopped, clock_.now());
  // A stop signal that came in the background ends the play; the terminal
  // is not the program's to draw on then.
  if (!StopSignals::caught()) {
    display_.resume();
  }
}

// The time from `from` to `to` counts as a pause, and the next frame is due at once.
void Player::leave_out(TimePoint from, TimePoint to) {
  if (!paused_) {
    tally_.pause(from);
    tally_.resume(to);
    pacer_.restart(to);
  }
}

std::string Player::status(TimePoint now) const {
  if (paused_) {
    return "paused: space resumes";
  }
  if (now < rate_shown_until_) {
    return std::to_string(pacer_.fps()) + " fps";
  }
  if (!shown_any_ && !feed_.has_frame() && !feed_.ended()) {
    return "waiting for frames";
  }
  if (now < hint_shown_until_) {
    return key_hint(settings_.loop);
  }
  return "";
}

void Player::show_status(TimePoint now) {
  std::string shown = status(now);
  if (shown != display_.status()) {
    display_.set_status(std::move(shown));
  }
}

void Player::handle_keys(TimePoint now) {
  while (const std::optional<int> key = display_.next_key()) {
    const KeyPress press = key_press(*key, settings_.loop);
    switch (press.action) {
      case KeyAction::QUIT:
        quit_ = true;
        return;
      case KeyAction::PAUSE:
        toggle_pause(now);
        break;
      case KeyAction::FASTER:
        change_rate(faster_fps(pacer_.fps()), now);
        break;
      case KeyAction::SLOWER:
        change_rate(slower_fps(pacer_.fps()), now);
        break;
      case KeyAction::SECONDS_BACK:
        go_to(step_back_from(current_frame()));
        break;
      case KeyAction::SECONDS_ON:
        go_to(step_on_from(current_frame()));
        break;
      case KeyAction::FRAME_BACK:
        step_frame(-1, now);
        break;
      case KeyAction::FRAME_ON:
        step_frame(1, now);
        break;
      case KeyAction::STAGE:
        if (settings_.stages.holds(press.stage)) {
          go_to(plan_.stage(press.stage).first_frame);
        }
        break;
      case KeyAction::PREVIOUS_STAGE:
        go_to_stage(-1);
        break;
      case KeyAction::NEXT_STAGE:
        go_to_stage(1);
        break;
      case KeyAction::START:
        go_to(excerpt_start());
        break;
      case KeyAction::SHOW_KEYS:
        hint_shown_until_ = now + KEY_HINT_SHOWN_FOR;
        break;
      case KeyAction::NONE:
        break;
    }
  }
}

void Player::wait() {
  if (!feed_.has_frame() && !feed_.ended()) {
    waited_for_stream_ = true;
  }
  if (clock_.sleep(wake_time(clock_.now()), feed_.descriptor())) {
    feed_.read_some();
  }
}

// When the next frame is due or the status line is to change; none while
// paused or while the stream has yet to bring the next frame, with nothing
// on the status line to take away.
std::optional<TimePoint> Player::wake_time(TimePoint now) const {
  std::optional<TimePoint> wake;
  const auto wake_by = [&wake](TimePoint at) { wake = wake ? std::min(*wake, at) : at; };
  if (has_deadline()) {
    wake_by(pacer_.due());
  }
  for (const TimePoint status_goes : {rate_shown_until_, hint_shown_until_}) {
    if (now < status_goes) {
      wake_by(status_goes);
    }
  }
  return wake;
}

bool Player::has_deadline() const {
  return !paused_ && (excerpt_over() || feed_.has_frame() || feed_.ended());
}

}  // namespace textshow::play
