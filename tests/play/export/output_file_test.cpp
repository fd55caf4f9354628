/*
 * Tests OutputFile, which keeps an output away from its name until commit() moves it into place,
 * and replaced_file, which says which file a path would replace. Each test runs in its own folder
 * under the test temp dir, cleared before and after, so names() shows any temporary file left
 * behind. The cases cover an output that is committed and one that is dropped, how the mode and
 * owner of a replaced file carry over, devices written in place with their errors raised, symbolic
 * links followed to their target, an output refused when it names the stream being read, and a
 * picture refused onto a terminal.
 */
#include "play/export/output_file.hpp"
#include "play/export/output_place.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace textshow::play {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps two runs of the binary apart; remove_all first
    // clears a folder left from an earlier run with the same id.
    folder_ = fs::path(testing::TempDir()) / ("output_file_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // The names in the folder, so that a file left behind shows.
  std::vector<std::string> names() const {
    // Names come in directory order, unsorted; callers here compare against at most one name or
    // only a count.
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      found.push_back(entry.path().filename().string());
    }
    return found;
  }

  static std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Read in binary so that bytes come back as written; a file that cannot be opened gives an
    // empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The temporary ofstream creates or truncates the file and closes it at the end of the
  // statement.
  static void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  fs::path folder_;
};

TEST_F(OutputFileTest, PutsAWholeOutputInPlaceOnlyWhenCommitted) {
  const std::string cast = path("show.cast");
  {
    OutputFile out(cast);
    out.stream() << "recorded";
    // Until commit the bytes live somewhere other than the final name, so nothing under that name
    // exists yet.
    EXPECT_FALSE(fs::exists(cast)) << "visible under its name before it is whole";
    out.commit();
  }
  EXPECT_EQ(text_of(cast), "recorded");
  EXPECT_EQ(names(), std::vector<std::string>{"show.cast"}) << "a temporary file left behind";
  // umask can only be read by setting it, so it is set to 0 and restored at once. A new file is
  // expected to get 0666 less the mask, for example 0644 under a mask of 022.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(cast).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(OutputFileTest, LeavesNothingOfAnOutputCutShort) {
  const std::string fresh = path("fresh.cast");
  const std::string old = path("old.cast");
  write_file(old, "the old recording");
  // An unusual mode, so the replacement later can only end up with 0640 by copying it.
  fs::permissions(old, static_cast<fs::perms>(0640));
  {
    OutputFile fresh_out(fresh);
    OutputFile old_out(old);
    fresh_out.stream() << "half";
    old_out.stream() << "half";
  }
  EXPECT_EQ(names(), std::vector<std::string>{"old.cast"});
  EXPECT_EQ(text_of(old), "the old recording");

  // After the dropped attempt, a committed one replaces the content and keeps the old file's 0640.
  OutputFile replacing(old);
  replacing.stream() << "the new one";
  replacing.commit();
  EXPECT_EQ(text_of(old), "the new one");
  EXPECT_EQ(fs::status(old).permissions(), static_cast<fs::perms>(0640)) << "the replaced file's mode";
}

TEST_F(OutputFileTest, WritesADeviceDirectly) {
  {
    // A device is written in place rather than replaced, so /dev/null must still be a character
    // device afterwards.
    OutputFile out("/dev/null");
    out.stream() << "gone";
    out.commit();
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null")) << "/dev/null was replaced";

  // Every write to /dev/full fails with ENOSPC. The failure is expected to come out of commit(),
  // with a message that starts with "cannot write /dev/full"; rfind(prefix, 0) == 0 is the
  // starts-with check.
  OutputFile full("/dev/full");
  full.stream() << std::string(1 << 16, 'x');
  try {
    full.commit();
    ADD_FAILURE() << "a write to /dev/full was taken as done";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOSPC);
    EXPECT_EQ(std::string(error.what()).rfind("cannot write /dev/full", 0), 0U) << error.what();
  }
}

