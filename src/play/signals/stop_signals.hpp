#pragma once

#include <csignal>

#include <exception>
#include <iterator>
#include <optional>

namespace textshow::play {

// Thrown from deep within a long piece of work that a stop signal cut short;
// the export that runs it ends by the signal.
class StopArrived : public std::exception {
 public:
  const char* what() const noexcept override { return "stopped by a signal"; }
};

// Turns every signal that ends a process by default and can be caught
// (Ctrl-C, Ctrl-\, SIGTERM, SIGHUP, SIGPIPE, the user's and the timers'
// signals, the processor time limit) into a request to stop, and Ctrl-Z into
// a request to suspend, that the program sees, so that it can give the
// terminal back (and leave no half-written file) before the program stops.
// While it lives, these signals, SIGCONT and the terminal's resize signal
// arrive only during wait_mask() waits, which makes a wait and a signal never
// miss each other.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal mask to wait with (ppoll): every signal let through.
  const sigset_t& wait_mask() const { return wait_mask_; }

  // Lets through the signals that arrived while held. A wait that returns
  // because something is ready (ppoll) does not: without this, a stream
  // that is never late would hold them back for ever.
  void let_through() const;

  // The stop signal that arrived, if one did.
  static std::optional<int> caught();

  // Whether a stop signal has arrived, letting through one that is held: for
  // a long piece of work that waits for nothing, such as drawing or encoding
  // a large picture, which a stop must cut short. Costs a system call, so it
  // is asked once for many pixels, never for each.
  static bool stop_arrived();

  // Throws StopArrived if a stop signal has arrived (stop_arrived()).
  static void stop_if_arrived();

  // The terminal has hung up without a SIGHUP: caught() says SIGHUP.
  static void note_hangup();

  // Whether Ctrl-Z (SIGTSTP) arrived since the last call.
  static bool take_suspend();

  // Whether the process was continued (SIGCONT) since the last call.
  static bool take_continued();

  // Stops the process as Ctrl-Z does by default; returns once it is continued.
  static void suspend();

  // Ends the program by `signal` as if it had never been caught.
  [[noreturn]] static void end_by(int signal);

  // Makes a write into a pipe that nobody reads, or past the limit on the
  // size of files (ulimit -f), fail with an error that the program reports,
  // rather than end the program without a word and leave a file cut short.
  // Called once, at the start.
  static void let_writes_fail();

 private:
  static constexpr int NOTED_SIGNALS[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,  SIGPIPE, SIGUSR1, SIGUSR2,
                                          SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGTSTP, SIGCONT};

  sigset_t wait_mask_{};
  sigset_t old_mask_{};
  struct sigaction old_actions_[std::size(NOTED_SIGNALS)]{};
};

}  // namespace textshow::play
