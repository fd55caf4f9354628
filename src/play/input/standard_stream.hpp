#pragma once

#include <string>
#include <string_view>

namespace textshow::play {

// The path that stands for a standard stream: standard input for a stream
// to read, standard output for a file to write.
inline constexpr std::string_view STANDARD_STREAM = "-";

inline constexpr std::string_view STANDARD_INPUT_NAME = "standard input";
inline constexpr std::string_view STANDARD_OUTPUT_NAME = "standard output";

inline bool is_standard_stream(std::string_view path) { return path == STANDARD_STREAM; }

// `path` as messages name it: `standard_name` for the standard stream.
inline std::string path_name(const std::string& path, std::string_view standard_name) {
  return is_standard_stream(path) ? std::string(standard_name) : path;
}

}  // namespace textshow::play
