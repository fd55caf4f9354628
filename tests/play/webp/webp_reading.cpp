/*
 * Decodes an animated WebP held in memory with libwebp's animation decoder, one whole canvas at a
 * time, into opaque RGB pixels and the time each frame ends at.
 */
#include "play/webp/webp_reading.hpp"

#include <webp/demux.h>

#include <stdexcept>
#include <utility>

namespace textshow::play::testing {

namespace {

constexpr std::size_t RGBA = 4;
constexpr std::uint8_t OPAQUE = 255;

}  // namespace

WebpReader::WebpReader(std::string bytes) : bytes_(std::move(bytes)) {
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
  decoder_ = WebPAnimDecoderNew(&data, &options);
  WebPAnimInfo info;
  if (decoder_ == nullptr || WebPAnimDecoderGetInfo(decoder_, &info) == 0) {
    // The constructor throws here, so the destructor never runs, and the decoder must be freed on
    // this path instead.
    WebPAnimDecoderDelete(decoder_);
    throw std::runtime_error("not an animated WebP");
  }
  width_ = static_cast<int>(info.canvas_width);
  height_ = static_cast<int>(info.canvas_height);
  frame_count_ = static_cast<int>(info.frame_count);
  loop_count_ = static_cast<int>(info.loop_count);
}

WebpReader::~WebpReader() { WebPAnimDecoderDelete(decoder_); }

bool WebpReader::next() {
  if (WebPAnimDecoderHasMoreFrames(decoder_) == 0) {
    return false;
  }
  std::uint8_t* pixels = nullptr;
  int timestamp = 0;
  if (WebPAnimDecoderGetNext(decoder_, &pixels, &timestamp) == 0) {
    throw std::runtime_error("a frame of the WebP cannot be decoded");
  }
  // The decoder hands back the whole canvas at four bytes per pixel, in the RGBA order asked for
  // in the options, so pixel i starts at byte 4 * i.
  picture_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t i = 0; i < picture_.size(); ++i) {
    const std::uint8_t* pixel = pixels + (i * RGBA);
    // Only the colour is kept, so a pixel that is not fully opaque is refused rather than compared
    // without its alpha.
    if (pixel[3] != OPAQUE) {
      throw std::runtime_error("a pixel of the WebP is not opaque");
    }
    picture_[i] = {pixel[0], pixel[1], pixel[2]};
  }
  end_ms_ = timestamp;
  return true;
}

}  // namespace textshow::play::testing
