#include "play/terminal/terminal_answer.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace textshow::play {

namespace {

constexpr char ESCAPE = '\x1b';
constexpr char CSI_OPENER = '[';
// Keys that an application keypad sends: Esc O and one more byte.
constexpr char SS3_OPENER = 'O';
// The strings a terminal may send (APC, DCS, OSC, PM, SOS), which end at
// ST (Esc \) or, as some terminals end them, BEL.
constexpr std::string_view STRING_OPENERS = "_P]^X";
constexpr std::string_view STRING_TERMINATOR = "\x1b\\";
constexpr char BELL = '\a';
// No answer is longer: the rest of a longer string is passed over unread.
constexpr std::size_t LONGEST_SEQUENCE = 256;

// The kitty graphics query: a picture of one pixel, sent inline (t=d) as
// RGB (f=24), which the terminal checks and throws away (a=q); it answers
// "Esc _ G i=<id> ; OK Esc \" if it could show it.
constexpr std::string_view GRAPHICS_QUERY_START = "\x1b_Gi=";
constexpr std::string_view GRAPHICS_QUERY_END = ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view GRAPHICS_ANSWER_START = "\x1b_G";
constexpr std::string_view GRAPHICS_OK = "OK";
// The size of the text area (CSI 14 t) and of a cell (CSI 16 t) in pixels,
// answered as CSI 4 ; height ; width t and CSI 6 ; height ; width t.
constexpr std::string_view PIXEL_SIZE_QUESTIONS = "\x1b[14t\x1b[16t";
constexpr int TEXT_AREA_REPORT = 4;
constexpr int CELL_REPORT = 6;
constexpr char WINDOW_REPORT_END = 't';
// "Esc [ ? 2026 ; N $ y": the terminal knows the mode for N 1 (set), 2
// (reset) or 3 (always set); 0 and 4 say it cannot hold its drawing back.
constexpr std::string_view MODE_QUESTION = "\x1b[?2026$p";
constexpr std::string_view MODE_REPORT_START = "\x1b[?2026;";
constexpr std::string_view MODE_REPORT_END = "$y";
constexpr std::string_view KNOWN_STATES = "123";
// "Esc [ ? ... c": the device attributes, of which 4 is sixel graphics.
constexpr std::string_view ATTRIBUTES_QUESTION = "\x1b[c";
constexpr std::string_view ATTRIBUTES_START = "\x1b[?";
constexpr char ATTRIBUTES_END = 'c';
constexpr int SIXEL_ATTRIBUTE = 4;

bool is_string(std::string_view sequence) { return STRING_OPENERS.find(sequence[1]) != std::string_view::npos; }

// An Esc within a string that is not the start of ST: no string holds one,
// so the string was keys (Alt and P, ], ^, X or _ send its opener) and the
// Esc starts another sequence.
bool breaks_string(std::string_view sequence) {
  return is_string(sequence) && sequence.size() > 3 && sequence[sequence.size() - 2] == ESCAPE &&
         sequence.back() != STRING_TERMINATOR.back();
}

bool ends_sequence(std::string_view sequence) {
  if (sequence.size() < 2) {
    return false;
  }
  if (sequence[1] == SS3_OPENER) {
    return sequence.size() == 3;
  }
  if (is_string(sequence)) {
    return sequence.size() > 2 && (sequence.back() == BELL || sequence.ends_with(STRING_TERMINATOR));
  }
  if (sequence[1] != CSI_OPENER) {
    return true;
  }
  // A control sequence ends at its final byte, from @ to ~.
  const char last = sequence.back();
  return sequence.size() > 2 && last >= '@' && last <= '~';
}

// The numbers of "n;n;n", a missing or unreadable one as -1.
std::vector<int> numbers_of(std::string_view text) {
  std::vector<int> numbers;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    int number = -1;
    const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, number);
    numbers.push_back(error == std::errc() && stop == text.data() + end ? number : -1);
    start = end + 1;
  }
  return numbers;
}

bool reports_known_mode(std::string_view sequence) {
  return sequence.starts_with(MODE_REPORT_START) && sequence.ends_with(MODE_REPORT_END) &&
         sequence.size() == MODE_REPORT_START.size() + 1 + MODE_REPORT_END.size() &&
         KNOWN_STATES.find(sequence[MODE_REPORT_START.size()]) != std::string_view::npos;
}

