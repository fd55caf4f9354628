#include "play/terminal/block_drawing.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "play/colors/xterm_colors.hpp"

namespace textshow::play {

namespace {

constexpr int FULL_INK = INK_LEVELS - 1;
constexpr int MOST_DOTS = 6;
// Ink shown as the terminal's background, or a blank shown in a colour:
// further off than any two colours are from each other.
constexpr int NO_MATCH = 4 * 256 * 256;

// At least half of `count` pixels' full ink.
bool half_inked(int ink, int count) { return 2 * ink >= count * FULL_INK; }

// An ordered dither: the share of ink that inks a dot, in sixteenths of
// DITHER_TOP, set out over every 4 × 4 dots so that neighbours differ.
constexpr int DITHER_SIDE = 4;
constexpr std::array<int, DITHER_SIDE * DITHER_SIDE> DITHER_ORDER = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
// Ink over a quarter of a dot inks it wherever it lies.
constexpr int DITHER_TOP = 4;

// `ink` of `count` pixels is enough for the dot at (x, y) of the dither.
bool dithered_ink(int ink, int count, int x, int y) {
  const int order = DITHER_ORDER[static_cast<std::size_t>(((y % DITHER_SIDE) * DITHER_SIDE) + (x % DITHER_SIDE))];
  // ink / (count × FULL_INK) >= (order + 1/2) / 16 / DITHER_TOP
  return ink * 2 * DITHER_ORDER.size() * DITHER_TOP >= static_cast<std::size_t>(((2 * order) + 1) * count * FULL_INK);
}

int distance(std::uint8_t a, std::uint8_t b) {
  const Rgb x = xterm_rgb(a);
  const Rgb y = xterm_rgb(b);
  const int red = x.red - y.red;
  const int green = x.green - y.green;
  const int blue = x.blue - y.blue;
  return (red * red) + (green * green) + (blue * blue);
}

// How far a dot is from being shown in `shown`, none for the background.
int mismatch(bool ink, std::uint8_t color, std::optional<std::uint8_t> shown) {
  if (ink && shown) {
    return distance(color, *shown);
  }
  return ink == shown.has_value() ? 0 : NO_MATCH;
}

// A foreground and a background for a cell, the dots that show the
// foreground, and how far the cell is from its dots' own colours.
struct Choice {
  BlockCell cell;
  DotPattern pattern = 0;
  int cost = std::numeric_limits<int>::max();
};

// The dots of `inks` and `colors` shown in `foreground` and `background`,
// each in the nearer of the two.
Choice shown_in(std::span<const bool> inks, std::span<const std::uint8_t> colors, std::uint8_t foreground,
                std::optional<std::uint8_t> background) {
  Choice choice{.cell = {.foreground = foreground, .background = background}, .cost = 0};
  for (std::size_t d = 0; d < inks.size(); ++d) {
    const int as_foreground = mismatch(inks[d], colors[d], foreground);
    const int as_background = mismatch(inks[d], colors[d], background);
    if (as_foreground < as_background || (as_foreground == as_background && inks[d])) {
      choice.pattern |= 1U << d;
    }
    choice.cost += std::min(as_foreground, as_background);
  }
  return choice;
}

// The most that blank rows above and below a frame's ink let it be drawn
// taller: twice, which gives the marquee's texts two rows of dots to each
// row of characters at 80 × 24, and keeps a stream whose ink moves up and
// down from jumping in size.
constexpr int MOST_ZOOM = 2;

bool has_ink(std::string_view row) { return row.find_first_not_of(' ') != std::string_view::npos; }

}  // namespace

ShownRows shown_rows(const ColoredFrame& frame) {
  int first = 0;
  while (first < FRAME_HEIGHT && !has_ink(frame.row(first))) {
    ++first;
  }
  if (first == FRAME_HEIGHT) {
    return {};
  }
  int end = FRAME_HEIGHT;
  while (end > first && !has_ink(frame.row(end - 1))) {
    --end;
  }
  constexpr int FEWEST = FRAME_HEIGHT / MOST_ZOOM;
  const int count = std::max(end - first, FEWEST);
  const int centred = first + ((end - first - count) / 2);
  return {.first = std::clamp(centred, 0, FRAME_HEIGHT - count), .count = count};
}

std::optional<ScaledView> block_view(int lines, int columns) {
  if (lines >= FRAME_HEIGHT && columns >= FRAME_WIDTH) {
    return std::nullopt;
  }
  const int rows = std::min(lines, columns * FRAME_HEIGHT / FRAME_WIDTH);
  if (rows < MIN_SCALED_ROWS) {
    return std::nullopt;
  }
  constexpr int MOST_STRETCH = 2;
  const int drawn_columns = std::min(columns, MOST_STRETCH * rows * FRAME_WIDTH / FRAME_HEIGHT);
  return ScaledView{
      .screen_row = (lines - rows) / 2,
      .screen_column = (columns - drawn_columns) / 2,
      .rows = rows,
      .columns = drawn_columns,
  };
}

BlockDrawing::BlockDrawing(GlyphAtlas glyphs) : glyphs_(std::move(glyphs)) {}

const BlockCell& BlockDrawing::cell(int r, int c) const {
  return cells_[(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_)) + static_cast<std::size_t>(c)];
}

