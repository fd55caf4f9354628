#include "play/webp/lossless_image.hpp"

#include <malloc.h>
#include <webp/encode.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "play/signals/stop_signals.hpp"

namespace textshow::play {

namespace {

// A lone image's file: its one chunk comes after this RIFF header.
constexpr std::size_t RIFF_HEADER = 12;

// How hard libwebp works on a frame: the least effort that makes the show's
// WebP as small as any method does (the figures: doc/developing.md).
constexpr int LOSSLESS_METHOD = 2;
constexpr float LOSSLESS_QUALITY = 100;

// libwebp allocates the tables of its encoder afresh for every frame, some
// megabytes of them. glibc would map each from the kernel and hand it back
// after the frame, which costs more time than the encoding: kept in the heap,
// a table is reused for the next frame.
constexpr int KEPT_BLOCK_SIZE = 32 << 20;
constexpr int KEPT_FREE_SIZE = 64 << 20;

struct PictureFree {
  void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};
struct MemoryFree {
  void operator()(WebPMemoryWriter* memory) const { WebPMemoryWriterClear(memory); }
};

// Encoding a large picture takes seconds: libwebp asks between its steps
// whether to go on, and a stop cuts it short.
int go_on(int /*percent*/, const WebPPicture* /*picture*/) { return StopSignals::stop_arrived() ? 0 : 1; }

}  // namespace

void start_lossless_encoder() {
  mallopt(M_MMAP_THRESHOLD, KEPT_BLOCK_SIZE);
  mallopt(M_TRIM_THRESHOLD, KEPT_FREE_SIZE);
}

std::string lossless_image(const WebpFrame& frame) {
  WebPConfig config;
  WebPPicture picture;
  WebPMemoryWriter memory;
  if (WebPConfigInit(&config) == 0 || WebPPictureInit(&picture) == 0) {
    throw std::runtime_error("libwebp does not match the version textshow-play was built with");
  }
  config.lossless = 1;
  config.method = LOSSLESS_METHOD;
  config.quality = LOSSLESS_QUALITY;
  WebPMemoryWriterInit(&memory);
  const std::unique_ptr<WebPMemoryWriter, MemoryFree> memory_owner(&memory);
  picture.use_argb = 1;
  picture.width = frame.rect.width;
  picture.height = frame.rect.height;
  // libwebp reads the pixels where they are; it writes to argb only if asked to.
  picture.argb = const_cast<std::uint32_t*>(frame.pixels.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  picture.argb_stride = frame.rect.width;
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &memory;
  picture.progress_hook = go_on;
  const std::unique_ptr<WebPPicture, PictureFree> picture_owner(&picture);
  if (WebPEncode(&config, &picture) == 0) {
    if (picture.error_code == VP8_ENC_ERROR_USER_ABORT) {
      throw StopArrived();
    }
    throw std::runtime_error("libwebp cannot encode a frame (error " + std::to_string(picture.error_code) + ")");
  }
  picture.argb = nullptr;  // not libwebp's to free
  // The file of a lone image is its one chunk after the RIFF header.
  return {reinterpret_cast<const char*>(memory.mem) + RIFF_HEADER,  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
          memory.size - RIFF_HEADER};
}

}  // namespace textshow::play
