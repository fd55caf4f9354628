#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "play/pixels/picture_changes.hpp"

namespace textshow::play {

// One frame of an animated WebP: a rectangle of the picture, its left and top
// even, and its pixels row by row as 0xAARRGGBB; a pixel of alpha 0 leaves
// the one beneath as the frame before left it.
struct WebpFrame {
  PixelRect rect;
  std::span<const std::uint32_t> pixels;
};

// Readies the encoder for the frames of one animation. Throws
// std::runtime_error where textshow-play was built without libwebp, before
// anything is read.
void start_lossless_encoder();

// The image chunk of `frame`, encoded lossless by libwebp as the frame holds
// it. Throws std::runtime_error if libwebp cannot encode it, and StopArrived
// if a stop signal arrives meanwhile.
std::string lossless_image(const WebpFrame& frame);

}  // namespace textshow::play
