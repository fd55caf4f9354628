#include "play/input/frame_feed.hpp"
#include "play/input/stream_opening.hpp"
#include "support/numbered_frames.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace textshow::play {
namespace {

using testing::counting;
using testing::numbered_stream;

// The number on the first row of each frame the feed gives until it ends.
std::vector<int> numbers_played(FrameFeed& feed) {
  std::vector<int> numbers;
  for (; feed.next_frame(); feed.pop()) {
    numbers.push_back(std::stoi(std::string(feed.front().row(0))));
  }
  return numbers;
}

// The read end of a pipe that holds `text` (at most a pipe's capacity) and
// whose write end is closed.
int pipe_holding(const std::string& text) {
  int ends[2];
  if (pipe(ends) != 0 || write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("cannot fill a pipe");
  }
  close(ends[1]);
  return ends[0];
}

// A regular file that holds `text`, already removed from its folder.
int file_holding(const std::string& text) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    throw std::runtime_error("cannot fill a file");
  }
  const int descriptor = dup(fileno(file));
  std::fclose(file);
  lseek(descriptor, 0, SEEK_SET);
  return descriptor;
}

TEST(FrameFeed, ReadsAPipeThatEndsInTheMiddleOfAFrame) {
  const std::string rows = std::string(FRAME_WIDTH, '.') + "\r\n";
  std::string sent;
  for (int r = 0; r < FRAME_HEIGHT * 2 + 3; ++r) {
    sent += rows;
  }
  FrameFeed feed(pipe_holding(sent), "the pipe", FrameFeed::Kept::NONE);
  std::vector<Frame> frames;
  for (; feed.next_frame(); feed.pop()) {
    frames.push_back(feed.front());
  }
  EXPECT_LT(feed.descriptor(), 0);
  ASSERT_EQ(frames.size(), 3U) << "two whole frames and the three rows of a third";
  EXPECT_EQ(frames[2].row(2), std::string(FRAME_WIDTH, '.'));
  EXPECT_EQ(frames[2].row(3), std::string(FRAME_WIDTH, ' '));
  EXPECT_TRUE(feed.held_frame());
}

// A stream far longer than the feed holds, read as the player reads it: only
// while the feed wants more. It never reads further ahead of the frames taken
// than its most frames and one read's buffer (64 KiB), and loses no frame.
TEST(FrameFeed, ReadsNoFurtherAheadThanItsMost) {
  const int frames = FrameFeed::MAX_FRAMES_AHEAD * 20;
  const std::string stream = numbered_stream(10000, frames);
  const auto frame_size = static_cast<off_t>(stream.size()) / frames;
  const off_t most_ahead = FrameFeed::MAX_FRAMES_AHEAD * frame_size + (1 << 16);
  const int descriptor = file_holding(stream);
  FrameFeed feed(descriptor, "the file", FrameFeed::Kept::NONE);
  int taken = 0;
  bool was_full = false;
  while (!feed.ended()) {
    if (feed.descriptor() >= 0) {
      feed.read_some();
    } else {
      was_full = was_full || lseek(descriptor, 0, SEEK_CUR) < static_cast<off_t>(stream.size());
      EXPECT_EQ(std::stoi(std::string(feed.front().row(0))), 10000 + taken);
      feed.pop();
      ++taken;
    }
    ASSERT_LE(lseek(descriptor, 0, SEEK_CUR), taken * frame_size + most_ahead) << taken << " frames taken";
  }
  EXPECT_TRUE(was_full) << "the feed never held its most before the stream's end";
  EXPECT_EQ(taken, frames);
}

TEST(FrameFeed, PlaysAgainWhatItHoldsOrRereadsAFile) {
  const std::vector<Frame> three(3);
  FrameFeed show(three);
  for (int pass = 0; pass < 2; ++pass) {
    int count = 0;
    for (; show.has_frame(); show.pop()) {
      ++count;
    }
    EXPECT_EQ(count, 3) << "pass " << pass;
    EXPECT_TRUE(show.ended());
    EXPECT_TRUE(show.replay());
  }

  FrameFeed file(file_holding(numbered_stream(0, 3)), "the file", FrameFeed::Kept::TO_PLAY_AGAIN);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(numbers_played(file), counting(0, 3)) << "pass " << pass;
    EXPECT_TRUE(file.replay());
  }
}