TEST_F(OutputFileTest, RefusesAPathItCannotWriteAtOnce) {
  // A missing folder fails in the constructor with ENOENT, and nothing is made in the test folder.
  const std::string path_in_missing_folder = path("no/such/folder/x.cast");
  try {
    OutputFile out(path_in_missing_folder);
    ADD_FAILURE() << "opened " << path_in_missing_folder;
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOENT);
    EXPECT_EQ(std::string(error.what()).rfind("cannot write " + path_in_missing_folder, 0), 0U) << error.what();
  }
  EXPECT_TRUE(names().empty());
}

// Where each kind of output path is put: a file replaced whole is the one at
// the end of its links; what is written directly has no such place.
TEST_F(OutputFileTest, FollowsLinksToTheFileReplaced) {
  // The links cover a relative target, a chain of two, an absolute target, a relative target seen
  // from a subfolder, a dangling target, a FIFO and a device.
  fs::create_directories(folder_ / "sub");
  write_file(path("plain.cast"), "old");
  fs::create_symlink("plain.cast", path("link"));
  fs::create_symlink("link", path("chain"));
  fs::create_symlink(path("plain.cast"), path("absolute"));
  fs::create_symlink("../plain.cast", path("sub/up"));
  fs::create_symlink("sub/gone.cast", path("dangling"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", path("to_fifo"));
  fs::create_symlink("/dev/stdout", path("to_stdout"));
  struct Case {
    std::string path;
    std::optional<std::string> replaced;
  };
  // nullopt means the path is written directly: a device or a FIFO, reached by name or through a
  // link. A dangling link resolves to where its target would be made.
  const Case cases[] = {
      {path("plain.cast"), path("plain.cast")},
      {path("new.cast"), path("new.cast")},
      {path("link"), path("plain.cast")},
      {path("chain"), path("plain.cast")},
      {path("absolute"), path("plain.cast")},
      {path("sub/up"), path("plain.cast")},
      {path("dangling"), path("sub/gone.cast")},
      {"/dev/null", std::nullopt},
      {path("fifo"), std::nullopt},
      {path("to_fifo"), std::nullopt},
      {path("to_stdout"), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<fs::path> replaced = replaced_file(c.path);
    // lexically_normal lets results match by form rather than spelling, so a "sub/../plain.cast"
    // in the folder equals the folder's "plain.cast".
    const std::optional<std::string> normal =
        replaced ? std::optional(replaced->lexically_normal().string()) : std::nullopt;
    EXPECT_EQ(normal, c.replaced) << c.path;
  }

  // A link to itself must end in an ELOOP error rather than in an endless walk.
  fs::create_symlink("loop", path("loop"));
  try {
    replaced_file(path("loop"));
    ADD_FAILURE() << "a link to itself followed";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ELOOP);
  }
}

// An output through a link changes the link's target all at once, or not at
// all, and the link stays; a dangling link gets its target made.
TEST_F(OutputFileTest, ReplacesTheTargetOfALinkWholeOrNotAtAll) {
  fs::create_directories(folder_ / "sub");
  write_file(path("sub/target.cast"), "the old recording");
  fs::create_symlink("sub/target.cast", path("out.cast"));
  fs::create_symlink("sub/new.cast", path("fresh.cast"));
  {
    // A dropped output through a link leaves the target's content untouched.
    OutputFile cut_short(path("out.cast"));
    cut_short.stream() << "half";
  }
  EXPECT_EQ(text_of(path("sub/target.cast")), "the old recording");
  // out.cast points to an existing file and fresh.cast to a missing one; both must still be links
  // after commit, with their content written to the targets.
  for (const std::string name : {"out.cast", "fresh.cast"}) {
    OutputFile out(path(name));
    out.stream() << "new from " << name;
    out.commit();
    EXPECT_TRUE(fs::is_symlink(path(name))) << name << " replaced by a file";
  }
  EXPECT_EQ(text_of(path("sub/target.cast")), "new from out.cast");
  EXPECT_EQ(text_of(path("sub/new.cast")), "new from fresh.cast");
  // The targets live in sub, so sub is checked for leftovers as well.
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / "sub")) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"new.cast", "target.cast"})) << "a temporary file left behind";
}

