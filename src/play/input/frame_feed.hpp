#pragma once

#include <csignal>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "play/input/frame.hpp"
#include "play/input/frame_splitter.hpp"
#include "play/signals/stop_signals.hpp"

namespace textshow::play {

// The frames to play, one after another: all of them held from the start (the
// show played in memory), or those of a stream, read as they are played. Of a
// stream it holds at most MAX_FRAMES_AHEAD frames that have not been taken
// yet; with that many it reads no more until one is taken, so that a stream
// faster than the player waits for it (back-pressure) and no stream, however
// long or fast, makes the feed grow. Frames are counted from 0, the first of
// the stream, again from 0 each time it is played again.
class FrameFeed {
 public:
  static constexpr int MAX_FRAMES_AHEAD = 256;
  // At most this many frames of a stream (5 MB, the show's 980 among them) are
  // kept, to be played again or gone back to.
  static constexpr int MAX_FRAMES_KEPT = 1000;

  // Which frames of a stream are kept as they are taken.
  enum class Kept {
    NONE,
    // The first MAX_FRAMES_KEPT, to play again; a regular file is read again
    // from its start instead.
    TO_PLAY_AGAIN,
    // The last MAX_FRAMES_KEPT taken, to go back to.
    TO_GO_BACK,
  };

  // Every frame there is, held to be played again and again.
  explicit FrameFeed(std::vector<Frame> frames);

  // The frames of the stream `name` that `descriptor` reads, keeping those
  // that `kept` says; the feed closes it.
  FrameFeed(int descriptor, std::string name, Kept kept);

  ~FrameFeed();
  FrameFeed(const FrameFeed&) = delete;
  FrameFeed& operator=(const FrameFeed&) = delete;

  // Whether the next frame is there to take.
  bool has_frame() const;
  const Frame& front() const;
  void pop();

  // The frame that front() gives, once there is one: the number of frames
  // taken since the start.
  int position() const { return position_; }

  // The earliest frame that the feed can go back to: any of the frames held
  // from the start, the frames kept to go back to, or none before position().
  int earliest() const;

  // Goes back to `frame`, no earlier than earliest() and no later than
  // position(): the frames from there are taken again.
  void back_to(int frame);

  // Every frame has been taken and the stream has no more.
  bool ended() const;

  // The descriptor to wait on for more frames; negative while the feed wants
  // none: it holds its most, or the stream has ended.
  int descriptor() const;

  // Waits until the next frame is there to take; false once the stream has
  // ended or, given `signals`, a stop signal has arrived (Ctrl-Z stops the
  // program while it waits). Throws std::system_error if the stream cannot
  // be read.
  bool next_frame(const StopSignals* signals = nullptr);

  // Takes what the stream has now, as far as there is room, waiting only if
  // it has nothing yet, as a FIFO that no writer has opened yet has not.
  // Throws std::system_error if it cannot be read.
  void read_some();

  // Waits until the stream has something to read or a signal of those that
  // `wait_mask` lets through arrives, and takes what it has.
  void wait_and_read(const sigset_t& wait_mask);

  // Starts again from the first frame; false if there is none to play again:
  // a stream is played again only if it is a regular file, or if its first
  // frames were kept to play again.
  bool replay();

  // Whether any frame has come so far: an empty stream plays no frame again.
  bool held_frame() const { return held_frame_; }

  const std::string& name() const { return name_; }

 private:
  void read_ready();
  void split_pending();
  void keep(Frame frame);
  int kept_end() const { return first_kept_ + static_cast<int>(kept_.size()); }
  // Whether it holds its most: MAX_FRAMES_AHEAD frames, or bytes read that
  // wait for room to be split.
  bool full() const;

  // Frames taken and kept, the first of them frame first_kept_.
  std::deque<Frame> kept_;
  int first_kept_ = 0;
  int position_ = 0;
  // Frames taken from the stream since it was (last) read from its start.
  int taken_ = 0;
  // Playing again from the frames kept, with no more to read.
  bool replaying_ = false;
  Kept keeping_ = Kept::NONE;
  bool rereadable_ = false;

  std::deque<Frame> ahead_;
  FrameSplitter splitter_;
  std::vector<char> buffer_;
  std::string_view pending_;
  int descriptor_ = -1;
  bool stream_ended_ = true;
  bool held_frame_ = false;
  // The slowest output takes about 2 ms a frame: a stop signal waits at
  // most some 30 ms.
  static constexpr int FRAMES_BETWEEN_SIGNALS = 16;
  int frames_since_signals_ = FRAMES_BETWEEN_SIGNALS;
  std::string name_;
};

}  // namespace textshow::play
