#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "play/svg/css_color.hpp"

namespace textshow::play {

// A stretch of a row drawn as one piece of text: from a character to a
// character of the same colour, the spaces between included. Blanks at
// either end of a row belong to no run.
struct RowRun {
  int first = 0;
  int end = 0;
  std::uint8_t color = 0;
};

// The runs of a row of `text` whose cells have `colors`; none for a blank row.
void find_row_runs(std::string_view text, std::span<const std::uint8_t> colors, std::vector<RowRun>& runs);

// Writes the row of `text` with `runs` (one at least) as a <text> element
// named `id`, `y` below the top of its picture: its characters from the
// first run to the last, from their first column on, each as wide as a cell
// in the SVG's fonts. If `colored`, the row is drawn in the colour of its
// most runs, each other run a <tspan> with a colour of its own; otherwise the
// row takes its fill from the SVG. A row with spaces side by side preserves
// its spaces itself. Colours are attributes of the elements, which a <use> of
// the row takes along wherever it stands.
void write_row(std::ostream& out, std::string_view id, int y, std::string_view text, std::span<const RowRun> runs,
               bool colored);

}  // namespace textshow::play
