#include "play/terminal/synchronized_update.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace textshow::play {

namespace {

constexpr char ESCAPE = '\x1b';
constexpr char CSI_OPENER = '[';
// Keys that an application keypad sends: Esc O and one more byte.
constexpr char SS3_OPENER = 'O';
// "ESC [ ? 2026 ; N $ y": the terminal knows the mode for N 1 (set), 2
// (reset) or 3 (always set); 0 and 4 say it cannot hold its drawing back.
constexpr std::string_view MODE_REPORT_START = "\x1b[?2026;";
constexpr std::string_view MODE_REPORT_END = "$y";
constexpr std::string_view KNOWN_STATES = "123";
// "ESC [ ? ... c": the device attributes.
constexpr std::string_view ATTRIBUTES_START = "\x1b[?";
constexpr char ATTRIBUTES_END = 'c';

bool ends_sequence(const std::string& sequence) {
  if (sequence.size() < 2) {
    return false;
  }
  if (sequence[1] == SS3_OPENER) {
    return sequence.size() == 3;
  }
  if (sequence[1] != CSI_OPENER) {
    return true;
  }
  // A control sequence ends at its final byte, from @ to ~.
  const char last = sequence.back();
  return sequence.size() > 2 && last >= '@' && last <= '~';
}

bool reports_known_mode(std::string_view sequence) {
  return sequence.starts_with(MODE_REPORT_START) && sequence.ends_with(MODE_REPORT_END) &&
         sequence.size() == MODE_REPORT_START.size() + 1 + MODE_REPORT_END.size() &&
         KNOWN_STATES.find(sequence[MODE_REPORT_START.size()]) != std::string_view::npos;
}

}  // namespace

void SyncAnswer::take(std::string_view bytes) {
  for (const char byte : bytes) {
    const bool in_sequence = !complete_ && (!sequence_.empty() || byte == ESCAPE);
    if (!in_sequence) {
      keys_ += byte;
      continue;
    }
    sequence_ += byte;
    if (ends_sequence(sequence_)) {
      take_sequence();
    }
  }
}

void SyncAnswer::take_sequence() {
  const std::string_view sequence = sequence_;
  if (reports_known_mode(sequence)) {
    synchronizes_ = true;
  } else if (sequence.starts_with(ATTRIBUTES_START) && sequence.back() == ATTRIBUTES_END) {
    complete_ = true;
  } else if (sequence[1] != CSI_OPENER && sequence[1] != SS3_OPENER) {
    // Esc and then a key: both were pressed.
    keys_ += sequence;
  }
  sequence_.clear();
}

void SyncAnswer::finish() {
  if (sequence_ == std::string(1, ESCAPE)) {
    keys_ += ESCAPE;
  }
  sequence_.clear();
}

bool ask_synchronized_update(int input, int output, std::chrono::milliseconds timeout, std::string& keys) {
  if (write(output, SYNC_QUESTION.data(), SYNC_QUESTION.size()) != static_cast<ssize_t>(SYNC_QUESTION.size())) {
    return false;
  }
  using std::chrono::steady_clock;
  const steady_clock::time_point deadline = steady_clock::now() + timeout;
  SyncAnswer answer;
  std::array<char, 256> bytes{};
  while (!answer.complete()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    pollfd readable = {.fd = input, .events = POLLIN, .revents = 0};
    if (poll(&readable, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0))) <= 0) {
      break;
    }
    const ssize_t read_now = read(input, bytes.data(), bytes.size());
    if (read_now <= 0) {
      break;
    }
    answer.take({bytes.data(), static_cast<std::size_t>(read_now)});
  }
  answer.finish();
  keys += answer.keys();
  return answer.synchronizes();
}

}  // namespace textshow::play
