#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "play/colors/color_choice.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/modes.hpp"
#include "play/terminal/cell_kind.hpp"
#include "play/timeline/pacer.hpp"
#include "play/timeline/stage_range.hpp"

namespace textshow::play {

// What the command line asks for.
struct Options {
  // What it does with the show: plays it, or writes it to a file.
  const Mode* mode = &live_play();
  // The file a mode other than live play writes; "-" is standard output.
  std::string output_path;
  int fps = DEFAULT_FPS;
  bool loop = false;
  ColorMode color = ColorMode::AUTO;
  // A terminal smaller than the frame shows its centre at 1:1, not all of it scaled down.
  bool crop = false;
  // What a terminal smaller than the frame draws it in; chosen by the
  // terminal if none.
  std::optional<CellKind> cells;
  // The moment of the excerpt that a still shows.
  std::optional<Duration> at;
  // The font a mode that draws pixels draws in; if none, DejaVu Sans Mono as
  // fontconfig finds it, or the font fontconfig puts in its place.
  std::optional<std::string> font_path;
  int font_size = DEFAULT_FONT_SIZE;
  // The stages to play or write.
  StageRange stages;
  // A recorded stream to play instead of the show; "-" is standard input.
  std::optional<std::string> stream_path;
  bool help = false;
  bool version = false;
};

// A command line that asks for something the program cannot do; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name; throws UsageError. It may
// reorder argv, as getopt does.
Options parse_options(int argc, char* argv[]);

// The text of --help.
std::string usage_text();

}  // namespace textshow::play
