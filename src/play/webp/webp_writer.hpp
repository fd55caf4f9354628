#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <string>

#include "play/webp/lossless_image.hpp"

namespace textshow::play {

// Writes a lossless animated WebP that loops for ever, one frame at a time,
// each laid over the picture that the ones before it left. Each frame is
// encoded by libwebp on its own and put in the animation here, so that only
// what changed is encoded, a change that comes again need not be encoded
// again, and the file is written as it grows: the one
// size the file starts with is filled in at the end, where the output can
// be sought back, and otherwise the file is held until the end.
class WebpWriter {
 public:
  // Starts a `width` × `height` animation to `out`; `name` names the file in
  // messages. Throws std::runtime_error if a WebP cannot be that large.
  WebpWriter(std::ostream& out, std::string name, int width, int height);

  // Adds the frame of `rect` that lossless_image() encoded as `image`, to be
  // shown for `milliseconds`. Throws std::system_error if it cannot be
  // written.
  void add(const PixelRect& rect, std::string_view image, int milliseconds);

  // The frame added last stays `milliseconds` longer.
  void extend(int milliseconds) { waiting_duration_ += milliseconds; }

  // Ends the WebP. Throws std::system_error if any write failed, and
  // std::runtime_error if the animation grew too long for a WebP.
  void finish();

 private:
  void put_waiting();
  void put_frame(int milliseconds);
  void put_out(std::string_view bytes);

  std::ostream& out_;
  std::string name_;
  // Where the file starts in out_, or -1 if out_ cannot be sought back:
  // then the file is gathered in held_.
  std::streamoff start_ = -1;
  std::ostringstream held_;
  std::uint64_t size_ = 0;
  // The frame added last, encoded, waiting for its whole duration.
  PixelRect waiting_rect_;
  std::string waiting_;
  std::int64_t waiting_duration_ = 0;
};

}  // namespace textshow::play
