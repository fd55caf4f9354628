#pragma once

#include <optional>

#include "play/timeline/pacer.hpp"

namespace textshow::play {

// The time that live play reads and its sleep between frames, taken from
// outside so that a test can make the time up.
class PlayClock {
 public:
  virtual ~PlayClock() = default;

  virtual TimePoint now() const = 0;

  // Sleeps until `until` (without limit if none), a key is pressed, the
  // stream read by `stream` (none if negative) has something to read, or a
  // signal arrives. Returns whether the stream has something to read.
  virtual bool sleep(std::optional<TimePoint> until, int stream) = 0;

  // Waits while the program, continued, is in the background of its
  // terminal (a job that `bg` sent on), until it is brought to the
  // foreground or a stop signal arrives.
  virtual void wait_for_foreground() = 0;
};

}  // namespace textshow::play
