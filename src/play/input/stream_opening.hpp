#pragma once

#include <string>

namespace textshow::play {

// Opens a stream of frames to read: the file `path`, or standard input for
// "-". Throws std::system_error naming the file if it cannot be read, and
// std::runtime_error if it is a directory or a terminal, whose keys are no
// stream of frames. A FIFO is opened at once, whether or not it has a writer.
int open_stream(const std::string& path);

}  // namespace textshow::play