// "Esc _ G i=31 ; OK Esc \": the answer to our query, and a yes.
bool takes_graphics(std::string_view sequence) {
  if (!sequence.starts_with(GRAPHICS_ANSWER_START) || !sequence.ends_with(STRING_TERMINATOR)) {
    return false;
  }
  const std::string_view body =
      sequence.substr(GRAPHICS_ANSWER_START.size(),
                      sequence.size() - GRAPHICS_ANSWER_START.size() - STRING_TERMINATOR.size());
  const std::size_t semicolon = body.find(';');
  if (semicolon == std::string_view::npos) {
    return false;
  }
  // Its keys, such as i=31, are separated by commas.
  const std::string id = "i=" + std::string(GRAPHICS_QUERY_ID);
  const std::string_view keys = body.substr(0, semicolon);
  bool ours = false;
  for (std::size_t start = 0; start <= keys.size();) {
    const std::size_t end = std::min(keys.find(',', start), keys.size());
    ours = ours || keys.substr(start, end - start) == id;
    start = end + 1;
  }
  return ours && body.substr(semicolon + 1).starts_with(GRAPHICS_OK);
}

}  // namespace

std::string terminal_question(bool pixel_size) {
  std::string question(GRAPHICS_QUERY_START);
  question += GRAPHICS_QUERY_ID;
  question += GRAPHICS_QUERY_END;
  if (pixel_size) {
    question += PIXEL_SIZE_QUESTIONS;
  }
  question += MODE_QUESTION;
  question += ATTRIBUTES_QUESTION;
  return question;
}

void TerminalAnswer::take(std::string_view bytes) {
  for (const char byte : bytes) {
    const bool in_sequence = !complete_ && (!sequence_.empty() || byte == ESCAPE);
    if (!in_sequence) {
      keys_ += byte;
      continue;
    }
    sequence_ += byte;
    if (breaks_string(sequence_)) {
      const std::size_t next = sequence_.size() - 2;
      keys_ += sequence_.substr(0, next);
      sequence_.erase(0, next);
    }
    if (ends_sequence(sequence_)) {
      take_sequence();
    } else if (sequence_.size() > LONGEST_SEQUENCE) {
      // Keeps what tells the kind of sequence and how it ends.
      sequence_.erase(2, sequence_.size() - 3);
    }
  }
}

void TerminalAnswer::take_sequence() {
  const std::string_view sequence = sequence_;
  if (sequence[1] == CSI_OPENER) {
    take_report(sequence);
  } else if (is_string(sequence)) {
    report_.kitty_graphics = report_.kitty_graphics || takes_graphics(sequence);
  } else if (sequence[1] != SS3_OPENER) {
    // Esc and then a key: both were pressed.
    keys_ += sequence;
  }
  sequence_.clear();
}

void TerminalAnswer::take_report(std::string_view sequence) {
  if (reports_known_mode(sequence)) {
    report_.synchronizes = true;
  } else if (sequence.starts_with(ATTRIBUTES_START) && sequence.back() == ATTRIBUTES_END) {
    const std::vector<int> attributes =
        numbers_of(sequence.substr(ATTRIBUTES_START.size(), sequence.size() - ATTRIBUTES_START.size() - 1));
    report_.sixel = std::ranges::find(attributes, SIXEL_ATTRIBUTE) != attributes.end();
    complete_ = true;
  } else if (sequence.back() == WINDOW_REPORT_END) {
    const std::vector<int> numbers = numbers_of(sequence.substr(2, sequence.size() - 3));
    if (numbers.size() == 3 && (numbers[0] == TEXT_AREA_REPORT || numbers[0] == CELL_REPORT)) {
      PixelSize& size = numbers[0] == TEXT_AREA_REPORT ? report_.text_area : report_.cell;
      size = {.width = numbers[2], .height = numbers[1]};
    }
  }
}

void TerminalAnswer::finish() {
  if (sequence_ == std::string(1, ESCAPE)) {
    keys_ += ESCAPE;
    sequence_.clear();
  }
}

TerminalAnswer ask_terminal(int input, int output, bool pixel_size, std::chrono::milliseconds timeout) {
  const std::string question = terminal_question(pixel_size);
  TerminalAnswer answer;
  if (write(output, question.data(), question.size()) != static_cast<ssize_t>(question.size())) {
    return answer;
  }
  using std::chrono::steady_clock;
  const steady_clock::time_point deadline = steady_clock::now() + timeout;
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
  return answer;
}

}  // namespace textshow::play
