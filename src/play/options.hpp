#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "play/colors/color_choice.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/terminal/cell_kind.hpp"
#include "play/timeline/pacer.hpp"
#include "play/timeline/stage_range.hpp"

namespace textshow::play {

// What the command line asks for.
struct Options {
  int fps = DEFAULT_FPS;
  bool loop = false;
  ColorMode color = ColorMode::AUTO;
  // A terminal smaller than the frame shows its centre at 1:1, not all of it scaled down.
  bool crop = false;
  // What a terminal smaller than the frame draws it in; chosen by the
  // terminal if none.
  std::optional<CellKind> cells;
  std::optional<std::string> record_path;
  std::optional<std::string> gif_path;
  std::optional<std::string> svg_path;
  std::optional<std::string> html_path;
  std::optional<std::string> webp_path;
  std::optional<std::string> png_path;
  // The moment of the excerpt that the PNG shows.
  std::optional<Duration> png_at;
  // The font a GIF, WebP or PNG is drawn in; fontconfig's monospace font if none.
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
