#pragma once

#include <string>

namespace textshow::play {

// Throws std::runtime_error naming both if the output `output_path` is the
// very file the stream `input_path` is read from ("-" being standard output
// and standard input): the same device and inode, symbolic links followed.
// Writing there would destroy the frames before they are read. A character
// device such as /dev/null holds nothing to destroy and passes.
void refuse_writing_over_input(const std::string& output_path, const std::string& input_path);

}  // namespace textshow::play
