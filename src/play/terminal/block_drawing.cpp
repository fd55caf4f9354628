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
// What a background colour costs a cell: a second colour sent for every
// cell that has one nearly doubles the bytes of a frame, so it is taken
// only where it brings the dots' colours nearer by more than a shade
// (64 of 256 on each of red, green and blue).
constexpr int SECOND_COLOR_COST = 3 * 64 * 64;
// The inks of dots kept for the dots to come, at most: the show needs a few
// thousand; a stream of every character may not hold memory without bound.
constexpr std::size_t MOST_INKS_KEPT = 1U << 16U;

// At least half of `count` pixels' full ink.
bool half_inked(int ink, int count) { return 2 * ink >= count * FULL_INK; }

// An ordered dither: the share of ink that inks a dot, in sixteenths of
// DITHER_TOP, set out over every 4 × 4 dots so that neighbours differ.
constexpr int DITHER_SIDE = 4;
constexpr std::array<int, static_cast<std::size_t>(DITHER_SIDE) * DITHER_SIDE> DITHER_ORDER = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
// Ink over a quarter of a dot inks it wherever it lies.
constexpr int DITHER_TOP = 4;

// `ink` of `count` pixels is enough for the dot at (x, y) of the dither.
bool dithered_ink(int ink, int count, int x, int y) {
  const int place = ((y % DITHER_SIDE) * DITHER_SIDE) + (x % DITHER_SIDE);
  const int order = DITHER_ORDER[static_cast<std::size_t>(place)];
  constexpr int STEPS = static_cast<int>(DITHER_ORDER.size());
  // ink / (count × FULL_INK) >= (order + 1/2) / STEPS / DITHER_TOP
  return ink * 2 * STEPS * DITHER_TOP >= ((2 * order) + 1) * count * FULL_INK;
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

// The characters that a dot covers are all blanks.
bool only_blanks(const ColoredFrame& frame, BlockDrawing::Span span) {
  for (int r = span.first_row; r <= span.last_row; ++r) {
    if (has_ink(frame.row(r).substr(static_cast<std::size_t>(span.first_column),
                                    static_cast<std::size_t>(span.last_column) - static_cast<std::size_t>(span.first_column) + 1))) {
      return false;
    }
  }
  return true;
}

// The inked dots among `inks` all have the same colour, or there are none.
bool one_color(std::span<const bool> inks, std::span<const std::uint8_t> colors) {
  std::optional<std::uint8_t> seen;
  for (std::size_t d = 0; d < inks.size(); ++d) {
    if (inks[d] && seen.value_or(colors[d]) != colors[d]) {
      return false;
    }
    seen = inks[d] ? colors[d] : seen;
  }
  return true;
}

BlockCell shown_in_own_color(std::span<const bool> inks, std::span<const std::uint8_t> colors, CellKind kind) {
  BlockCell cell;
  DotPattern pattern = 0;
  for (std::size_t d = 0; d < inks.size(); ++d) {
    if (inks[d]) {
      pattern |= 1U << d;
      cell.foreground = colors[d];
    }
  }
  cell.character = block_character(kind, pattern);
  return cell;
}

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
  const Span span{.first_row = area.top / cell_height,
                  .last_row = (area.bottom - 1) / cell_height,
                  .first_column = area.left / cell_width,
                  .last_column = (area.right - 1) / cell_width};
  if (only_blanks(frame, span)) {
    return {};  // most dots of most frames, at little cost
  }
  const std::optional<std::uint64_t> key = ink_key(frame, area, span);
  const auto known = key ? inks_.find(*key) : inks_.end();
  const Ink ink = known != inks_.end() ? known->second : ink_of(frame, area, span);
  if (key && known == inks_.end()) {
    if (inks_.size() >= MOST_INKS_KEPT) {
      inks_.clear();
    }
    inks_.emplace(*key, ink);
  }
  const int across = span.last_column - span.first_column + 1;
  return {
      .ink = ink.line || dithered_ink(ink.total, (area.right - area.left) * (area.bottom - area.top), area.dot_x,
                                      area.dot_y),
      .color = frame.color(span.first_row + (ink.most_inked / across), span.first_column + (ink.most_inked % across)),
  };
}

