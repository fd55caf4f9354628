#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "play/colors/color_choice.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/terminal/cell_kind.hpp"
#include "play/timeline/pacer.hpp"
#include "play/timeline/stage_range.hpp"

namespace textshow::play {

// What textshow-play does with the show: plays it, or writes it to a file.
// A mode is a row of the options' table, which names its option, and one of
// main's, which runs it.
enum class Mode { PLAY, RECORD, GIF, SVG, HTML, WEBP, PNG };
// How many modes there are: one past the last above.
inline constexpr std::size_t MODE_COUNT = static_cast<std::size_t>(Mode::PNG) + 1;

// What the command line asks for.
struct Options {
  Mode mode = Mode::PLAY;
  // The file a mode other than PLAY writes; "-" is standard output.
  std::string output_path;
  int fps = DEFAULT_FPS;
  bool loop = false;
  ColorMode color = ColorMode::AUTO;
  // A terminal smaller than the frame shows its centre at 1:1, not all of it scaled down.
  bool crop = false;
  // What a terminal smaller than the frame draws it in; chosen by the
  // terminal if none.
  std::optional<CellKind> cells;
  // The moment of the excerpt that the PNG shows.
  std::optional<Duration> png_at;
  // The font a GIF, WebP or PNG is drawn in; if none, DejaVu Sans Mono as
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