// Root may give the new file the replaced one's owner and group, as it
// must: a recording replaced by root for a user stays that user's.
TEST_F(OutputFileTest, KeepsTheOwnerGroupAndModeOfTheFileReplaced) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root may give a file to another owner";
  }
  constexpr uid_t NOBODY = 65534;
  const std::string cast = path("theirs.cast");
  write_file(cast, "theirs");
  ASSERT_EQ(::chown(cast.c_str(), NOBODY, NOBODY), 0);
  // An owner and mode that differ from what root would give a new file, so each must be copied to
  // show.
  ASSERT_EQ(::chmod(cast.c_str(), 0604), 0);
  OutputFile out(cast);
  out.stream() << "replaced";
  out.commit();
  struct stat status {};
  ASSERT_EQ(::stat(cast.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, NOBODY);
  EXPECT_EQ(status.st_gid, NOBODY);
  // The 07777 mask keeps the permission and setuid, setgid and sticky bits and drops the file
  // type.
  EXPECT_EQ(status.st_mode & 07777, 0604U);
  EXPECT_EQ(text_of(cast), "replaced");
}

// An output that is the stream being read, by any name, would destroy it
// before it is read: refused before anything is written.
TEST_F(OutputFileTest, RefusesToWriteOverTheStreamBeingRead) {
  write_file(path("in.txt"), "frames");
  fs::create_symlink("in.txt", path("to_in"));
  struct Case {
    std::string output;
    std::string input;
    std::string message;
  };
  // The same path on both sides, the output as a link to the input, and the input as a link to the
  // output; the message names one path when both are the same and both paths when they differ.
  const Case cases[] = {
      {path("in.txt"), path("in.txt"), "will not write over " + path("in.txt") + ", the stream being read"},
      {path("to_in"), path("in.txt"),
       "will not write " + path("to_in") + " over " + path("in.txt") + ", the stream being read"},
      {path("in.txt"), path("to_in"),
       "will not write " + path("in.txt") + " over " + path("to_in") + ", the stream being read"},
  };
  for (const Case& c : cases) {
    try {
      OutputFile out(c.output, c.input);
      ADD_FAILURE() << c.output << " opened over " << c.input;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  EXPECT_EQ(text_of(path("in.txt")), "frames");
  // Only in.txt and to_in.
  EXPECT_EQ(names().size(), 2U) << "a temporary file left behind";

  // Nothing is held in a device, which may be both.
  OutputFile null_out("/dev/null", "/dev/null");
  OutputFile other(path("out.txt"), path("in.txt"));
}

// A pseudo-terminal's side that a program writes to, opened as a terminal.
class PseudoTerminal {
 public:
  // grantpt and unlockpt must succeed before ptsname names the terminal side. O_NOCTTY keeps it
  // from becoming the test process's controlling terminal.
  PseudoTerminal() : controller_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0) {
      throw std::system_error(errno, std::generic_category(), "no pseudo-terminal");
    }
    path_ = ::ptsname(controller_);
    terminal_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~PseudoTerminal() {
    ::close(terminal_);
    ::close(controller_);
  }
  // Copying is deleted so that each descriptor is closed by a single owner.
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& path() const { return path_; }
  int descriptor() const { return terminal_; }

 private:
  int controller_;
  int terminal_ = -1;
  std::string path_;
};

// A terminal is no place for a picture, whatever name it is given; a
// recording may go there.
TEST_F(OutputFileTest, RefusesAPictureOntoATerminalByAnyName) {
  const PseudoTerminal terminal;
  const std::string descriptor = std::to_string(terminal.descriptor());
  // One terminal under three names: its own path, and its descriptor seen through /proc/self/fd
  // and through /dev/fd.
  for (const std::string& name : {terminal.path(), "/proc/self/fd/" + descriptor, "/dev/fd/" + descriptor}) {
    try {
      // The third argument says what kind of output is written; with it a terminal is refused, and
      // without it the same name is accepted just below.
      OutputFile out(name, std::nullopt, "a GIF");
      ADD_FAILURE() << "a GIF written onto " << name;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "will not write a GIF onto " + name + ", a terminal: name a file");
    }
    const OutputFile recording(name);
  }
  // /dev/null is no terminal, so a GIF may go there.
  const OutputFile not_a_terminal("/dev/null", std::nullopt, "a GIF");
}

}  // namespace
}  // namespace textshow::play
