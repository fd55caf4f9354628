#pragma once

#include <memory>
#include <string>
#include <vector>

#include "play/colors/xterm_colors.hpp"

struct WebPAnimDecoder;

namespace textshow::play::testing {

// Reads an animated WebP back with libwebp's decoder, one whole picture at a
// time, as a viewer shows it.
class WebpReader {
 public:
  // Throws std::runtime_error if `bytes` are not an animated WebP.
  explicit WebpReader(std::string bytes);
  ~WebpReader();
  WebpReader(const WebpReader&) = delete;
  WebpReader& operator=(const WebpReader&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int frame_count() const { return frame_count_; }
  // 0 for ever.
  int loop_count() const { return loop_count_; }

  // Decodes the next frame: false after the last.
  bool next();

  // The picture of the frame decoded last, row by row, and the time it ends
  // at in milliseconds from the start.
  const std::vector<Rgb>& picture() const { return picture_; }
  int end_ms() const { return end_ms_; }

 private:
  std::string bytes_;
  WebPAnimDecoder* decoder_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int frame_count_ = 0;
  int loop_count_ = 0;
  std::vector<Rgb> picture_;
  int end_ms_ = 0;
};

}  // namespace textshow::play::testing