BlockDrawing::Dot BlockDrawing::dot_of(const ColoredFrame& frame, Area area) {
  const int cell_width = glyphs_.cell_width();
  const int cell_height = glyphs_.cell_height();
  const int first_row = area.top / cell_height;
  const int first_column = area.left / cell_width;
  const int characters_across = ((area.right - 1) / cell_width) - first_column + 1;
  const int characters_down = ((area.bottom - 1) / cell_height) - first_row + 1;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  column_ink_.assign(static_cast<std::size_t>(width), 0);
  character_ink_.assign(static_cast<std::size_t>(characters_across * characters_down), 0);
  int total = 0;
  bool line = false;
  for (int y = area.top; y < area.bottom; ++y) {
    const int row = y / cell_height;
    const int glyph_row = (y % cell_height) * cell_width;
    int row_ink = 0;
    for (int x = area.left; x < area.right; ++x) {
      const int column = x / cell_width;
      const int ink = glyphs_.glyph(frame.at(row, column))[static_cast<std::size_t>(glyph_row + (x % cell_width))];
      row_ink += ink;
      column_ink_[static_cast<std::size_t>(x - area.left)] += ink;
      character_ink_[static_cast<std::size_t>(((row - first_row) * characters_across) + column - first_column)] += ink;
    }
    total += row_ink;
    line = line || half_inked(row_ink, width);
  }
  line = line || std::ranges::any_of(column_ink_, [height](int ink) { return half_inked(ink, height); });
  const auto most = std::ranges::max_element(character_ink_);
  const int index = static_cast<int>(most - character_ink_.begin());
  return {
      .ink = line || dithered_ink(total, width * height, area.dot_x, area.dot_y),
      .color = frame.color(first_row + (index / characters_across), first_column + (index % characters_across)),
  };
}

BlockCell BlockDrawing::cell_of(std::span<const Dot> dots, CellKind kind, bool colored) {
  std::array<bool, MOST_DOTS> inks{};
  std::array<std::uint8_t, MOST_DOTS> colors{};
  const std::size_t count = dots.size();
  for (std::size_t d = 0; d < count; ++d) {
    inks[d] = dots[d].ink;
    colors[d] = colored ? dots[d].color : PLAIN_COLOR;
  }
  const std::span<const bool> ink_span(inks.data(), count);
  const std::span<const std::uint8_t> color_span(colors.data(), count);
  // The background first: on a tie the terminal's own is kept, so that the
  // terminal switches colour seldom.
  Choice best = shown_in(ink_span, color_span, PLAIN_COLOR, std::nullopt);
  for (std::size_t f = 0; f < count; ++f) {
    if (!inks[f]) {
      continue;
    }
    const Choice plain = shown_in(ink_span, color_span, colors[f], std::nullopt);
    best = plain.cost < best.cost ? plain : best;
    for (std::size_t b = 0; b < count && colored; ++b) {
      if (inks[b] && colors[b] != colors[f]) {
        const Choice two = shown_in(ink_span, color_span, colors[f], colors[b]);
        best = two.cost < best.cost ? two : best;
      }
    }
  }
  best.cell.character = block_character(kind, best.pattern);
  return best.cell;
}

void BlockDrawing::draw(const ColoredFrame& frame, CellKind kind, int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  const int across = columns * DOT_COLUMNS;
  const int down = rows * dot_rows(kind);
  const int width = FRAME_WIDTH * glyphs_.cell_width();
  const ShownRows shown = shown_rows(frame);
  const int top = shown.first * glyphs_.cell_height();
  const int height = shown.count * glyphs_.cell_height();
  const bool colored = frame.depth() != ColorDepth::MONOCHROME;
  std::array<Dot, MOST_DOTS> dots{};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      std::size_t d = 0;
      for (int y = r * dot_rows(kind); y < (r + 1) * dot_rows(kind); ++y) {
        for (int x = c * DOT_COLUMNS; x < (c + 1) * DOT_COLUMNS; ++x) {
          dots[d++] = dot_of(frame, {.left = x * width / across,
                                     .right = (x + 1) * width / across,
                                     .top = top + (y * height / down),
                                     .bottom = top + ((y + 1) * height / down),
                                     .dot_x = x,
                                     .dot_y = y});
        }
      }
      cells_[(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns)) + static_cast<std::size_t>(c)] =
          cell_of(std::span<const Dot>(dots.data(), d), kind, colored);
    }
  }
}

}  // namespace textshow::play
