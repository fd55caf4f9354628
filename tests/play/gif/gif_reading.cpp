/*
 * Reads GIF bytes held in memory through giflib and gives back each image as plain values, then
 * rebuilds the picture a viewer would show. decode_gif opens the GIF with read_from_memory pulling
 * from a Source cursor, reads it whole with DGifSlurp, notes whether any image carries the
 * NETSCAPE2.0 loop block, and turns each saved image into a DecodedImage. The giflib handle sits
 * in a unique_ptr with GifClose, so it is closed on return and on either throw. picture_after and
 * lay_image then lay the decoded images over a canvas in order.
 */
#include "play/gif/gif_reading.hpp"

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>

#include "play/glyphs/font_file.hpp"

namespace textshow::play::testing {

namespace {

// A read cursor over the GIF bytes; `at` is how many have been handed to giflib so far and never
// passes bytes.size().
struct Source {
  std::string_view bytes;
  std::size_t at = 0;
};

// Copies at most `size` bytes from where the last read stopped and returns the count copied. With
// 10 bytes left and 64 asked it copies 10, and once the bytes run out it returns 0.
int read_from_memory(GifFileType* gif, GifByteType* into, int size) {
  auto& source = *static_cast<Source*>(gif->UserData);
  const std::size_t count = std::min(static_cast<std::size_t>(size), source.bytes.size() - source.at);
  std::memcpy(into, source.bytes.data() + source.at, count);
  source.at += count;
  return static_cast<int>(count);
}

// Lets unique_ptr close the giflib handle on every way out of decode_gif; the error out-parameter
// is not wanted.
struct GifClose {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// Only the 11-byte application identifier is compared; the loop count in the sub-block after it is
// not read.
bool is_loop_extension(const ExtensionBlock& block) {
  return block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
         std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0;
}

DecodedImage decoded(GifFileType* gif, int index) {
  const SavedImage& saved = gif->SavedImages[index];
  GraphicsControlBlock control{};
  DGifSavedExtensionToGCB(gif, index, &control);
  DecodedImage image{.rect = {saved.ImageDesc.Left, saved.ImageDesc.Top, saved.ImageDesc.Width,
                              saved.ImageDesc.Height},
                     .delay = control.DelayTime,
                     .transparent = control.TransparentColor,
                     .colors = {},
                     .pixels = {}};
  // An image's own colour table wins over the screen's; with neither, `colors` stays empty.
  const ColorMapObject* map = saved.ImageDesc.ColorMap != nullptr ? saved.ImageDesc.ColorMap : gif->SColorMap;
  for (int i = 0; map != nullptr && i < map->ColorCount; ++i) {
    image.colors.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  }
  // RasterBits holds Width*Height colour indices row by row; the product is widened to ptrdiff_t
  // before multiplying so it cannot overflow int.
  image.pixels.assign(saved.RasterBits,
                      saved.RasterBits + static_cast<std::ptrdiff_t>(saved.ImageDesc.Width) * saved.ImageDesc.Height);
  return image;
}

}  // namespace

const GlyphAtlas& default_atlas() {
  static const GlyphAtlas atlas(default_font_file(), DEFAULT_FONT_SIZE);
  return atlas;
}

int DecodedGif::total_delay() const {
  return std::accumulate(images.begin(), images.end(), 0,
                         [](int sum, const DecodedImage& image) { return sum + image.delay; });
}

DecodedGif decode_gif(std::string_view bytes) {
  Source source{bytes};
  int error = 0;
  const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&source, read_from_memory, &error));
  if (!gif) {
    throw std::runtime_error(std::string("not a GIF: ") + GifErrorString(error));
  }
  if (DGifSlurp(gif.get()) != GIF_OK) {
    throw std::runtime_error(std::string("not a whole GIF: ") + GifErrorString(gif->Error));
  }
  DecodedGif result{.width = gif->SWidth, .height = gif->SHeight, .loops = false, .images = {}};
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& saved = gif->SavedImages[i];
    for (int b = 0; b < saved.ExtensionBlockCount; ++b) {
      // Once one block of any image is the loop block, `loops` stays true.
      result.loops = result.loops || is_loop_extension(saved.ExtensionBlocks[b]);
    }
    result.images.push_back(decoded(gif.get(), i));
  }
  return result;
}

// The canvas starts as width*height default Rgb values, e.g. 12 for a 4 by 3 GIF, and images 0 to
// `last` are laid on it in order.
std::vector<Rgb> picture_after(const DecodedGif& gif, int last) {
  std::vector<Rgb> picture(static_cast<std::size_t>(gif.width) * static_cast<std::size_t>(gif.height));
  for (int i = 0; i <= last; ++i) {
    lay_image(gif, i, picture);
  }
  return picture;
}

void lay_image(const DecodedGif& gif, int index, std::vector<Rgb>& picture) {
  const DecodedImage& image = gif.images[static_cast<std::size_t>(index)];
  for (int y = 0; y < image.rect.height; ++y) {
    for (int x = 0; x < image.rect.width; ++x) {
      const int at = (y * image.rect.width) + x;
      const int color = image.pixels[static_cast<std::size_t>(at)];
      if (color != image.transparent) {
        // An image pixel (x, y) lands at row top+y, column left+x of the whole GIF: an image at
        // left 2, top 1 in a GIF 10 wide puts x 1, y 0 at 1*10+2+1 = 13. Transparent pixels leave
        // what is there.
        const int shown_at = ((image.rect.top + y) * gif.width) + image.rect.left + x;
        picture[static_cast<std::size_t>(shown_at)] = image.colors[static_cast<std::size_t>(color)];
      }
    }
  }
}

}  // namespace textshow::play::testing
