#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "play/export/frame_output.hpp"
#include "play/svg/css_color.hpp"
#include "play/svg/picture_timeline.hpp"
#include "play/svg/row_drawing.hpp"

namespace textshow::play {

// How many distinct rows and pictures an SVG remembers to name again. Past
// either, it forgets them all and starts afresh: a stream of any length then
// still takes bounded memory, at the cost of drawing some twice.
inline constexpr int MAX_KEPT_ROWS = 1 << 15;
inline constexpr int MAX_KEPT_PICTURES = 1 << 14;

// Whether an SVG may share a page with other show SVGs, which decides how it
// names and draws its rows and pictures.
enum class SvgPageSharing {
  // Anywhere, beside anything: named after what they draw, so that the SVG
  // may stand beside other show SVGs on a page, and drawn in colour as a
  // browser draws at least cost: each row in white, in one piece of text,
  // under a layer of its picture's colours (see write_color_layer).
  MAY_SHARE_A_PAGE,
  // As the one show SVG of a page of its own, which must stay small: named in
  // turn, in a letter or three, and each row drawn in its colours, a piece
  // of text for each run of a colour, which gzip packs best; long names and
  // a layer of colours for each picture would be most of its bytes.
  ALONE_ON_ITS_PAGE,
};

// Writes frames as an animated SVG that loops, with CSS and no script, so
// that it plays in an <img> too. Each distinct row is drawn once, as text,
// and each distinct picture once, whose rows name the rows drawn before; at
// the end a tall strip shows the pictures one above the other, and a CSS
// animation moves the strip so that each picture shows in its time; the
// strip's pictures stand in groups, each shown only while one of its
// pictures shows. The browser draws a few elements for each picture, however
// many frames show it.
//
// The SVG keeps to itself when pasted into a page: its style rules apply
// under its root's id only, and its ids and its animation's names are drawn
// from what they stand for (a row or a picture, the whole animation), so
// that no other SVG on the page names the same thing differently.
class SvgOutput : public FrameOutput {
 public:
  // Writes the SVG to `out`, its head with the first frame.
  explicit SvgOutput(std::ostream& out, SvgPageSharing sharing = SvgPageSharing::MAY_SHARE_A_PAGE);

  void add(const ColoredFrame& frame, Duration at) override;
  void finish(Duration end) override;

 private:
  // A row drawn before: its id, and the row of its picture it stands in.
  struct DrawnRow {
    std::uint64_t id = 0;
    int row = 0;
  };

  static constexpr std::uint64_t NO_ROW = 0;

  void write_head(const ColoredFrame& frame);
  void write_strip(std::string_view name);
  int picture_of(const ColoredFrame& frame);
  bool layered() const;
  std::string picture_key() const;
  const std::string& look_of(const ColoredFrame& frame, int r);
  std::string row_key(const ColoredFrame& frame, int r);
  void note_look(const ColoredFrame& frame, int r);
  bool all_rows_drawn(const ColoredFrame& frame);
  void draw_picture(const ColoredFrame& frame);
  void draw_row(std::ostream& out, const ColoredFrame& frame, int r);
  std::uint64_t name_for(std::uint64_t content);

  std::ostream& out_;
  SvgPageSharing sharing_;
  // The names given in turn so far.
  std::uint64_t named_ = 0;
  bool in_color_ = false;
  std::vector<RowRun> runs_;
  std::string key_;
  std::unordered_map<std::string, DrawnRow> rows_;
  std::unordered_map<std::string, int> pictures_;
  // The id of each row of the picture at hand, or NO_ROW.
  std::vector<std::uint64_t> picture_rows_;
  // Under a layer of colours, the number of each way a row was seen to look,
  // how many were numbered, and the number of each row of the picture at
  // hand, or NO_ROW.
  std::unordered_map<std::string, std::uint64_t> looks_;
  std::uint64_t looks_numbered_ = 0;
  std::vector<std::uint64_t> picture_looks_;
  // The id of each picture drawn, in the order of the strip.
  std::vector<std::uint64_t> strip_;
  // How many times the rows and pictures drawn were forgotten: a row or
  // picture drawn again after that takes a new id.
  std::uint64_t forgotten_ = 0;
  std::string root_;
  PictureTimeline timeline_;
};

}  // namespace textshow::play
