#include "play/input/stream_opening.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "play/input/standard_stream.hpp"

namespace textshow::play {

namespace {

// Opening a FIFO waits for a writer unless it is opened without blocking;
// the feed waits for one instead, where the keys and the stop signals are
// heard. Reads block again after, as the feed expects of every stream.
int open_without_waiting(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    throw unreadable(errno, path);
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(descriptor);
    throw unreadable(error, path);
  }
  return descriptor;
}

}  // namespace

std::system_error unreadable(int error, const std::string& path) {
  return std::system_error(error, std::generic_category(), "cannot read " + path_name(path, STANDARD_INPUT_NAME));
}

int open_stream(const std::string& path) {
  const bool standard_input = is_standard_stream(path);
  const int descriptor = standard_input ? STDIN_FILENO : open_without_waiting(path);
  struct stat status {};
  const bool directory = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
  const bool terminal = ::isatty(descriptor) != 0;
  if (directory || terminal) {
    if (!standard_input) {
      ::close(descriptor);
    }
    if (directory) {
      throw std::runtime_error(path_name(path, STANDARD_INPUT_NAME) +
                               " is a directory, not a stream of frames");
    }
    throw std::runtime_error(standard_input
                                 ? "standard input is a terminal, not a stream of frames: "
                                   "give one, as in 'printf A | textshow | textshow-play -'"
                                 : path + " is a terminal, not a stream of frames");
  }
  return descriptor;
}

}  // namespace textshow::play
