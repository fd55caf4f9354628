// Prints what a terminal of LINES x COLUMNS too small for the frame shows of
// the one frame on standard input, in monochrome: the frame scaled down in
// its own characters, or with KIND (quadrant or sextant) drawn in block
// characters, and centred, one line a row, blank lines included. The
// terminal tests compare panes with it.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "play/glyphs/font_file.hpp"
#include "play/input/frame_splitter.hpp"
#include "play/terminal/block_drawing.hpp"
#include "play/terminal/frame_scaler.hpp"

namespace {

using namespace textshow::play;

// `character` in UTF-8, as the terminal is sent it.
std::string utf8(char32_t character) {
  constexpr char32_t ONE_BYTE = 0x80;
  constexpr char32_t TWO_BYTES = 0x800;
  constexpr char32_t THREE_BYTES = 0x10000;
  constexpr unsigned CONTINUATION = 0x80;
  constexpr unsigned LOW_SIX = 0x3F;
  const auto byte = [](unsigned value) { return static_cast<char>(value); };
  const auto continued = [&](char32_t value, int shift) { return byte(CONTINUATION | ((value >> shift) & LOW_SIX)); };
  if (character < ONE_BYTE) {
    return {byte(character)};
  }
  if (character < TWO_BYTES) {
    return {byte(0xC0U | (character >> 6U)), continued(character, 0)};
  }
  if (character < THREE_BYTES) {
    return {byte(0xE0U | (character >> 12U)), continued(character, 6), continued(character, 0)};
  }
  return {byte(0xF0U | (character >> 18U)), continued(character, 12), continued(character, 6), continued(character, 0)};
}

ColoredFrame monochrome(const Frame& frame) { return {frame, nullptr, ColorDepth::MONOCHROME}; }

// The rows of the frame as the terminal draws them, and where they stand.
struct Drawn {
  ScaledView view;
  std::vector<std::string> rows;
};

std::optional<Drawn> scaled(const Frame& frame, int lines, int columns) {
  const std::optional<ScaledView> view = scaled_view(lines, columns);
  if (!view) {
    return std::nullopt;
  }
  ScaledFrame scaled;
  scaled.scale(monochrome(frame), view->rows, view->columns);
  Drawn drawn{*view, {}};
  for (int r = 0; r < view->rows; ++r) {
    drawn.rows.emplace_back(scaled.row(r));
  }
  return drawn;
}

std::optional<Drawn> in_blocks(const Frame& frame, int lines, int columns, CellKind kind) {
  const std::optional<ScaledView> view = block_view(lines, columns);
  if (!view) {
    return std::nullopt;
  }
  BlockDrawing drawing(GlyphAtlas(default_font_file(), DEFAULT_FONT_SIZE));
  drawing.draw(monochrome(frame), kind, view->rows, view->columns);
  Drawn drawn{*view, {}};
  for (int r = 0; r < view->rows; ++r) {
    std::string row;
    for (int c = 0; c < view->columns; ++c) {
      row += utf8(drawing.cell(r, c).character);
    }
    drawn.rows.push_back(row);
  }
  return drawn;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::optional<CellKind> kind = argc == 4 ? cell_kind_named(argv[3]) : CellKind::TEXT;
  if ((argc != 3 && argc != 4) || !kind) {
    std::fprintf(stderr, "usage: scaled_screen LINES COLUMNS [quadrant|sextant] < FRAME\n");
    return 2;
  }
  const int lines = std::stoi(argv[1]);
  const int columns = std::stoi(argv[2]);
  const std::string stream{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const std::vector<Frame> frames = split_frames(stream);
  const std::optional<Drawn> drawn =
      frames.size() != 1       ? std::nullopt
      : *kind == CellKind::TEXT ? scaled(frames.front(), lines, columns)
                                : in_blocks(frames.front(), lines, columns, *kind);
  if (!drawn) {
    std::fprintf(stderr, "scaled_screen: needs one frame and a terminal that scales it\n");
    return 2;
  }
  for (int line = 0; line < lines; ++line) {
    const int r = line - drawn->view.screen_row;
    if (r >= 0 && r < drawn->view.rows) {
      std::cout << std::string(static_cast<std::size_t>(drawn->view.screen_column), ' ')
                << drawn->rows[static_cast<std::size_t>(r)];
    }
    std::cout << '\n';
  }
  return 0;
}
