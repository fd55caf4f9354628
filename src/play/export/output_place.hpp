#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace textshow::play {

// Where an output named `path` goes when it is replaced all at once: the
// regular file it names, or the name not taken yet, once every symbolic link
// on the way is followed, so that a link stays a link and its target is what
// changes. Nothing if the output is written directly at `path`: a device, a
// FIFO, or a link of /proc such as /dev/stdout leads to. Throws
// std::system_error naming `path` if the links cannot be followed.
std::optional<std::filesystem::path> replaced_file(const std::string& path);

}  // namespace textshow::play
