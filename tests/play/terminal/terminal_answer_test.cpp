#include "play/terminal/terminal_answer.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace textshow::play {
namespace {

constexpr std::string_view ATTRIBUTES = "\x1b[?62;22c";
constexpr std::string_view KITTY_OK = "\x1b_Gi=31;OK\x1b\\";

// Gives `answer` the bytes of `pieces` one piece at a time, as reads bring
// them; returns them all, to name the case.
std::string fed(TerminalAnswer& answer, const std::vector<std::string_view>& pieces) {
  std::string all;
  for (const std::string_view piece : pieces) {
    answer.take(piece);
    all += piece;
  }
  return all;
}

TEST(TerminalAnswer, TellsTheAnswersFromTheKeysPressedMeanwhile) {
  struct Case {
    std::vector<std::string_view> pieces;
    bool complete;
    bool synchronizes;
    std::string_view keys;
  };
  const Case cases[] = {
      {{"\x1b[?2026;2$y\x1b[?62;22c"}, true, true, ""},
      {{"\x1b[?2026;1$y", "\x1b[?1;2c"}, true, true, ""},
      {{"\x1b[?2026;3$y\x1b[?6c"}, true, true, ""},
      {{"\x1b[?2026;0$y\x1b[?62c"}, true, false, ""},
      {{"\x1b[?2026;4$y\x1b[?62c"}, true, false, ""},
      {{"\x1b[?1;2c"}, true, false, ""},
      {{"\x1b[?20", "26;2", "$", "y\x1b", "[?1;", "2c"}, true, true, ""},
      {{"q\x1b[?2026;2$y n\x1b[?1;2c+"}, true, true, "q n+"},
      {{"\x1b[A\x1bOB\x1b[15~\x1b[?1;2c"}, true, false, ""},
      {{"\x1bq\x1b[?1;2c"}, true, false, "\x1bq"},
      {{"\x1b[?2026;2$y"}, false, true, ""},
      {{"x", "\x1b"}, false, false, "x\x1b"},  // Esc alone, pressed
      {{"\x1b[?2026;2"}, false, false, ""},
      // Strings are read to their end, whatever they hold, and never as keys.
      {{"\x1b_Gi=31;OK\x1b\\q\x1b[?62c"}, true, false, "q"},
      {{"\x1bP>|XTerm(390)\x1b\\\x1b]11;rgb:0/0/0\a\x1b[?62c"}, true, false, ""},
      {{"\x1b_Gi=31;", "E", "NOT\x1b", "\\a", "\x1b[?62c"}, true, false, "a"},
      // Alt and a key that opens a string, pressed before the answers: keys.
      {{"\x1bP", "\x1b[?2026;2$y\x1b[?62;22c"}, true, true, "\x1bP"},
      {{"\x1b]x\x1b", "[?62c"}, true, false, "\x1b]x"},
      // A string longer than any answer is passed over to its end all the same.
      {{"\x1b_G", std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"),
        "\x1b\\\x1b[?62c"},
       true, false, ""},
      // After the device attributes, whatever comes is keys.
      {{"\x1b[?62c\x1b_Gi=31;OK"}, true, false, "\x1b_Gi=31;OK"},
  };
  for (const Case& c : cases) {
    TerminalAnswer answer;
    const std::string all = fed(answer, c.pieces);
    EXPECT_EQ(answer.complete(), c.complete) << all;
    answer.finish();
    EXPECT_EQ(answer.report().synchronizes, c.synchronizes) << all;
    EXPECT_EQ(answer.take_keys(), c.keys) << all;
  }
}

// What the answers say of pictures: kitty graphics only for an OK to our
// query, sixel for a 4 among the device attributes, the pixel sizes from the
// window reports.
TEST(TerminalAnswer, ReadsWhatTheTerminalShowsAndItsSizeInPixels) {
  struct Case {
    std::vector<std::string_view> pieces;
    bool kitty_graphics;
    bool sixel;
    PixelSize text_area;
    PixelSize cell;
  };
  const Case cases[] = {
      {{KITTY_OK, ATTRIBUTES}, true, false, {}, {}},
      {{"\x1b_Gi=31;O", "K\x1b", "\\\x1b[?62;4c"}, true, true, {}, {}},
      {{"\x1b^", KITTY_OK, ATTRIBUTES}, true, false, {}, {}},
      {{"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c"}, false, false, {}, {}},
      {{"\x1b_Gi=7;OK\x1b\\\x1b[?62c"}, false, false, {}, {}},
      {{"\x1b_Gi=310;OK\x1b\\\x1b[?62c"}, false, false, {}, {}},
      {{"\x1b[?63;1;2;4;6;9;15;22c"}, false, true, {}, {}},
      {{"\x1b[?64;14;44c"}, false, false, {}, {}},
      {{"\x1b[?4c"}, false, true, {}, {}},
      {{"\x1b[4;432;720t\x1b[6;18;9t\x1b[?62;4c"}, false, true, {720, 432}, {9, 18}},
      {{"\x1b[4;4", "32;720t", "\x1b[?62c"}, false, false, {720, 432}, {}},
      {{"\x1b[4;x;720t\x1b[6;18t\x1b[?62c"}, false, false, {}, {}},
      // After the device attributes, nothing is an answer.
      {{ATTRIBUTES, KITTY_OK, "\x1b[6;18;9t"}, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    TerminalAnswer answer;
    const std::string all = fed(answer, c.pieces);
    answer.finish();
    const TerminalReport& report = answer.report();
    EXPECT_EQ(report.kitty_graphics, c.kitty_graphics) << all;
    EXPECT_EQ(report.sixel, c.sixel) << all;
    EXPECT_EQ(report.text_area.width, c.text_area.width) << all;
    EXPECT_EQ(report.text_area.height, c.text_area.height) << all;
    EXPECT_EQ(report.cell.width, c.cell.width) << all;
    EXPECT_EQ(report.cell.height, c.cell.height) << all;
  }
}

// The graphics query comes first and the device attributes last, after
// which no answer comes; the pixel sizes only where asked for.
TEST(TerminalQuestion, AsksForThePictureFirstAndTheAttributesLast) {
  for (const bool pixel_size : {false, true}) {
    const std::string question = terminal_question(pixel_size);
    EXPECT_TRUE(question.starts_with("\x1b_Gi=31,")) << question;
    EXPECT_TRUE(question.ends_with("\x1b[?2026$p\x1b[c")) << question;
    EXPECT_EQ(question.find("\x1b[14t\x1b[16t") != std::string::npos, pixel_size) << question;
  }
}

// Both ends of a connection standing in for the terminal: the program's, and
// the terminal's, which answers.
class AnsweringTerminal {
 public:
  AnsweringTerminal() {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends_) != 0) {
      throw std::runtime_error("cannot make a socket pair");
    }
  }
  ~AnsweringTerminal() {
    close(ends_[0]);
    close(ends_[1]);
  }
  AnsweringTerminal(const AnsweringTerminal&) = delete;
  AnsweringTerminal& operator=(const AnsweringTerminal&) = delete;

