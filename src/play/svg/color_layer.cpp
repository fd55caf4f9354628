#include "play/svg/color_layer.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "play/svg/css_color.hpp"
#include "play/svg/row_drawing.hpp"
#include "play/svg/svg_geometry.hpp"

namespace textshow::play {

namespace {

// Cells of one colour: a run of a row, and the same run in the rows below.
struct ColorBlock {
  RowRun run;
  int top = 0;
  int rows = 1;
};

// The blocks of `frame`: each run of a row, joined to the block above it
// where that ends with the same run in the row before.
std::vector<ColorBlock> blocks_of(const ColoredFrame& frame) {
  std::vector<ColorBlock> blocks;
  std::vector<RowRun> runs;
  std::vector<std::size_t> above;
  std::vector<std::size_t> here;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    find_row_runs(frame.row(r), frame.row_colors(r), runs);
    here.clear();
    for (const RowRun& run : runs) {
      const auto same = std::ranges::find_if(above, [&](std::size_t b) {
        const RowRun& other = blocks[b].run;
        return other.first == run.first && other.end == run.end && other.color == run.color;
      });
      if (same != above.end()) {
        ++blocks[*same].rows;
        here.push_back(*same);
      } else {
        here.push_back(blocks.size());
        blocks.push_back({run, r, 1});
      }
    }
    std::swap(above, here);
  }
  return blocks;
}

}  // namespace

void write_color_layer(std::ostream& out, const ColoredFrame& frame) {
  const std::vector<ColorBlock> blocks = blocks_of(frame);
  std::vector<bool> written(blocks.size());
  out << R"(<g style="mix-blend-mode:multiply" shape-rendering="crispEdges">)";
  for (std::size_t first = 0; first < blocks.size(); ++first) {
    if (written[first]) {
      continue;
    }
    const std::uint8_t color = blocks[first].run.color;
    out << "<path fill=\"" << css_color(color) << "\" d=\"";
    // Each rectangle is placed from where the one before began, in small
    // numbers that come again and again.
    int x = 0;
    int y = -SVG_BASELINE;
    for (std::size_t b = first; b < blocks.size(); ++b) {
      if (blocks[b].run.color != color) {
        continue;
      }
      written[b] = true;
      const ColorBlock& block = blocks[b];
      const int left = block.run.first * SVG_CELL_WIDTH;
      const int top = (block.top * SVG_CELL_HEIGHT) - SVG_BASELINE;
      const int width = (block.run.end - block.run.first) * SVG_CELL_WIDTH;
      out << (b == first ? 'M' : 'm') << (b == first ? left : left - x) << ' ' << (b == first ? top : top - y)
          << 'h' << width << 'v' << block.rows * SVG_CELL_HEIGHT << 'h' << -width << 'z';
      x = left;
      y = top;
    }
    out << "\"/>";
  }
  out << "</g>";
}

}  // namespace textshow::play
