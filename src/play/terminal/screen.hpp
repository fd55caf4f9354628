#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "play/colors/color_choice.hpp"
#include "play/colors/colored_frame.hpp"
#include "play/terminal/block_drawing.hpp"
#include "play/terminal/cell_kind.hpp"
#include "play/terminal/display.hpp"
#include "play/terminal/frame_scaler.hpp"
#include "play/terminal/frame_writer.hpp"
#include "play/terminal/pixel_painter.hpp"
#include "play/terminal/terminal_answer.hpp"

struct screen;

namespace textshow::play {

// The terminal while the show plays on it: frames are drawn in place, keys
// are read from it without waiting, and on destruction it is given back as
// it was. Keys come from the terminal itself, so standard input stays free
// for a stream of frames. A terminal smaller than the frame shows all of it
// scaled down, in block characters that split each cell into dots unless
// `cells` asks for the show's own characters or the terminal cannot show
// them, or with `crop` its centre at 1:1. A terminal that shows pictures,
// and tells its size in pixels, shows at any size the picture of the frame's
// glyphs, above the bottom line. The status line takes the terminal's bottom
// line, below the frame where the terminal has a line to spare (100 x 51),
// over the frame's bottom row where it has not. Each drawing goes to the
// terminal in one write.
class Screen final : public Display {
 public:
  // Throws std::runtime_error if `cells` asks for block characters that
  // the terminal cannot be sent or that no font can be found to draw, or for
  // a picture in a terminal whose size in pixels cannot be learnt.
  Screen(ColorMode color, bool crop, std::optional<CellKind> cells);
  ~Screen() override;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // The colours the terminal shows, as asked for and as it can.
  ColorDepth depth() const override { return depth_; }

  // Draws the frame to fit the terminal as it is now.
  void draw(const ColoredFrame& frame) override;

  void set_status(std::string status) override;
  const std::string& status() const override { return status_; }

  // Takes the picture off and gives the terminal back as it was found.
  void suspend() override;

  // Takes the terminal again and draws the whole screen anew.
  void resume() override;

  // A change of the terminal's size is not a key: the last frame is drawn
  // again to fit. Nor is an answer of the terminal that came late.
  std::optional<int> next_key() override;

  // The descriptor that becomes readable when a key is pressed.
  int key_descriptor() const;

 private:
  void start(std::optional<CellKind> cells, TerminalTraits traits, ColorMode color);
  TerminalReport ask_terminal_once();
  PixelArea pixel_area() const;
  void refit_picture();
  void take_picture_off();
  void release();
  void redraw();
  void paint_picture();
  static int draw_cropped(const ColoredFrame& frame, int lines, int columns);
  void draw_scaled(const ColoredFrame& frame, const ScaledView& view);
  void draw_blocks(const ColoredFrame& frame, const ScaledView& view);

  FrameWriter writer_;
  std::FILE* keyboard_ = nullptr;
  ::screen* terminal_ = nullptr;
  ColorDepth depth_ = ColorDepth::MONOCHROME;
  bool crop_ = false;
  CellKind cells_ = CellKind::TEXT;
  // The drawing in block characters, where cells_ asks for them.
  std::optional<BlockDrawing> blocks_;
  // The picture, where cells_ asks for one, and the size of a cell in
  // pixels that the terminal told, for when its size leaves them out.
  std::optional<PixelPainter> painter_;
  PixelSize told_cell_;
  std::string picture_;
  bool drawn_any_ = false;
  // Keys that came with the terminal's answers, and the answer that had yet
  // to end when the wait for it did, which the keys are read through.
  std::string pending_keys_;
  std::optional<TerminalAnswer> late_answer_;
  ColoredFrame last_frame_;
  ScaledFrame scaled_;
  std::string status_;
};

}  // namespace textshow::play
