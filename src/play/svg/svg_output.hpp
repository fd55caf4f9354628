#pragma once

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "play/export/frame_output.hpp"
#include "play/svg/color_classes.hpp"
#include "play/svg/picture_timeline.hpp"
#include "play/svg/row_drawing.hpp"

namespace textshow::play {

// How many distinct rows and pictures an SVG remembers to name again. Past
// either, it forgets them all and starts afresh: a stream of any length then
// still takes bounded memory, at the cost of drawing some twice.
inline constexpr int MAX_KEPT_ROWS = 1 << 15;
inline constexpr int MAX_KEPT_PICTURES = 1 << 14;

// Writes frames as an animated SVG that loops, with CSS and no script, so
// that it plays in an <img> too. Each distinct row is drawn once, as text,
// and each distinct picture once, in a tall strip of pictures whose rows
// name the rows drawn before; a CSS animation moves the strip so that each
// picture shows in its time. The text is the only thing the browser draws:
// a few elements for each picture, however many frames show it.
class SvgOutput : public FrameOutput {
 public:
  // Writes the head of the SVG to `out`.
  explicit SvgOutput(std::ostream& out);

  void add(const ColoredFrame& frame, Duration at) override;
  void finish(Duration end) override;

 private:
  // A row drawn before: its number, and the row of its picture it stands in.
  struct DrawnRow {
    int id = 0;
    int row = 0;
  };

  // The number of a blank row, which is never drawn.
  static constexpr int NO_ROW = -1;

  int picture_of(const ColoredFrame& frame);
  std::string picture_key() const;
  const std::string& row_key(std::string_view text, std::span<const std::uint8_t> colors);
  bool all_rows_drawn(const ColoredFrame& frame);
  void draw_picture(const ColoredFrame& frame);
  void draw_row(const ColoredFrame& frame, int r);

  std::ostream& out_;
  bool in_color_ = false;
  std::vector<RowRun> runs_;
  std::string key_;
  std::unordered_map<std::string, DrawnRow> rows_;
  std::unordered_map<std::string, int> pictures_;
  // The number of each row of the picture at hand, or NO_ROW.
  std::vector<int> picture_rows_;
  int rows_drawn_ = 0;
  int pictures_drawn_ = 0;
  ColorClasses classes_;
  PictureTimeline timeline_;
};

}  // namespace textshow::play
