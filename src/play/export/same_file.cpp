#include "play/export/same_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace textshow::play {

namespace {

constexpr std::string_view STANDARD_STREAM_NAME = "-";

// The file `path` names, links followed, or for "-" the file open as
// `standard_descriptor`; nothing if there is none.
std::optional<struct stat> file_named(const std::string& path, int standard_descriptor) {
  struct stat status {};
  const int result =
      path == STANDARD_STREAM_NAME ? ::fstat(standard_descriptor, &status) : ::stat(path.c_str(), &status);
  return result == 0 ? std::optional(status) : std::nullopt;
}

std::string name_of(const std::string& path, const char* standard_name) {
  return path == STANDARD_STREAM_NAME ? standard_name : path;
}

}  // namespace

void refuse_writing_over_input(const std::string& output_path, const std::string& input_path) {
  const std::optional<struct stat> output = file_named(output_path, STDOUT_FILENO);
  const std::optional<struct stat> input = file_named(input_path, STDIN_FILENO);
  if (output && input && output->st_dev == input->st_dev && output->st_ino == input->st_ino &&
      !S_ISCHR(output->st_mode)) {
    const std::string output_name = name_of(output_path, "standard output");
    const std::string input_name = name_of(input_path, "standard input");
    const std::string written = output_name == input_name ? "" : output_name + " ";
    throw std::runtime_error("will not write " + written + "over " + input_name + ", the stream being read");
  }
}

}  // namespace textshow::play
