#include "play/pixels/scaled_picture.hpp"

#include <algorithm>

namespace textshow::play {

namespace {

constexpr int COLORS = PIXEL_KEYS / INK_LEVELS;

}  // namespace

ScaledPicture::ScaledPicture(const Sizes& sizes)
    : sizes_(sizes),
      columns_(spans(sizes.drawn_width, sizes.picture_width, weights_)),
      rows_(spans(sizes.drawn_height, sizes.picture_height, weights_)),
      pixels_(static_cast<std::size_t>(sizes.width) * static_cast<std::size_t>(sizes.height), 0),
      ink_of_color_(COLORS, 0) {}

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

// The colour with the most ink among the drawn pixels, at their mean level.
PixelKey ScaledPicture::scaled_pixel(const PictureChanges& picture, Span columns, Span rows) {
  long long ink = 0;
  long long best_ink = 0;
  int best_color = 0;
  for (int y = rows.first; y < rows.last; ++y) {
    const PixelKey* row = picture.drawn_at(columns.first, y);
    const long long row_weight = weights_[rows.weights + static_cast<std::size_t>(y - rows.first)];
    for (int x = 0; x < columns.last - columns.first; ++x) {
      const int level = row[x] % INK_LEVELS;
      if (level == 0) {
        continue;
      }
      const long long weighed = level * row_weight * weights_[columns.weights + static_cast<std::size_t>(x)];
      ink += weighed;
      long long& of_color = ink_of_color_[static_cast<std::size_t>(row[x] / INK_LEVELS)];
      of_color += weighed;
      if (of_color > best_ink) {
        best_ink = of_color;
        best_color = row[x] / INK_LEVELS;
      }
    }
  }
  if (ink == 0) {
    return 0;
  }
  // Only the colours met were counted: they alone are cleared.
  for (int y = rows.first; y < rows.last; ++y) {
    const PixelKey* row = picture.drawn_at(columns.first, y);
    for (int x = 0; x < columns.last - columns.first; ++x) {
      ink_of_color_[static_cast<std::size_t>(row[x] / INK_LEVELS)] = 0;
    }
  }
  const long long whole = static_cast<long long>(sizes_.drawn_width) * sizes_.drawn_height;
  const auto level = static_cast<int>(((2 * ink) + whole) / (2 * whole));
  return key_of(static_cast<std::uint8_t>(best_color), level);
}

}  // namespace textshow::play
