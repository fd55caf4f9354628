#include "play/pixels/scaled_picture.hpp"

#include <algorithm>
#include <array>

namespace textshow::play {

namespace {

// The most colours told apart among the drawn pixels that a pixel covers.
constexpr std::size_t MOST_COLORS = 8;

}  // namespace

ScaledPicture::ScaledPicture(const Sizes& sizes)
    : sizes_(sizes),
      columns_(spans(sizes.drawn_width, sizes.picture_width, weights_)),
      rows_(spans(sizes.drawn_height, sizes.picture_height, weights_)),
      pixels_(static_cast<std::size_t>(sizes.width) * static_cast<std::size_t>(sizes.height), 0) {}

// Pixel i of `picture` covers [i × drawn, (i + 1) × drawn) of the drawn
// pixels counted in `picture`ths, drawn pixel s [s × picture, (s + 1) ×
// picture): the weights are their overlaps, `drawn` in all.
std::vector<ScaledPicture::Span> ScaledPicture::spans(int drawn, int picture, std::vector<int>& weights) {
  std::vector<Span> spans(static_cast<std::size_t>(picture));
  for (int i = 0; i < picture; ++i) {
    const long long start = static_cast<long long>(i) * drawn;
    const long long end = start + drawn;
    Span& span = spans[static_cast<std::size_t>(i)];
    span = {.first = static_cast<int>(start / picture),
            .last = static_cast<int>((end + picture - 1) / picture),
            .weights = weights.size()};
    for (int s = span.first; s < span.last; ++s) {
      const long long from = std::max(start, static_cast<long long>(s) * picture);
      const long long to = std::min(end, static_cast<long long>(s + 1) * picture);
      weights.push_back(static_cast<int>(to - from));
    }
  }
  return spans;
}

PixelRect ScaledPicture::reached_by(const PixelRect& drawn) const {
  if (drawn.empty()) {
    return {};
  }
  // The first pixel whose span ends past the rectangle's start, and the
  // first whose span starts at or past its end.
  const auto first_reaching = [](const std::vector<Span>& spans, int start) {
    return static_cast<int>(std::ranges::partition_point(spans, [start](Span s) { return s.last <= start; }) -
                            spans.begin());
  };
  const auto first_beyond = [](const std::vector<Span>& spans, int end) {
    return static_cast<int>(std::ranges::partition_point(spans, [end](Span s) { return s.first < end; }) -
                            spans.begin());
  };
  const int left = first_reaching(columns_, drawn.left);
  const int right = first_beyond(columns_, drawn.left + drawn.width);
  const int top = first_reaching(rows_, drawn.top);
  const int bottom = first_beyond(rows_, drawn.top + drawn.height);
  return {.left = left, .top = top, .width = right - left, .height = bottom - top};
}

void ScaledPicture::scale(const PictureChanges& picture, const PixelRect& rect) {
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    PixelKey* out = &pixels_[index_of(0, y)];
    for (int x = rect.left; x < rect.left + rect.width; ++x) {
      const bool in_picture = x < sizes_.picture_width && y < sizes_.picture_height;
      out[x] = in_picture ? scaled_pixel(picture, columns_[static_cast<std::size_t>(x)],
                                         rows_[static_cast<std::size_t>(y)])
                          : 0;
    }
  }
}

// Whether the drawn pixels from column `left` on, `width` of them, in `rows`
// are all black: most are, and they need no weighing.
bool ScaledPicture::is_black(const PictureChanges& picture, int left, int width, Span rows) {
  for (int y = rows.first; y < rows.last; ++y) {
    const PixelKey* row = picture.drawn_at(left, y);
    if (std::any_of(row, row + width, [](PixelKey key) { return key != 0; })) {
      return false;
    }
  }
  return true;
}

// The colour with the most ink among the drawn pixels, at their mean level.
// A pixel covers few drawn pixels of few colours; past MOST_COLORS of them,
// the others count for the level only.
PixelKey ScaledPicture::scaled_pixel(const PictureChanges& picture, Span columns, Span rows) const {
  const int width = columns.last - columns.first;
  if (is_black(picture, columns.first, width, rows)) {
    return 0;
  }
  std::array<int, MOST_COLORS> colors{};
  std::array<long long, MOST_COLORS> ink_of_color{};
  std::size_t met = 0;
  long long ink = 0;
  const int* column_weights = &weights_[columns.weights];
  for (int y = rows.first; y < rows.last; ++y) {
    const PixelKey* row = picture.drawn_at(columns.first, y);
    const long long row_weight = weights_[rows.weights + static_cast<std::size_t>(y - rows.first)];
    for (int x = 0; x < width; ++x) {
      const PixelKey key = row[x];
      if (key == 0) {
        continue;
      }
      const long long weighed = (key % INK_LEVELS) * row_weight * column_weights[x];
      ink += weighed;
      const int color = key / INK_LEVELS;
      std::size_t c = 0;
      while (c < met && colors[c] != color) {
        ++c;
      }
      if (c == met && met < MOST_COLORS) {
        colors[met++] = color;
      }
      if (c < met) {
        ink_of_color[c] += weighed;
      }
    }
  }
  if (ink == 0) {
    return 0;
  }
  const auto best = static_cast<std::size_t>(std::max_element(ink_of_color.begin(), ink_of_color.begin() + met) -
                                             ink_of_color.begin());
  const long long whole = static_cast<long long>(sizes_.drawn_width) * sizes_.drawn_height;
  const auto level = static_cast<int>(((2 * ink) + whole) / (2 * whole));
  return key_of(static_cast<std::uint8_t>(colors[best]), level);
}

}  // namespace textshow::play
