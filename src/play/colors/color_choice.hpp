#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "play/colors/palette.hpp"

namespace textshow::play {

// When to draw in colour, as --color asks.
enum class ColorMode { AUTO, ALWAYS, NEVER };

// A value of --color: its name, the mode it names and, for --help, what it
// means where its name does not say (empty where it does).
struct NamedColorMode {
  std::string_view name;
  ColorMode mode;
  std::string_view meaning;
};

// The values of --color in the order --help lists them.
std::span<const NamedColorMode> color_mode_names();

// The mode that the value of --color names; none for any other text.
std::optional<ColorMode> color_mode_named(std::string_view name);

// The mode that --color and the environment ask for together: AUTO is NEVER
// where the environment asks for no colour, by NO_COLOR (its value, null
// when it is not set) set and not empty. The one place NO_COLOR counts.
ColorMode color_mode_asked(ColorMode given, const char* no_color);

// The depth to play in, of a mode the environment was asked about: colour
// unless NEVER, where the terminal has it. The terminal has 256 colours when
// its description gives at least 256 colours and as many colour pairs (a
// negative count: not given), 8 when it gives at least 8 of each, and
// otherwise none.
ColorDepth choose_depth(ColorMode mode, int terminal_colors, int terminal_pairs);

// What an export is, for its colours.
enum class ExportKind {
  // Played again on terminals nobody knows: plain text unless ALWAYS asks
  // for colour.
  RECORDING,
  // Holds any colour (a GIF, an SVG): in colour as a terminal of 256 would
  // be.
  PICTURE,
};

// The depth of an export, which has no terminal to ask, of a mode the
// environment was asked about.
ColorDepth export_depth(ExportKind kind, ColorMode mode);

}  // namespace textshow::play
