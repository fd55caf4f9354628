#pragma once

#include <string>

namespace textshow::play {

// Opens a stream of frames to read: the file `path`, or standard input for
// "-". Throws std::system_error naming the file if it cannot be read, and
// std::runtime_error if it is a terminal, whose keys are no stream of frames.
int open_stream(const std::string& path);

}  // namespace textshow::play
