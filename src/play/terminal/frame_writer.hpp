#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace textshow::play {

// Sends each update of the terminal in one write(), so that the terminal
// never shows half a frame. ncurses writes as it goes, a piece at every
// move of the cursor and whenever its small buffer fills; while an update
// runs, the descriptor it writes to leads into memory instead, and what
// gathered there goes to the terminal at once afterwards, between the marks
// of a synchronized update where the terminal holds its drawing back for
// them.
class FrameWriter {
 public:
  // `terminal` is the descriptor of the terminal; it is left open.
  explicit FrameWriter(int terminal);
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // The stream for ncurses to write to: the terminal, but during updates.
  std::FILE* drawing() const { return drawing_; }

  // Whether each update is to be marked as a synchronized update.
  void set_synchronized(bool synchronized) { synchronized_ = synchronized; }

  // Runs `update`, which writes through drawing(), and sends what it wrote
  // to the terminal in one write().
  void write_update(const std::function<void()>& update);

 private:
  void lead_drawing_to(int descriptor) const;
  void take_gathered();
  void send() const;

  int terminal_;
  std::FILE* drawing_ = nullptr;
  int gathered_ = -1;
  bool synchronized_ = false;
  std::string update_;
};

}  // namespace textshow::play
