/*
 * Tests FrameWriter against a pipe that plays the terminal. Bytes written to writer.drawing()
 * inside write_update must be held back until the update's callback returns, then arrive together,
 * wrapped in synchronized-update markers when set_synchronized(true) is on. Writes made outside an
 * update must pass straight through. PipeTerminal owns both pipe ends, hands the writing end to
 * the writer, and drains the reading end with taken(). Because taken() comes back empty when
 * nothing is waiting, it can also show that nothing arrived early.
 */
#include "play/terminal/frame_writer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace textshow::play {
namespace {

// A pipe standing in for the terminal: what reaches it can be read back.
class PipeTerminal {
 public:
  PipeTerminal() {
    // Non-blocking lets taken() return at once on an empty pipe: read fails instead of waiting for
    // bytes that never come.
    if (pipe2(ends_, O_CLOEXEC | O_NONBLOCK) != 0) {
      throw std::runtime_error("cannot make a pipe");
    }
  }
  ~PipeTerminal() {
    close(ends_[0]);
    close(ends_[1]);
  }
  // Copying is deleted so that two objects never close the same pair of descriptors.
  PipeTerminal(const PipeTerminal&) = delete;
  PipeTerminal& operator=(const PipeTerminal&) = delete;

  int descriptor() const { return ends_[1]; }

  // Everything written so far, taken away.
  std::string taken() const {
    std::string got;
    std::array<char, 4096> bytes{};
    // The loop stops when read returns 0 or -1. On this non-blocking pipe an empty pipe gives -1,
    // so a call with nothing written returns an empty string, which is what the mid-frame check
    // relies on.
    for (ssize_t n = 0; (n = read(ends_[0], bytes.data(), bytes.size())) > 0;) {
      got.append(bytes.data(), static_cast<std::size_t>(n));
    }
    return got;
  }

 private:
  int ends_[2] = {-1, -1};
};

// Writes with write() on the FILE's descriptor, bypassing stdio's buffer, so any holding back the
// tests see is FrameWriter's own. A failed ASSERT here returns only from this helper.
void write_piece(std::FILE* drawing, std::string_view piece) {
  ASSERT_EQ(write(fileno(drawing), piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
}

TEST(FrameWriter, SendsAnUpdateWrittenInPiecesWholeOnceItEnds) {
  struct Case {
    bool synchronized;
    std::string_view expected;
  };
  const Case cases[] = {
      {false, "\x1b[Hrow 1\x1b[2;1Hrow 2"},
      {true, "\x1b[?2026h\x1b[Hrow 1\x1b[2;1Hrow 2\x1b[?2026l"},
  };
  for (const Case& c : cases) {
    const PipeTerminal terminal;
    FrameWriter writer(terminal.descriptor());
    writer.set_synchronized(c.synchronized);
    // Three frames in a row show that each update sends only its own bytes and nothing left over
    // from the update before.
    for (int frame = 0; frame < 3; ++frame) {
      writer.write_update([&] {
        write_piece(writer.drawing(), "\x1b[Hrow 1");
        EXPECT_EQ(terminal.taken(), "") << "half a frame reached the terminal";
        write_piece(writer.drawing(), "\x1b[2;1Hrow 2");
      });
      EXPECT_EQ(terminal.taken(), c.expected) << "frame " << frame << ", nothing of the one before";
    }
  }
}

TEST(FrameWriter, WritesStraightToTheTerminalBetweenUpdates) {
  const PipeTerminal terminal;
  FrameWriter writer(terminal.descriptor());
  writer.write_update([&] { write_piece(writer.drawing(), "frame"); });
  write_piece(writer.drawing(), "\x1b[?1049l");
  EXPECT_EQ(terminal.taken(), "frame\x1b[?1049l") << "ncurses gives the terminal back at once";
  // Reads the descriptor flags of the FILE the writer draws to, and requires the close-on-exec
  // bit.
  EXPECT_NE(fcntl(fileno(writer.drawing()), F_GETFD) & FD_CLOEXEC, 0) << "no program started inherits it";
}

}  // namespace
}  // namespace textshow::play
