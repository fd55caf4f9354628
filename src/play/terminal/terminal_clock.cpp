#include "play/terminal/terminal_clock.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace textshow::play {

namespace {

timespec timespec_of(Duration wait) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  return {.tv_sec = static_cast<time_t>(seconds.count()), .tv_nsec = static_cast<long>((wait - seconds).count())};
}

}  // namespace

bool TerminalClock::sleep(std::optional<TimePoint> until, int stream) {
  pollfd watched[] = {
      {.fd = keys_, .events = POLLIN, .revents = 0},
      {.fd = stream, .events = POLLIN, .revents = 0},
  };
  const nfds_t count = stream >= 0 ? 2 : 1;
  const timespec limit = timespec_of(until ? std::max(*until - now(), Duration::zero()) : Duration::zero());
  ppoll(watched, count, until ? &limit : nullptr, &signals_.wait_mask());
  signals_.let_through();
  // A terminal closed under a program that no shell passes SIGHUP on to
  // leaves its keys at an end for ever; it is taken as the hangup it is,
  // rather than spun on.
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    StopSignals::note_hangup();
  }
  return count == 2 && watched[1].revents != 0;
}

// The terminal is not touched meanwhile: a job in the background that set
// its modes or drew on it would be stopped by the terminal (SIGTTOU), or
// would draw over the shell. It stops itself instead, as the terminal would
// stop it, since `fg` sends a job that runs no signal; `fg` continues a job
// that is stopped.
void TerminalClock::wait_for_foreground() {
  for (;;) {
    signals_.let_through();
    const pid_t foreground = tcgetpgrp(keys_);
    if (foreground == -1 || foreground == getpgrp() || StopSignals::caught()) {
      return;
    }
    std::raise(SIGSTOP);
  }
}

}  // namespace textshow::play
