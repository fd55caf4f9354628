#pragma once

#include "play/signals/stop_signals.hpp"
#include "play/terminal/play_clock.hpp"

namespace textshow::play {

// The steady clock, and a sleep that the terminal's keys, the stream and the
// stop signals end early.
class TerminalClock final : public PlayClock {
 public:
  // `keys` is the descriptor that becomes readable when a key is pressed.
  TerminalClock(int keys, const StopSignals& signals) : keys_(keys), signals_(signals) {}

  TimePoint now() const override { return Clock::now(); }
  bool sleep(std::optional<TimePoint> until, int stream) override;
  void wait_for_foreground() override;

 private:
  int keys_;
  const StopSignals& signals_;
};

}  // namespace textshow::play
