/*
 * Turns the --color value, NO_COLOR and the terminal's colour counts into a ColorDepth. Names are
 * looked up in one table. NO_COLOR turns only AUTO into NEVER. Exports choose a depth without
 * asking any terminal.
 */
#include "play/colors/color_choice.hpp"

#include <algorithm>

namespace textshow::play {

namespace {

constexpr NamedColorMode COLOR_MODE_NAMES[] = {
    {"auto", ColorMode::AUTO, "where the terminal has colours and NO_COLOR is not set; the default"},
    {"always", ColorMode::ALWAYS, "recordings too"},
    {"never", ColorMode::NEVER, ""},
};

constexpr int BASIC_COLORS = 8;
constexpr int EXTENDED_COLORS = 256;

ColorDepth terminal_depth(int colors, int pairs) {
  // Both counts must reach a level, so the smaller one decides: 256 colours with 64 pairs gives
  // COLORS_8, and a negative count gives MONOCHROME.
  const int usable = std::min(colors, pairs);
  if (usable >= EXTENDED_COLORS) {
    return ColorDepth::COLORS_256;
  }
  return usable >= BASIC_COLORS ? ColorDepth::COLORS_8 : ColorDepth::MONOCHROME;
}

}  // namespace

std::span<const NamedColorMode> color_mode_names() { return COLOR_MODE_NAMES; }

std::optional<ColorMode> color_mode_named(std::string_view name) {
  for (const NamedColorMode& named : COLOR_MODE_NAMES) {
    if (named.name == name) {
      return named.mode;
    }
  }
  return std::nullopt;
}

ColorMode color_mode_asked(ColorMode given, const char* no_color) {
  // A NO_COLOR that is set but empty counts as not set.
  const bool asked_for_none = no_color != nullptr && *no_color != '\0';
  return given == ColorMode::AUTO && asked_for_none ? ColorMode::NEVER : given;
}

ColorDepth choose_depth(ColorMode mode, int terminal_colors, int terminal_pairs) {
  return mode != ColorMode::NEVER ? terminal_depth(terminal_colors, terminal_pairs) : ColorDepth::MONOCHROME;
}

ColorDepth export_depth(ExportKind kind, ColorMode mode) {
  // A recording wants ALWAYS, so AUTO stays plain there; a picture takes colour for anything but
  // NEVER.
  const bool wanted = kind == ExportKind::RECORDING ? mode == ColorMode::ALWAYS : mode != ColorMode::NEVER;
  return wanted ? ColorDepth::COLORS_256 : ColorDepth::MONOCHROME;
}

}  // namespace textshow::play
