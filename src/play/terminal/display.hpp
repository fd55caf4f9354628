#pragma once

#include <optional>
#include <string>

#include "play/colors/colored_frame.hpp"

namespace textshow::play {

// Where live play shows its frames and its status line, and whence its keys
// come: the terminal, or a stand-in that a test reads.
class Display {
 public:
  virtual ~Display() = default;

  // The colours the display can show: frames are coloured at this depth.
  virtual ColorDepth depth() const = 0;

  // Draws `frame` in its colours.
  virtual void draw(const ColoredFrame& frame) = 0;

  // A short line shown below the frame, or over its bottom where there is
  // no room below, until it is set again; empty for none.
  virtual void set_status(std::string status) = 0;
  virtual const std::string& status() const = 0;

  // Gives the display back while the program is stopped (Ctrl-Z).
  virtual void suspend() = 0;

  // Takes the display again after suspend(), or after the program was
  // stopped and continued, and draws it anew.
  virtual void resume() = 0;

  // The next key pressed, if any.
  virtual std::optional<int> next_key() = 0;
};

}  // namespace textshow::play
