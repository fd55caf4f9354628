#include "play/input/stream_opening.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace textshow::play {

namespace {

constexpr std::string_view STANDARD_INPUT_NAME = "-";

std::system_error unreadable(int error, const std::string& name) {
  return std::system_error(error, std::generic_category(), "cannot read " + name);
}

}  // namespace

int open_stream(const std::string& path) {
  const bool standard_input = path == STANDARD_INPUT_NAME;
  const int descriptor = standard_input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    throw unreadable(errno, path);
  }
  struct stat status {};
  const bool directory = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
  const bool terminal = ::isatty(descriptor) != 0;
  if (directory || terminal) {
    if (!standard_input) {
      ::close(descriptor);
    }
    if (directory) {
      throw unreadable(EISDIR, path);
    }
    throw std::runtime_error(standard_input
                                 ? "standard input is a terminal, not a stream of frames: "
                                   "give one, as in 'printf A | textshow | textshow-play -'"
                                 : path + " is a terminal, not a stream of frames");
  }
  return descriptor;
}

}  // namespace textshow::play