std::optional<std::uint64_t> BlockDrawing::ink_key(const ColoredFrame& frame, Area area, Span span) const {
  constexpr int MOST_ACROSS = 2;
  constexpr int MOST_DOWN = 2;
  constexpr int FIELD_BITS = 8;
  constexpr int FIELD_TOP = 1 << FIELD_BITS;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (span.last_column - span.first_column >= MOST_ACROSS || span.last_row - span.first_row >= MOST_DOWN ||
      width >= FIELD_TOP || height >= FIELD_TOP) {
    return std::nullopt;
  }
  // Where the dot lies on its first character and its size, then the
  // characters it covers, a byte each: the same key, the same ink.
  std::uint64_t key = 0;
  for (const int field : {area.left % glyphs_.cell_width(), width, area.top % glyphs_.cell_height(), height}) {
    key = (key << FIELD_BITS) | static_cast<std::uint64_t>(field);
  }
  for (int r = span.first_row; r < span.first_row + MOST_DOWN; ++r) {
    for (int c = span.first_column; c < span.first_column + MOST_ACROSS; ++c) {
      const bool covered = r <= span.last_row && c <= span.last_column;
      key = (key << FIELD_BITS) | (covered ? static_cast<unsigned char>(frame.at(r, c)) : 0U);
    }
  }
  return key;
}

BlockDrawing::Ink BlockDrawing::ink_of(const ColoredFrame& frame, Area area, Span span) {
  const int cell_width = glyphs_.cell_width();
  const int cell_height = glyphs_.cell_height();
  const int across = span.last_column - span.first_column + 1;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  column_ink_.assign(static_cast<std::size_t>(width), 0);
  const int down = span.last_row - span.first_row + 1;
  character_ink_.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(down), 0);
  Ink ink;
  for (int y = area.top; y < area.bottom; ++y) {
    const int row = y / cell_height;
    const std::string_view text = frame.row(row);
    int row_ink = 0;
    for (int column = span.first_column; column <= span.last_column; ++column) {
      const int cell_left = column * cell_width;
      const std::span<const std::uint8_t> glyph_row = glyphs_.glyph(text[static_cast<std::size_t>(column)])
                                                          .subspan(static_cast<std::size_t>(y % cell_height) *
                                                                   static_cast<std::size_t>(cell_width));
      int character_ink = 0;
      for (int x = std::max(area.left, cell_left); x < std::min(area.right, cell_left + cell_width); ++x) {
        const int pixel = glyph_row[static_cast<std::size_t>(x - cell_left)];
        character_ink += pixel;
        column_ink_[static_cast<std::size_t>(x - area.left)] += pixel;
      }
      row_ink += character_ink;
      character_ink_[static_cast<std::size_t>(((row - span.first_row) * across) + column - span.first_column)] +=
          character_ink;
    }
    ink.total += row_ink;
    ink.line = ink.line || half_inked(row_ink, width);
  }
  ink.line = ink.line || std::ranges::any_of(column_ink_, [height](int sum) { return half_inked(sum, height); });
  ink.most_inked = static_cast<int>(std::ranges::max_element(character_ink_) - character_ink_.begin());
  return ink;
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
  if (one_color(ink_span, color_span)) {
    // Its dots as they are, on the terminal's own background: nothing nearer.
    return shown_in_own_color(ink_span, color_span, kind);
  }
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
        Choice two = shown_in(ink_span, color_span, colors[f], colors[b]);
        two.cost += SECOND_COLOR_COST;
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
    carry_colors_through_blanks(r);
  }
}

// A blank shows no foreground, so it takes the colour of the cells around
// it: the terminal then keeps its colour across a gap instead of being sent
// the plain colour and the cell's colour again, which were half the bytes of
// a frame of the marquee.
void BlockDrawing::carry_colors_through_blanks(int r) {
  const auto row = std::span(cells_).subspan(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_),
                                             static_cast<std::size_t>(columns_));
  const auto blank = [](const BlockCell& cell) { return cell.character == U' ' && !cell.background; };
  const auto first_shown = std::ranges::find_if_not(row, blank);
  std::uint8_t carried = first_shown == row.end() ? PLAIN_COLOR : first_shown->foreground;
  for (BlockCell& cell : row) {
    if (blank(cell)) {
      cell.foreground = carried;
    } else {
      carried = cell.foreground;
    }
  }
}

}  // namespace textshow::play
