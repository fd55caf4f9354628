#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/pixels/picture_changes.hpp"
#include "play/pixels/scaled_picture.hpp"
#include "play/terminal/kitty_image.hpp"
#include "play/terminal/picture_fit.hpp"
#include "play/terminal/sixel_image.hpp"

namespace textshow::play {

// The ways a terminal is told to show pixels: sixel pictures, each at its
// cell; or one picture in the kitty graphics protocol, edited in place where
// the terminal can (kitty), else sent whole at each change.
enum class PixelProtocol { SIXEL, KITTY, KITTY_WHOLE };

// The show drawn live in pixels: each frame in the glyphs of a font, as the
// GIF draws it, scaled to the cells of the terminal it fits, and sent as the
// images that bring what the terminal shows to the frame, no more than what
// changed.
class PixelPainter {
 public:
  // Draws in `protocol` with the glyphs of the font `font_file`, drawn at a
  // size at least that of the picture and scaled down to it. Throws
  // std::runtime_error if the font cannot be used.
  PixelPainter(PixelProtocol protocol, std::string font_file);

  // Fits the picture, the whole frame in its proportions, as large as it goes
  // into the cells above the bottom `lines_kept_free` lines of `area`,
  // centred, its corner on a cell's corner. The next paint sends it whole.
  // Throws std::runtime_error if the font cannot be drawn at the size needed.
  // In sixel, keep a line free at least: a terminal leaves the cursor on the
  // line below an image, which must not scroll the screen (sixel scrolling
  // left on, DECSDM reset, so that images go where the cursor is).
  void fit(const PixelArea& area, int lines_kept_free);

  // Appends to `out` the sequences (cursor moves as CSI row;col H, then
  // images) that bring the terminal's picture to `frame`: only the cells that
  // changed since the last paint (in KITTY_WHOLE, all of them if any did),
  // all of them after fit() or remove().
  // Nothing before fit() or where the picture has no room. Throws
  // StopArrived if a stop signal arrives while the frame is drawn.
  void paint(const ColoredFrame& frame, std::string& out);

  // Appends what takes the picture off the screen (kitty: deletes its image
  // and the image's data; sixel: nothing beyond clearing the text), and
  // forgets it: the next paint sends it whole.
  void remove(std::string& out);

  // The cells the picture covers, which the text drawing must leave alone.
  CellRect cells() const { return fit_.cells; }

 private:
  // Glyphs that draw the picture at least `width` × `height`, the GIF's size
  // the least: below it glyphs lose their shapes.
  void choose_atlas(int width, int height);
  // The pixels of the canvas to send again for `drawn`, changed in the
  // picture drawn: those of the whole cells they reach.
  PixelRect cells_reached(const PixelRect& drawn) const;
  PixelRect whole_canvas() const;
  void copy_pixels(const PixelRect& rect, std::vector<PixelKey>& pixels) const;
  void send(const PixelRect& rect, std::string& out);

  PixelProtocol protocol_;
  std::string font_file_;
  // The size of the frame's picture at the GIF's size, for its proportions.
  int frame_width_ = 0;
  int frame_height_ = 0;
  PictureFit fit_;
  int font_size_ = 0;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<PictureChanges> drawn_;  // in atlas_'s glyphs
  std::optional<ScaledPicture> scaled_;
  // The pixels of the cells a change reaches, before it; those sent.
  std::vector<PixelKey> before_;
  std::vector<PixelKey> region_;
  SixelImage sixel_;
  KittyImage kitty_;
  // Whether the terminal holds the picture's image to edit (kitty).
  bool image_sent_ = false;
};

}  // namespace textshow::play
