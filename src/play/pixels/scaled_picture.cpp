#include "play/pixels/scaled_picture.hpp"

#include <algorithm>

namespace textshow::play {

namespace {

constexpr int COLORS = PIXEL_KEYS / INK_LEVELS;

}  // namespace

ScaledPicture::ScaledPicture(const Sizes& sizes)
    : sizes_(sizes),
      columns_(spans(sizes.drawn_width, sizes.picture_width)),
      rows_(spans(sizes.drawn_height, sizes.picture_height)),
      pixels_(static_cast<std::size_t>(sizes.width) * static_cast<std::size_t>(sizes.height), 0),
      ink_of_color_(COLORS, 0) {}

std::vector<ScaledPicture::Span> ScaledPicture::spans(int drawn, int picture) {
  std::vector<Span> spans(static_cast<std::size_t>(picture));
  for (int i = 0; i < picture; ++i) {
    const auto at = [drawn, picture](int edge) {
      return static_cast<int>(static_cast<long long>(edge) * drawn / picture);
    };
    const int first = std::min(at(i), drawn - 1);
    spans[static_cast<std::size_t>(i)] = {first, std::max(at(i + 1), first + 1)};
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
  int ink = 0;
  int best_color = 0;
  int best_ink = 0;
  for (int y = rows.first; y < rows.last; ++y) {
    const PixelKey* row = picture.drawn_at(columns.first, y);
    for (int x = 0; x < columns.last - columns.first; ++x) {
      const int level = row[x] % INK_LEVELS;
      if (level == 0) {
        continue;
      }
      const int color = row[x] / INK_LEVELS;
      ink += level;
      int& of_color = ink_of_color_[static_cast<std::size_t>(color)];
      of_color += level;
      if (of_color > best_ink) {
        best_ink = of_color;
        best_color = color;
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
  const int count = (columns.last - columns.first) * (rows.last - rows.first);
  const int level = ((2 * ink) + count) / (2 * count);
  return key_of(static_cast<std::uint8_t>(best_color), level);
}

}  // namespace textshow::play
