#pragma once

#include <string>
#include <system_error>

namespace textshow::play {

// Opens a stream of frames to read: the file `path`, or standard input for
// "-". Throws std::system_error naming the file if it cannot be read, and
// std::runtime_error if it is a directory or a terminal, whose keys are no
// stream of frames. A FIFO is opened at once, whether or not it has a writer.
int open_stream(const std::string& path);

// The error that the stream of `path` ("-": standard input) cannot be read,
// by the errno value `error`.
std::system_error unreadable(int error, const std::string& path);

}  // namespace textshow::play