  int program() const { return ends_[0]; }
  void send(std::string_view bytes) const {
    ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string asked() const {
    std::array<char, 128> bytes{};
    const ssize_t n = read(ends_[1], bytes.data(), bytes.size());
    return {bytes.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0))};
  }

 private:
  int ends_[2] = {-1, -1};
};

// The answers are there before the question is read, so that the test never
// waits; a terminal that does not answer is given no time at all.
TEST(AskTerminal, ReadsUpToTheLastAnswerAndNoFurther) {
  struct Case {
    std::string_view sent;
    std::chrono::milliseconds timeout;
    bool synchronizes;
    std::string_view keys;
  };
  const Case cases[] = {
      {"\x1b[?2026;2$y\x1b[?62;22c", TERMINAL_QUESTION_TIMEOUT, true, ""},
      {"\x1b[?62;22c", TERMINAL_QUESTION_TIMEOUT, false, ""},
      {" \x1b[?2026;1$y\x1b[?62;22cq", TERMINAL_QUESTION_TIMEOUT, true, " q"},
      {"", std::chrono::milliseconds(0), false, ""},
      {"+", std::chrono::milliseconds(0), false, "+"},
  };
  for (const Case& c : cases) {
    const AnsweringTerminal terminal;
    terminal.send(c.sent);
    TerminalAnswer answer = ask_terminal(terminal.program(), terminal.program(), false, c.timeout);
    EXPECT_EQ(answer.report().synchronizes, c.synchronizes) << c.sent;
    EXPECT_EQ(answer.take_keys(), c.keys) << c.sent;
    EXPECT_EQ(terminal.asked(), terminal_question(false));
  }
}

// An answer that comes after the wait is read on as it comes, up to the
// device attributes, and only the keys among it are keys; an escape that
// nothing follows is the Esc key.
TEST(AskTerminal, ReadsALateAnswerOnAsItComes) {
  struct Case {
    std::string_view in_time;
    std::vector<std::string_view> late;
    std::string_view keys;
  };
  const Case cases[] = {
      {"", {"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", "q"}, "q"},
      {"\x1b_Gi=3", {"1;OK\x1b", "\\\x1b[?6", "2c"}, ""},
      {"\x1b[?2026;2$y\x1b", {"[?62c q"}, " q"},
      {"x\x1b", {}, "x\x1b"},
  };
  for (const Case& c : cases) {
    const AnsweringTerminal terminal;
    terminal.send(c.in_time);
    TerminalAnswer answer = ask_terminal(terminal.program(), terminal.program(), false, std::chrono::milliseconds(0));
    EXPECT_FALSE(answer.complete()) << c.in_time;
    std::string keys = answer.take_keys();
    for (const std::string_view piece : c.late) {
      answer.take(piece);
    }
    answer.finish();
    keys += answer.take_keys();
    EXPECT_EQ(keys, c.keys) << c.in_time;
  }
}

TEST(AskTerminal, LeavesWhatFollowsTheLastAnswerToBeRead) {
  const AnsweringTerminal terminal;
  terminal.send(ATTRIBUTES);
  ask_terminal(terminal.program(), terminal.program(), false, TERMINAL_QUESTION_TIMEOUT);
  terminal.send("later");
  std::array<char, 16> rest{};
  EXPECT_EQ(read(terminal.program(), rest.data(), rest.size()), 5) << "left for the keys";
}

}  // namespace
}  // namespace textshow::play
