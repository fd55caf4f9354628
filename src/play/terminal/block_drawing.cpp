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

int distance(Rgb x, Rgb y) {
  const int red = x.red - y.red;
  const int green = x.green - y.green;
  const int blue = x.blue - y.blue;
  return (red * red) + (green * green) + (blue * blue);
}

// How far a dot is from being shown in `shown`, none for the background.
int mismatch(bool ink, Rgb color, std::optional<Rgb> shown) {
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
Choice shown_in(std::span<const bool> inks, std::span<const Rgb> colors, std::uint8_t foreground,
                std::optional<std::uint8_t> background) {
  Choice choice{.cell = {.foreground = foreground, .background = background}, .cost = 0};
  const Rgb front = xterm_rgb(foreground);
  const std::optional<Rgb> back = background ? std::optional(xterm_rgb(*background)) : std::nullopt;
  for (std::size_t d = 0; d < inks.size(); ++d) {
    const int as_foreground = mismatch(inks[d], colors[d], front);
    const int as_background = mismatch(inks[d], colors[d], back);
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

void BlockDrawing::lay_out(std::vector<Stretch>& stretches, int dots, int start, int length, int cell) {
  stretches.resize(static_cast<std::size_t>(dots));
  for (int d = 0; d < dots; ++d) {
    const int from = start + (d * length / dots);
    const int to = start + ((d + 1) * length / dots);
    stretches[static_cast<std::size_t>(d)] = {.from = from, .to = to, .first = from / cell, .last = (to - 1) / cell};
  }
}

void BlockDrawing::count_inked(const ColoredFrame& frame) {
  constexpr std::size_t ROW_COUNTS = FRAME_WIDTH + 1;
  inked_before_.resize(FRAME_HEIGHT * ROW_COUNTS);
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    const std::string_view row = frame.row(r);
    const auto counts = std::span(inked_before_).subspan(static_cast<std::size_t>(r) * ROW_COUNTS, ROW_COUNTS);
    counts[0] = 0;
    for (std::size_t c = 0; c < row.size(); ++c) {
      counts[c + 1] = counts[c] + (row[c] != ' ' ? 1 : 0);
    }
  }
}

bool BlockDrawing::only_blanks(const Stretch& across, const Stretch& down) const {
  constexpr std::size_t ROW_COUNTS = FRAME_WIDTH + 1;
  for (int r = down.first; r <= down.last; ++r) {
    const std::size_t row = static_cast<std::size_t>(r) * ROW_COUNTS;
    if (inked_before_[row + static_cast<std::size_t>(across.last) + 1] !=
        inked_before_[row + static_cast<std::size_t>(across.first)]) {
      return false;
    }
  }
  return true;
}

BlockDrawing::Dot BlockDrawing::dot_of(const ColoredFrame& frame, const Stretch& across, const Stretch& down, int x,
                                       int y) {
  if (only_blanks(across, down)) {
    return {};  // most dots of most frames, at little cost
  }
  const std::optional<std::uint64_t> key = ink_key(frame, across, down);
  const auto known = key ? inks_.find(*key) : inks_.end();
  const Ink ink = known != inks_.end() ? known->second : measure_ink(frame, across, down);
  if (key && known == inks_.end()) {
    if (inks_.size() >= MOST_INKS_KEPT) {
      inks_.clear();
    }
    inks_.emplace(*key, ink);
  }
  const int characters_across = across.last - across.first + 1;
  return {
      .ink = ink.line || dithered_ink(ink.total, (across.to - across.from) * (down.to - down.from), x, y),
      .color = frame.color(down.first + (ink.most_inked / characters_across),
                           across.first + (ink.most_inked % characters_across)),
  };
}

std::optional<std::uint64_t> BlockDrawing::ink_key(const ColoredFrame& frame, const Stretch& across,
                                                    const Stretch& down) const {
  constexpr int MOST_ACROSS = 2;
  constexpr int MOST_DOWN = 2;
  constexpr int FIELD_BITS = 8;
  constexpr int FIELD_TOP = 1 << FIELD_BITS;
  const int width = across.to - across.from;
  const int height = down.to - down.from;
  if (across.last - across.first >= MOST_ACROSS || down.last - down.first >= MOST_DOWN || width >= FIELD_TOP ||
      height >= FIELD_TOP) {
    return std::nullopt;
  }
  // Where the dot lies on its first character and its size, then the
  // characters it covers, a byte each: the same key, the same ink.
  std::uint64_t key = 0;
  for (const int field : {across.from % glyphs_.cell_width(), width, down.from % glyphs_.cell_height(), height}) {
    key = (key << FIELD_BITS) | static_cast<std::uint64_t>(field);
  }
  for (int r = down.first; r < down.first + MOST_DOWN; ++r) {
    for (int c = across.first; c < across.first + MOST_ACROSS; ++c) {
      const bool covered = r <= down.last && c <= across.last;
      key = (key << FIELD_BITS) | (covered ? static_cast<unsigned char>(frame.at(r, c)) : 0U);
    }
  }
  return key;
}

BlockDrawing::Ink BlockDrawing::measure_ink(const ColoredFrame& frame, const Stretch& across, const Stretch& down) {
  const int cell_width = glyphs_.cell_width();
  const int cell_height = glyphs_.cell_height();
  const int characters_across = across.last - across.first + 1;
  const int characters_down = down.last - down.first + 1;
  const int width = across.to - across.from;
  const int height = down.to - down.from;
  column_ink_.assign(static_cast<std::size_t>(width), 0);
  character_ink_.assign(static_cast<std::size_t>(characters_across) * static_cast<std::size_t>(characters_down), 0);
  Ink ink;
  for (int y = down.from; y < down.to; ++y) {
    const int row = y / cell_height;
    const std::string_view text = frame.row(row);
    int row_ink = 0;
    for (int column = across.first; column <= across.last; ++column) {
      const int cell_left = column * cell_width;
      const std::span<const std::uint8_t> glyph_row = glyphs_.glyph(text[static_cast<std::size_t>(column)])
                                                          .subspan(static_cast<std::size_t>(y % cell_height) *
                                                                   static_cast<std::size_t>(cell_width));
      int character_ink = 0;
      for (int x = std::max(across.from, cell_left); x < std::min(across.to, cell_left + cell_width); ++x) {
        const int pixel = glyph_row[static_cast<std::size_t>(x - cell_left)];
        character_ink += pixel;
        column_ink_[static_cast<std::size_t>(x - across.from)] += pixel;
      }
      row_ink += character_ink;
      character_ink_[static_cast<std::size_t>(((row - down.first) * characters_across) + column - across.first)] +=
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
  std::array<Rgb, MOST_DOTS> rgbs{};
  std::ranges::transform(color_span, rgbs.begin(), xterm_rgb);
  const std::span<const Rgb> rgb_span(rgbs.data(), count);
  // The background first: on a tie the terminal's own is kept, so that the
  // terminal switches colour seldom.
  Choice best = shown_in(ink_span, rgb_span, PLAIN_COLOR, std::nullopt);
  for (std::size_t f = 0; f < count; ++f) {
    if (!inks[f]) {
      continue;
    }
    const Choice plain = shown_in(ink_span, rgb_span, colors[f], std::nullopt);
    best = plain.cost < best.cost ? plain : best;
    for (std::size_t b = 0; b < count && colored; ++b) {
      if (inks[b] && colors[b] != colors[f]) {
        Choice two = shown_in(ink_span, rgb_span, colors[f], colors[b]);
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
  const int dots_down = dot_rows(kind);
  const ShownRows shown = shown_rows(frame);
  lay_out(across_, columns * DOT_COLUMNS, 0, FRAME_WIDTH * glyphs_.cell_width(), glyphs_.cell_width());
  lay_out(down_, rows * dots_down, shown.first * glyphs_.cell_height(), shown.count * glyphs_.cell_height(),
          glyphs_.cell_height());
  count_inked(frame);
  const bool colored = frame.depth() != ColorDepth::MONOCHROME;
  std::array<Dot, MOST_DOTS> dots{};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      std::size_t d = 0;
      for (int y = r * dots_down; y < (r + 1) * dots_down; ++y) {
        const Stretch& down = down_[static_cast<std::size_t>(y)];
        for (int x = c * DOT_COLUMNS; x < (c + 1) * DOT_COLUMNS; ++x) {
          dots[d++] = dot_of(frame, across_[static_cast<std::size_t>(x)], down, x, y);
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
// the plain colour and the cell's colour again.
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
