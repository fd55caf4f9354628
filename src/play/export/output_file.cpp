#include "play/export/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "play/export/output_place.hpp"
#include "play/export/same_file.hpp"
#include "play/input/standard_stream.hpp"

namespace textshow::play {

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;
constexpr mode_t ACCESS_BITS = 0777;
constexpr uid_t OWNER_UNCHANGED = static_cast<uid_t>(-1);

std::system_error unwritable(int error, const std::string& path) {
  return std::system_error(error, std::generic_category(), "cannot write " + path);
}

// Gives the file open as `descriptor` what it would have if it were written
// in place: the owner, group and mode of the file at `path` it replaces, as
// far as the process may give them, or the mode of a new file under the umask.
void take_place_of(int descriptor, const std::string& path) {
  struct stat replaced {};
  if (::stat(path.c_str(), &replaced) != 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, NEW_FILE_MODE & ~mask);
    return;
  }
  // Only root may give a file away; an owner may still give it a group it is in.
  const bool owner_kept = ::fchown(descriptor, replaced.st_uid, replaced.st_gid) == 0;
  const bool group_kept = owner_kept || ::fchown(descriptor, OWNER_UNCHANGED, replaced.st_gid) == 0;
  // The mode comes after the owner, whose change clears the set-ID bits; and
  // each of those bits is kept only with the owner or the group it gives.
  const mode_t kept = ACCESS_BITS | S_ISVTX | (owner_kept ? S_ISUID : 0) | (group_kept ? S_ISGID : 0);
  ::fchmod(descriptor, replaced.st_mode & kept);
}

// Renaming over a file needs only the folder's leave: the file's own must
// let the caller write it too, as writing it in place would.
void check_writable(const std::filesystem::path& file, const std::string& name) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
    throw unwritable(errno, name);
  }
}

// Creates an empty file beside `file`, to be renamed over it, and returns its
// name; `name` is the output as messages name it.
std::string temporary_beside(const std::filesystem::path& file, const std::string& name) {
  std::string hidden(".");
  hidden.append(file.filename().string()).append(".XXXXXX");
  std::string temporary = (file.parent_path() / hidden).string();
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    throw unwritable(errno, name);
  }
  take_place_of(descriptor, file.string());
  ::close(descriptor);
  return temporary;
}

// Whether `path` is a terminal once opened, whatever its name: /dev/tty,
// /dev/stdout, /proc/self/fd/1. Only a device is opened to find out: an
// opening and closing of a FIFO would end the stream of the one who reads it.
bool opens_a_terminal(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
    return false;
  }
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  const bool terminal = ::isatty(descriptor) != 0;
  ::close(descriptor);
  return terminal;
}

}  // namespace

OutputFile::OutputFile(std::string path, const std::optional<std::string>& input_path,
                       std::string_view not_for_terminal)
    : path_(std::move(path)), out_(&file_) {
  if (input_path) {
    refuse_writing_over_input(path_, *input_path);
  }
  if (is_standard_stream(path_)) {
    if (!not_for_terminal.empty() && ::isatty(STDOUT_FILENO) != 0) {
      throw std::runtime_error("will not write " + std::string(not_for_terminal) +
                               " onto a terminal: name a file, or redirect standard output");
    }
    out_ = &std::cout;
    return;
  }
  if (const std::optional<std::filesystem::path> file = replaced_file(path_)) {
    check_writable(*file, path_);
    replaced_path_ = file->string();
    temporary_path_ = temporary_beside(*file, path_);
  } else if (!not_for_terminal.empty() && opens_a_terminal(path_)) {
    throw std::runtime_error("will not write " + std::string(not_for_terminal) + " onto " + name() +
                             ", a terminal: name a file");
  }
  file_.open(temporary_path_.empty() ? path_ : temporary_path_, std::ios::binary | std::ios::trunc);
  if (!file_) {
    const int error = errno;
    if (!temporary_path_.empty()) {
      std::remove(temporary_path_.c_str());
    }
    throw unwritable(error, path_);
  }
}

std::string OutputFile::name() const { return path_name(path_, STANDARD_OUTPUT_NAME); }

OutputFile::~OutputFile() {
  if (!temporary_path_.empty()) {
    std::remove(temporary_path_.c_str());
  }
}

void OutputFile::commit() {
  if (*out_) {
    errno = 0;
    out_->flush();
    if (file_.is_open()) {
      file_.close();
    }
  }
  if (!*out_) {
    throw unwritable(errno != 0 ? errno : EIO, name());
  }
  if (!temporary_path_.empty()) {
    if (std::rename(temporary_path_.c_str(), replaced_path_.c_str()) != 0) {
      throw unwritable(errno, name());
    }
    temporary_path_.clear();
  }
}

}  // namespace textshow::play
