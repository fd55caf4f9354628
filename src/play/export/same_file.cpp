/*
 * Refuses an output that is the very file being read. It compares device and inode after stat
 * follows links, and uses fstat on the standard descriptor for "-".
 */
#include "play/export/same_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string_view>

#include "play/input/standard_stream.hpp"

namespace textshow::play {

namespace {

// The file `path` names, links followed, or for "-" the file open as
// `standard_descriptor`; nothing if there is none.
std::optional<struct stat> file_named(const std::string& path, int standard_descriptor) {
  struct stat status {};
  const int result =
      is_standard_stream(path) ? ::fstat(standard_descriptor, &status) : ::stat(path.c_str(), &status);
  // A failed stat gives nothing, so a new output file or a missing input never counts as a match.
  return result == 0 ? std::optional(status) : std::nullopt;
}

}  // namespace

void refuse_writing_over_input(const std::string& output_path, const std::string& input_path) {
  const std::optional<struct stat> output = file_named(output_path, STDOUT_FILENO);
  const std::optional<struct stat> input = file_named(input_path, STDIN_FILENO);
  // Character devices pass even when both sides name the same one.
  if (output && input && output->st_dev == input->st_dev && output->st_ino == input->st_ino &&
      !S_ISCHR(output->st_mode)) {
    const std::string output_name = path_name(output_path, STANDARD_OUTPUT_NAME);
    const std::string input_name = path_name(input_path, STANDARD_INPUT_NAME);
    // Where both sides have the same name, the message names it once.
    const std::string written = output_name == input_name ? "" : output_name + " ";
    throw std::runtime_error("will not write " + written + "over " + input_name + ", the stream being read");
  }
}

}  // namespace textshow::play