// Of a stream that cannot be read again, the first MAX_FRAMES_KEPT frames are
// kept and played again, however long the stream.
TEST(FrameFeed, KeepsTheFirstFramesOfAStreamToPlayAgain) {
  const int kept = FrameFeed::MAX_FRAMES_KEPT;
  struct Case {
    int frames;
    int replayed;
  };
  const Case cases[] = {{3, 3}, {kept, kept}, {kept + 7, kept}};
  for (const Case& c : cases) {
    FrameFeed feed(pipe_holding(numbered_stream(0, c.frames)), "the pipe", FrameFeed::Kept::TO_PLAY_AGAIN);
    EXPECT_EQ(numbers_played(feed), counting(0, c.frames)) << c.frames << " frames";
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(feed.replay());
      EXPECT_EQ(numbers_played(feed), counting(0, c.replayed)) << c.frames << " frames, replay " << pass;
    }
  }
}

// Takes `count` frames of `feed`.
void take(FrameFeed& feed, int count) {
  for (int taken = 0; taken < count && feed.next_frame(); ++taken) {
    feed.pop();
  }
}

// Frames held from the start can all be gone back to; of a stream, those
// kept to go back to, the last MAX_FRAMES_KEPT, and none where the frames
// are kept to play again or not at all.
TEST(FrameFeed, GoesBackAsFarAsTheFramesKept) {
  const int kept = FrameFeed::MAX_FRAMES_KEPT;
  FrameFeed show(testing::numbered_frames(20));
  take(show, 15);
  show.back_to(3);
  EXPECT_EQ(show.position(), 3);
  EXPECT_EQ(numbers_played(show), counting(3, 17)) << "the show from frame 3 on";

  const std::string stream = numbered_stream(0, kept + 7);
  FrameFeed going_back(file_holding(stream), "the file", FrameFeed::Kept::TO_GO_BACK);
  take(going_back, 10);
  EXPECT_EQ(going_back.earliest(), 0);
  going_back.back_to(4);
  take(going_back, kept);
  EXPECT_EQ(going_back.position(), kept + 4);
  EXPECT_EQ(going_back.earliest(), 4) << "the last " << kept << " frames kept";
  going_back.back_to(0);
  EXPECT_EQ(going_back.position(), 4);
  EXPECT_EQ(numbers_played(going_back), counting(4, kept + 3)) << "the frames kept, then the rest of the stream";

  for (const FrameFeed::Kept how : {FrameFeed::Kept::TO_PLAY_AGAIN, FrameFeed::Kept::NONE}) {
    FrameFeed feed(pipe_holding(numbered_stream(0, 5)), "the pipe", how);
    take(feed, 3);
    EXPECT_EQ(feed.earliest(), how == FrameFeed::Kept::NONE ? 3 : 0);
    feed.back_to(0);
    // Taken before the frames are played, which moves what is kept.
    const int earliest = feed.earliest();
    EXPECT_EQ(numbers_played(feed), counting(earliest, 5 - earliest));
  }
  FrameFeed long_pipe(pipe_holding(stream), "the pipe", FrameFeed::Kept::TO_PLAY_AGAIN);
  take(long_pipe, kept + 5);
  EXPECT_EQ(long_pipe.earliest(), kept + 5) << "the first frames kept do not lead up to the next";
}

TEST(FrameFeed, HasNothingToPlayAgainOfAnEmptyStreamOrWithoutReplay) {
  FrameFeed empty(pipe_holding(""), "the pipe", FrameFeed::Kept::TO_PLAY_AGAIN);
  EXPECT_TRUE(numbers_played(empty).empty());
  EXPECT_FALSE(empty.held_frame());
  EXPECT_FALSE(empty.replay());

  FrameFeed once(pipe_holding(numbered_stream(0, 2)), "the pipe", FrameFeed::Kept::NONE);
  EXPECT_EQ(numbers_played(once), counting(0, 2));
  EXPECT_FALSE(once.replay()) << "frames kept without a replay asked for";
}

TEST(OpenStream, TakesDashForStandardInput) { EXPECT_EQ(open_stream("-"), STDIN_FILENO); }

