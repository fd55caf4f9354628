#include "play/svg/svg_output.hpp"

#include <cstring>

#include "play/input/frame_cells.hpp"
#include "play/svg/short_id.hpp"
#include "play/svg/svg_geometry.hpp"

namespace textshow::play {

namespace {

// The strip of pictures is the only group at the top of the SVG.
constexpr std::string_view STRIP = "svg>g";

bool blank(std::string_view text) { return text.find_first_not_of(BLANK) == std::string_view::npos; }

}  // namespace

SvgOutput::SvgOutput(std::ostream& out) : out_(out), picture_rows_(FRAME_HEIGHT, NO_ROW) {
  out_ << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << SVG_WIDTH << R"(" height=")" << SVG_HEIGHT
       << R"(" viewBox="0 0 )" << SVG_WIDTH << ' ' << SVG_HEIGHT
       << R"(" xml:space="preserve"><rect width="100%" height="100%"/><g>)";
}

void SvgOutput::add(const ColoredFrame& frame, Duration at) {
  in_color_ = frame.in_color();
  timeline_.show(picture_of(frame), at);
}

void SvgOutput::finish(Duration end) {
  out_ << "</g><style>text{white-space:pre;font:" << SVG_FONT_SIZE << "px monospace";
  if (!in_color_) {
    out_ << ";fill:" << css_color(PLAIN_COLOR);
  }
  out_ << '}';
  classes_.write_rules(out_);
  timeline_.write_animation(out_, STRIP, end);
  out_ << "</style></svg>\n";
}

// The number of the picture of `frame` in the strip, drawing it first if it
// is new.
int SvgOutput::picture_of(const ColoredFrame& frame) {
  if (all_rows_drawn(frame)) {
    if (const auto found = pictures_.find(picture_key()); found != pictures_.end()) {
      return found->second;
    }
  }
  draw_picture(frame);
  if (pictures_.size() == MAX_KEPT_PICTURES) {
    pictures_.clear();
  }
  pictures_.emplace(picture_key(), pictures_drawn_);
  return pictures_drawn_++;
}

// A picture is the same as one drawn before if its rows are.
std::string SvgOutput::picture_key() const {
  return {reinterpret_cast<const char*>(picture_rows_.data()), picture_rows_.size() * sizeof(int)};
}

// A row is the same only with the same characters in the same colours; the
// colour of a blank is never seen.
const std::string& SvgOutput::row_key(std::string_view text, std::span<const std::uint8_t> colors) {
  key_.assign(text);
  for (std::size_t c = 0; c < colors.size(); ++c) {
    key_ += text[c] == BLANK ? '\0' : static_cast<char>(colors[c]);
  }
  return key_;
}

// Whether every row of `frame` was drawn before, noting their numbers.
bool SvgOutput::all_rows_drawn(const ColoredFrame& frame) {
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    const std::string_view text = frame.row(r);
    int& id = picture_rows_[static_cast<std::size_t>(r)];
    if (blank(text)) {
      id = NO_ROW;
      continue;
    }
    const auto found = rows_.find(row_key(text, frame.row_colors(r)));
    if (found == rows_.end()) {
      return false;
    }
    id = found->second.id;
  }
  return true;
}

void SvgOutput::draw_picture(const ColoredFrame& frame) {
  out_ << "<g transform=\"translate(0," << (static_cast<long long>(pictures_drawn_) * SVG_HEIGHT) + SVG_BASELINE
       << ")\">";
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    draw_row(frame, r);
  }
  out_ << "</g>";
}

// Row r of a picture: a reference to the same row drawn before, placed by its
// distance from where that one stands, or the row drawn here.
void SvgOutput::draw_row(const ColoredFrame& frame, int r) {
  const std::string_view text = frame.row(r);
  const std::span<const std::uint8_t> colors = frame.row_colors(r);
  int& id = picture_rows_[static_cast<std::size_t>(r)];
  if (blank(text)) {
    id = NO_ROW;
    return;
  }
  const std::string& key = row_key(text, colors);
  if (const auto found = rows_.find(key); found != rows_.end()) {
    id = found->second.id;
    out_ << "<use href=\"#" << short_id(id) << '"';
    if (found->second.row != r) {
      out_ << " y=\"" << (r - found->second.row) * SVG_CELL_HEIGHT << '"';
    }
    out_ << "/>";
    return;
  }
  if (rows_.size() == MAX_KEPT_ROWS) {
    rows_.clear();
  }
  id = rows_drawn_++;
  rows_.emplace(key, DrawnRow{id, r});
  find_row_runs(text, colors, runs_);
  write_row(out_, short_id(id), r * SVG_CELL_HEIGHT, text, runs_,
            frame.in_color() ? &classes_ : nullptr);
}

}  // namespace textshow::play
