/*
 * Finds the parts of a picture's rectangle that changed since the last one sent, in whole cells.
 * changed_in_row compares one row of cells pixel row by pixel row and gives the span of changed
 * cells; changed_parts joins consecutive rows with a change into one rectangle as wide as their
 * spans together.
 */
#include "play/terminal/changed_parts.hpp"

#include <algorithm>

namespace textshow::play {

namespace {

// The changed cells of a row of cells, from first to last excluded; none if
// first is not below last.
struct CellSpan {
  int first = 0;
  int last = 0;
  bool empty() const { return last <= first; }
};

CellSpan changed_in_row(std::span<const PixelKey> before, const ScaledPicture& now, const PixelRect& rect,
                        int top, int cell_width, int cell_height) {
  // Pixels right of the last whole cell are never compared.
  const int cells = rect.width / cell_width;
  // Starts empty (first above last), so the first change sets both ends: with 10 cells, a change
  // in cell 3 gives {3, 4}.
  CellSpan changed{.first = cells, .last = 0};
  for (int y = top; y < top + cell_height; ++y) {
    const PixelKey* was = &before[(static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.width))];
    const PixelKey* is = now.at(rect.left, rect.top + y);
    for (int cell = 0; cell < cells; ++cell) {
      const int x = cell * cell_width;
      // Cells already inside the span are skipped: they could not widen it.
      if ((cell < changed.first || cell >= changed.last) && !std::equal(was + x, was + x + cell_width, is + x)) {
        changed.first = std::min(changed.first, cell);
        changed.last = std::max(changed.last, cell + 1);
      }
    }
  }
  return changed;
}

}  // namespace

std::vector<PixelRect> changed_parts(std::span<const PixelKey> before, const ScaledPicture& now,
                                     const PixelRect& rect, int cell_width, int cell_height) {
  std::vector<PixelRect> parts;
  CellSpan run{};
  int run_top = 0;
  const auto end_run = [&](int bottom) {
    if (!run.empty()) {
      parts.push_back({.left = rect.left + (run.first * cell_width),
                       .top = rect.top + run_top,
                       .width = (run.last - run.first) * cell_width,
                       .height = bottom - run_top});
    }
    run = {};
  };
  for (int top = 0; top < rect.height; top += cell_height) {
    const CellSpan changed = changed_in_row(before, now, rect, top, cell_width, cell_height);
    if (changed.empty()) {
      end_run(top);
    } else if (run.empty()) {
      run = changed;
      run_top = top;
    } else {
      // Rows join by the union of their spans: {2, 5} and {4, 8} give {2, 8}.
      run = {std::min(run.first, changed.first), std::max(run.last, changed.last)};
    }
  }
  // Closes a run reaching the bottom, whose last row of cells may be partial.
  end_run(rect.height);
  return parts;
}

}  // namespace textshow::play