TEST(OpenStream, NamesTheFileItCannotRead) {
  const std::filesystem::path directory = std::filesystem::temp_directory_path();
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {(directory / "textshow-play-no-such-file").string(), ENOENT},
      {"/dev/null/frames", ENOTDIR},
  };
  for (const Case& c : cases) {
    try {
      open_stream(c.path);
      ADD_FAILURE() << c.path << " was opened";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().value(), c.error) << c.path;
      EXPECT_NE(std::string(error.what()).find("cannot read " + c.path), std::string::npos) << error.what();
    }
  }
}

// A stream that fails while it is read is named as the user named it, "-"
// as standard input: here descriptors open only for writing, which read
// fails on.
TEST(FrameFeed, NamesTheStreamItCannotRead) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "textshow-play-write-only";
  for (const auto& [path, named] : {std::pair<std::string, std::string>{"-", "standard input"}, {file, file}}) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    FrameFeed feed(descriptor, path, FrameFeed::Kept::NONE);
    try {
      feed.next_frame();
      ADD_FAILURE() << path << " was read";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().value(), EBADF) << path;
      EXPECT_EQ(std::string(error.what()).rfind("cannot read " + named + ":", 0), 0U) << error.what();
    }
  }
  std::filesystem::remove(file);
}

TEST(OpenStream, NamesADirectoryAsOne) {
  const std::string directory = std::filesystem::temp_directory_path().string();
  try {
    open_stream(directory);
    ADD_FAILURE() << directory << " was opened";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), directory + " is a directory, not a stream of frames");
  }
}

// A FIFO that no writer has opened yet reads as ended: it must be opened at
// once, without waiting for a writer, and then waited on as a stream that has
// yet to bring a frame, a wait that a stop signal ends.
TEST(OpenStream, WaitsForTheFirstWriterOfAFifo) {
  const std::string fifo =
      (std::filesystem::path(::testing::TempDir()) / ("frames_" + std::to_string(getpid()) + ".fifo")).string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FrameFeed feed(open_stream(fifo), fifo, FrameFeed::Kept::NONE);

  struct sigaction noted {};
  struct sigaction previous {};
  noted.sa_handler = [](int) {};
  sigaction(SIGUSR1, &noted, &previous);
  sigset_t usr1;
  sigset_t old_mask;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigprocmask(SIG_BLOCK, &usr1, &old_mask);
  raise(SIGUSR1);  // pending, so that the wait ends as soon as it begins
  sigset_t wait_mask = old_mask;
  sigdelset(&wait_mask, SIGUSR1);
  feed.wait_and_read(wait_mask);
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_FALSE(feed.ended()) << "a FIFO without a writer yet taken as an empty stream";
  EXPECT_GE(feed.descriptor(), 0);

  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const std::string sent = numbered_stream(0, 3);
  ASSERT_EQ(write(writer, sent.data(), sent.size()), std::ssize(sent));
  close(writer);
  EXPECT_EQ(numbers_played(feed), counting(0, 3));
  unlink(fifo.c_str());
}

// Keys typed at a terminal are no stream of frames: a terminal is refused,
// named or as standard input.
TEST(OpenStream, RefusesATerminal) {
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(controller, 0);
  ASSERT_EQ(grantpt(controller), 0);
  ASSERT_EQ(unlockpt(controller), 0);
  const std::string terminal = ptsname(controller);

  EXPECT_THROW(
      {
        try {
          open_stream(terminal);
        } catch (const std::runtime_error& error) {
          EXPECT_EQ(std::string(error.what()), terminal + " is a terminal, not a stream of frames");
          throw;
        }
      },
      std::runtime_error);

  const int saved_input = dup(STDIN_FILENO);
  const int opened = open(terminal.c_str(), O_RDONLY | O_NOCTTY);
  ASSERT_GE(opened, 0);
  dup2(opened, STDIN_FILENO);
  close(opened);
  std::string refusal;
  try {
    open_stream("-");
  } catch (const std::runtime_error& error) {
    refusal = error.what();
  }
  dup2(saved_input, STDIN_FILENO);
  close(saved_input);
  close(controller);
  EXPECT_EQ(refusal.rfind("standard input is a terminal, not a stream of frames", 0), 0U) << refusal;
}

}  // namespace
}  // namespace textshow::play
