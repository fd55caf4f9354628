#include "play/input/frame_feed.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

#include "play/input/stream_opening.hpp"

namespace textshow::play {

namespace {

constexpr std::size_t READ_SIZE = 1 << 16;

bool regular_file(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

FrameFeed::FrameFeed(std::vector<Frame> frames)
    : kept_(std::make_move_iterator(frames.begin()), std::make_move_iterator(frames.end())),
      taken_(static_cast<int>(kept_.size())),
      replaying_(true),
      held_frame_(!kept_.empty()) {}

FrameFeed::FrameFeed(int descriptor, std::string name, Kept kept)
    : buffer_(READ_SIZE), descriptor_(descriptor), stream_ended_(false), name_(std::move(name)) {
  rereadable_ = kept == Kept::TO_PLAY_AGAIN && regular_file(descriptor_);
  keeping_ = rereadable_ ? Kept::NONE : kept;
}

FrameFeed::~FrameFeed() {
  if (descriptor_ > STDIN_FILENO) {
    ::close(descriptor_);
  }
}

bool FrameFeed::has_frame() const { return position_ < kept_end() || (!replaying_ && !ahead_.empty()); }

const Frame& FrameFeed::front() const {
  return position_ < kept_end() ? kept_[static_cast<std::size_t>(position_ - first_kept_)] : ahead_.front();
}

void FrameFeed::pop() {
  if (position_++ < kept_end()) {
    return;
  }
  keep(std::move(ahead_.front()));
  ahead_.pop_front();
  ++taken_;
  split_pending();
}

void FrameFeed::keep(Frame frame) {
  if (keeping_ == Kept::TO_GO_BACK || (keeping_ == Kept::TO_PLAY_AGAIN && std::ssize(kept_) < MAX_FRAMES_KEPT)) {
    kept_.push_back(std::move(frame));
  }
  if (std::ssize(kept_) > MAX_FRAMES_KEPT) {
    kept_.pop_front();
    ++first_kept_;
  }
}

// The frames kept lead up to the next one only if they end where the
// stream stands, or if the stream is over and they are played again.
int FrameFeed::earliest() const { return replaying_ || kept_end() == taken_ ? first_kept_ : position_; }

void FrameFeed::back_to(int frame) { position_ = std::clamp(frame, earliest(), position_); }

bool FrameFeed::ended() const { return !has_frame() && (replaying_ || stream_ended_); }

int FrameFeed::descriptor() const { return replaying_ || stream_ended_ || full() ? -1 : descriptor_; }

bool FrameFeed::full() const { return std::ssize(ahead_) >= MAX_FRAMES_AHEAD || !pending_.empty(); }

// Signals are let through every few frames and before every read: frames
// held in memory, or a stream that is always ready (a file, /dev/zero), never
// make ppoll wait, and a signal held back would then never arrive. Letting
// them through costs two system calls, too many to spend on every frame of a
// stream of blank ones.
bool FrameFeed::next_frame(const StopSignals* signals) {
  for (bool reading = false;; reading = true) {
    if (signals != nullptr && (reading || ++frames_since_signals_ >= FRAMES_BETWEEN_SIGNALS)) {
      frames_since_signals_ = 0;
      signals->let_through();
    }
    if (signals != nullptr && StopSignals::caught()) {
      return false;
    }
    if (has_frame() || ended()) {
      return has_frame();
    }
    if (signals == nullptr) {
      read_some();
      continue;
    }
    wait_and_read(signals->wait_mask());
    if (StopSignals::take_suspend()) {
      StopSignals::suspend();
    }
  }
}

void FrameFeed::read_some() {
  // A FIFO that no writer has opened yet reads as ended; poll waits for one.
  pollfd watched = {.fd = descriptor_, .events = POLLIN, .revents = 0};
  if (::poll(&watched, 1, -1) < 0) {
    if (errno != EINTR) {
      throw unreadable(errno, name_);
    }
    return;
  }
  read_ready();
}

// Reads what ppoll or poll has found ready.
void FrameFeed::read_ready() {
  const ssize_t count = ::read(descriptor_, buffer_.data(), buffer_.size());
  if (count > 0) {
    pending_ = std::string_view(buffer_.data(), static_cast<std::size_t>(count));
  } else if (count == 0) {
    splitter_.finish();
    stream_ended_ = true;
  } else if (errno != EINTR) {
    throw unreadable(errno, name_);
  }
  split_pending();
}

void FrameFeed::wait_and_read(const sigset_t& wait_mask) {
  pollfd watched = {.fd = descriptor(), .events = POLLIN, .revents = 0};
  if (watched.fd >= 0 && ::ppoll(&watched, 1, nullptr, &wait_mask) > 0) {
    read_ready();
  }
}

// Splits the bytes read but not split yet into frames as far as there is room.
void FrameFeed::split_pending() {
  for (;;) {
    if (splitter_.has_frame()) {
      if (std::ssize(ahead_) >= MAX_FRAMES_AHEAD) {
        return;
      }
      ahead_.push_back(splitter_.take_frame());
      held_frame_ = true;
    }
    if (pending_.empty()) {
      return;
    }
    pending_.remove_prefix(splitter_.feed(pending_));
  }
}

bool FrameFeed::replay() {
  if (!held_frame_) {
    return false;
  }
  if (rereadable_ && ::lseek(descriptor_, 0, SEEK_SET) == 0) {
    ahead_.clear();
    pending_ = {};
    splitter_ = FrameSplitter();
    stream_ended_ = false;
    kept_.clear();
    first_kept_ = 0;
    taken_ = 0;
    position_ = 0;
    return true;
  }
  if (kept_.empty() || first_kept_ > 0) {
    return false;
  }
  replaying_ = true;
  position_ = 0;
  return true;
}

}  // namespace textshow::play
