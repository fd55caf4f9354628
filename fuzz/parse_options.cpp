// Feeds parse_options a command line: the input split at its NUL bytes into
// arguments. It either refuses the line with a UsageError that says why, or
// returns options the player can use: one output at most, and no option
// that has no effect in the mode chosen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "play/modes.hpp"
#include "play/options.hpp"

// NOLINTNEXTLINE(readability-identifier-naming): the entry libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments = {"textshow-play"};
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  try {
    const textshow::play::Options options =
        textshow::play::parse_options(static_cast<int>(arguments.size()), argv.data());
    const textshow::play::Mode& mode = *options.mode;
    const bool exporting = !mode.live();
    const bool terminal_only = options.loop || options.crop || options.cells;
    if (options.fps < textshow::play::MIN_FPS || options.fps > textshow::play::MAX_FPS ||
        exporting == options.output_path.empty() || (terminal_only && exporting) ||
        (options.font_path && !mode.draws_pixels) || (options.at.has_value() != mode.still) ||
        options.stages.first > options.stages.last) {
      std::abort();
    }
  } catch (const textshow::play::UsageError& refusal) {
    if (std::string_view(refusal.what()).empty()) {
      std::abort();
    }
  }
  return 0;
}
