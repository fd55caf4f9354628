#pragma once

#include <span>
#include <vector>

#include "play/pixels/pixel_key.hpp"
#include "play/pixels/pixel_rect.hpp"
#include "play/pixels/scaled_picture.hpp"

namespace textshow::play {

// The parts of `rect`, whole cells of `cell_width` × `cell_height` pixels of
// `now`, whose pixels differ from `before` (the rectangle's pixels as they
// were, row by row): one part for each run of rows of cells with a change,
// from the first changed cell of the run to its last. Rows of cells without
// a change between two parts are sent no more.
std::vector<PixelRect> changed_parts(std::span<const PixelKey> before, const ScaledPicture& now,
                                     const PixelRect& rect, int cell_width, int cell_height);

}  // namespace textshow::play
