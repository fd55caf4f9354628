/*
 * Tests SyncAnswer and ask_synchronized_update. SyncAnswer is fed a terminal's answer to the
 * synchronized-update question, one piece at a time, and sorts the answers from the keys typed in
 * between. ask_synchronized_update sends SYNC_QUESTION and reads the replies over a socket pair
 * that stands in for the terminal. Each case checks whether the answer is complete, whether
 * synchronized update is reported, and which bytes are handed back as keys.
 */
#include "play/terminal/synchronized_update.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace textshow::play {
namespace {

// A device-attributes answer with no mode report; on its own it completes the answer without
// synchronization.
constexpr std::string_view ATTRIBUTES = "\x1b[?62;22c";

TEST(SyncAnswer, TellsTheAnswersFromTheKeysPressedMeanwhile) {
  struct Case {
    std::vector<std::string_view> pieces;
    bool complete;
    bool synchronizes;
    std::string_view keys;
  };
  // The cases show that mode values 1, 2 and 3 count as synchronizing while 0 and 4 do not. The
  // answer is complete only once a device-attributes answer ending in c has come. Arrow and
  // function-key sequences are dropped, but plain bytes, Alt-q and a trailing lone Esc are kept as
  // keys.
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
      {{"x", "\x1b"}, false, false, "x\x1b"},
      {{"\x1b[?2026;2"}, false, false, ""},
  };
  for (const Case& c : cases) {
    SyncAnswer answer;
    std::string all;
    for (const std::string_view piece : c.pieces) {
      answer.take(piece);
      all += piece;
    }
    EXPECT_EQ(answer.complete(), c.complete) << all;
    // finish settles whatever is left unfinished; for "x" then "\x1b" the lone escape becomes a
    // key, giving keys "x\x1b".
    answer.finish();
    EXPECT_EQ(answer.synchronizes(), c.synchronizes) << all;
    EXPECT_EQ(answer.keys(), c.keys) << all;
  }
}

// Both ends of a connection standing in for the terminal: the program's, and
// the terminal's, which answers.
class AnsweringTerminal {
 public:
  AnsweringTerminal() {
    // A stream socket pair carries bytes both ways, so the program's end can serve as both its
    // input and its output.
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
    std::array<char, 64> bytes{};
    const ssize_t n = read(ends_[1], bytes.data(), bytes.size());
    return {bytes.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0))};
  }

 private:
  int ends_[2] = {-1, -1};
};

// The answers are there before the question is read, so that the test never
// waits; a terminal that does not answer is given no time at all.
TEST(AskSynchronizedUpdate, ReadsUpToTheLastAnswerAndNoFurther) {
  struct Case {
    std::string_view sent;
    std::chrono::milliseconds timeout;
    bool synchronizes;
    std::string_view keys;
  };
  const Case cases[] = {
      {"\x1b[?2026;2$y\x1b[?62;22c", SYNC_QUESTION_TIMEOUT, true, ""},
      {"\x1b[?62;22c", SYNC_QUESTION_TIMEOUT, false, ""},
      {" \x1b[?2026;1$y\x1b[?62;22cq", SYNC_QUESTION_TIMEOUT, true, " q"},
      {"", std::chrono::milliseconds(0), false, ""},
      {"+", std::chrono::milliseconds(0), false, "+"},
  };
  for (const Case& c : cases) {
    const AnsweringTerminal terminal;
    terminal.send(c.sent);
    // Keys start as "n" to show that new keys are appended, not replaced.
    std::string keys = "n";
    EXPECT_EQ(ask_synchronized_update(terminal.program(), terminal.program(), c.timeout, keys), c.synchronizes)
        << c.sent;
    std::string expected = "n";
    expected += c.keys;
    EXPECT_EQ(keys, expected) << "keys added to those before, " << c.sent;
    // The question must be written even when the timeout is zero and no answer comes.
    EXPECT_EQ(terminal.asked(), SYNC_QUESTION);
  }
}

TEST(AskSynchronizedUpdate, LeavesWhatFollowsTheLastAnswerToBeRead) {
  const AnsweringTerminal terminal;
  terminal.send(ATTRIBUTES);
  std::string keys;
  ask_synchronized_update(terminal.program(), terminal.program(), SYNC_QUESTION_TIMEOUT, keys);
  terminal.send("later");
  std::array<char, 16> rest{};
  // Only the five bytes of "later" are read, so the attributes answer was consumed in full and
  // nothing after it.
  EXPECT_EQ(read(terminal.program(), rest.data(), rest.size()), 5) << "left for the keys";
}

}  // namespace
}  // namespace textshow::play
