#include "play/svg/svg_output.hpp"

#include <sstream>

#include "play/input/frame_cells.hpp"
#include "play/svg/color_layer.hpp"
#include "play/svg/content_hash.hpp"
#include "play/svg/short_id.hpp"
#include "play/svg/svg_geometry.hpp"

namespace textshow::play {

namespace {

bool blank(std::string_view text) { return text.find_first_not_of(BLANK) == std::string_view::npos; }

}  // namespace

SvgOutput::SvgOutput(std::ostream& out, SvgPageSharing sharing)
    : out_(out), sharing_(sharing), picture_rows_(FRAME_HEIGHT, NO_ROW), picture_looks_(FRAME_HEIGHT, NO_ROW) {}

void SvgOutput::add(const ColoredFrame& frame, Duration at) {
  in_color_ = frame.in_color();
  if (root_.empty()) {
    write_head(frame);
  }
  timeline_.show(picture_of(frame), at);
}

void SvgOutput::finish(Duration end) {
  ContentHash animation;
  for (const std::uint64_t picture : strip_) {
    animation.add(picture);
  }
  timeline_.add_to(animation);
  const std::string name = short_id(animation.add(static_cast<std::uint64_t>(end.count())).value());
  write_strip(name);
  // The font and fill the text takes from the root reach the rows that a
  // <use> draws, in whose copies no selector of the document matches.
  const std::string scope = '#' + root_;
  out_ << "<style>" << scope << "{font:" << SVG_FONT_SIZE << "px " << SVG_FONTS;
  if (!in_color_) {
    out_ << ";fill:" << css_color(PLAIN_COLOR);
  } else if (layered()) {
    out_ << ";fill:#fff";
  }
  out_ << '}';
  timeline_.write_animation(out_, scope, name, strip_groups(strip_.size()), end);
  out_ << "</style></svg>\n";
}

// The root is named after the first frame. The pictures follow, kept in
// <defs> until the strip shows them.
void SvgOutput::write_head(const ColoredFrame& frame) {
  ContentHash first;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    first.add(look_of(frame, r));
  }
  root_ = short_id(first.value());
  out_ << R"(<svg xmlns="http://www.w3.org/2000/svg" id=")" << root_ << R"(" role="img" width=")" << SVG_WIDTH
       << R"(" height=")" << SVG_HEIGHT << R"(" viewBox="0 0 )" << SVG_WIDTH << ' ' << SVG_HEIGHT
       << R"("><title>textshow</title>)"
       << "<desc>The frames of a text-mode demo, drawn as text and shown in turn</desc>"
       << R"(<rect width="100%" height="100%" fill="#000"/><defs>)";
}

// The strip, of class `name`: each picture in turn, one below the other,
// each row standing on its baseline, in its group where there are groups.
void SvgOutput::write_strip(std::string_view name) {
  const bool grouped = strip_groups(strip_.size()) > 0;
  out_ << "</defs><g class=\"" << name << "\">";
  long long top = SVG_BASELINE;
  for (int i = 0; i < static_cast<int>(strip_.size()); ++i) {
    if (grouped && i % PICTURES_PER_GROUP == 0) {
      out_ << (i == 0 ? "" : "</g>") << "<g class=\"" << strip_group(name, group_of(i)) << "\">";
    }
    out_ << "<use href=\"#" << short_id(strip_[static_cast<std::size_t>(i)]) << "\" y=\"" << top << "\"/>";
    top += SVG_HEIGHT;
  }
  out_ << (grouped ? "</g></g>" : "</g>");
}

// The number of the picture of `frame` in the strip, drawing it first if it
// is new.
int SvgOutput::picture_of(const ColoredFrame& frame) {
  if (all_rows_drawn(frame)) {
    if (const auto found = pictures_.find(picture_key()); found != pictures_.end()) {
      return found->second;
    }
  }
  if (pictures_.size() == MAX_KEPT_PICTURES) {
    pictures_.clear();
    ++forgotten_;
  }
  draw_picture(frame);
  const int number = static_cast<int>(strip_.size()) - 1;
  pictures_.emplace(picture_key(), number);
  return number;
}

// Whether the colours of its pictures are drawn as a layer over rows in
// white, which costs a browser a piece of text a row, however many colours
// the row has; the page's own SVG draws its rows in their colours, in pieces
// that gzip packs best.
bool SvgOutput::layered() const { return in_color_ && sharing_ == SvgPageSharing::MAY_SHARE_A_PAGE; }

// A picture is the same as one drawn before if its rows are, and, where its
// colours lie in a layer of their own, if its rows look the same.
std::string SvgOutput::picture_key() const {
  std::string key(reinterpret_cast<const char*>(picture_rows_.data()), picture_rows_.size() * sizeof(std::uint64_t));
  if (layered()) {
    key.append(reinterpret_cast<const char*>(picture_looks_.data()), picture_looks_.size() * sizeof(std::uint64_t));
  }
  return key;
}

// How row r looks: the colour of a blank is never seen.
const std::string& SvgOutput::look_of(const ColoredFrame& frame, int r) {
  key_.clear();
  frame.append_look(key_, r);
  return key_;
}

// A row is drawn once for each way it looks, or, under a layer of colours,
// once for its characters.
std::string SvgOutput::row_key(const ColoredFrame& frame, int r) {
  return layered() ? std::string(frame.row(r)) : look_of(frame, r);
}

// Whether every row of `frame` was drawn before, and under a layer of
// colours was seen before in its looks, noting their ids and looks.
bool SvgOutput::all_rows_drawn(const ColoredFrame& frame) {
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    const std::string_view text = frame.row(r);
    std::uint64_t& id = picture_rows_[static_cast<std::size_t>(r)];
    std::uint64_t& look = picture_looks_[static_cast<std::size_t>(r)];
    if (blank(text)) {
      id = look = NO_ROW;
      continue;
    }
    const auto found = rows_.find(row_key(frame, r));
    if (found == rows_.end()) {
      return false;
    }
    id = found->second.id;
    if (layered()) {
      const auto seen = looks_.find(look_of(frame, r));
      if (seen == looks_.end()) {
        return false;
      }
      look = seen->second;
    }
  }
  return true;
}

// A picture is named after its rows, which are named after what they draw
// where, so that an id in any SVG names the same drawing.
void SvgOutput::draw_picture(const ColoredFrame& frame) {
  std::ostringstream rows;
  ContentHash picture;
  picture.add(forgotten_);
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    draw_row(rows, frame, r);
    picture.add(picture_rows_[static_cast<std::size_t>(r)]);
    if (layered()) {
      note_look(frame, r);
      picture.add(look_of(frame, r));
    }
  }
  strip_.push_back(name_for(picture.value()));
  out_ << "<g id=\"" << short_id(strip_.back()) << '"';
  if (layered()) {
    // Multiplied into a ground of its own, black, the layer colours the
    // rows and nothing else, wherever the picture stands.
    out_ << R"( style="isolation:isolate"><rect y=")" << -SVG_BASELINE << R"(" width=")" << SVG_WIDTH
         << R"(" height=")" << SVG_HEIGHT << R"(" fill="#000"/>)" << rows.view();
    write_color_layer(out_, frame);
  } else {
    out_ << '>' << rows.view();
  }
  out_ << "</g>";
}

// Numbers how row r looks, if it was not seen before, so that a picture can
// be known again by its looks. Numbers are never given twice, so a picture
// known by looks forgotten is never taken for another.
void SvgOutput::note_look(const ColoredFrame& frame, int r) {
  std::uint64_t& look = picture_looks_[static_cast<std::size_t>(r)];
  if (blank(frame.row(r))) {
    look = NO_ROW;
    return;
  }
  if (looks_.size() == MAX_KEPT_ROWS) {
    looks_.clear();
  }
  const auto [seen, is_new] = looks_.try_emplace(look_of(frame, r), looks_numbered_ + 1);
  looks_numbered_ += is_new ? 1 : 0;
  look = seen->second;
}

// Row r of a picture: a reference to the same row drawn before, placed by its
// distance from where that one stands, or the row drawn here.
void SvgOutput::draw_row(std::ostream& out, const ColoredFrame& frame, int r) {
  const std::string_view text = frame.row(r);
  std::uint64_t& id = picture_rows_[static_cast<std::size_t>(r)];
  if (blank(text)) {
    id = NO_ROW;
    return;
  }
  const std::string key = row_key(frame, r);
  if (const auto found = rows_.find(key); found != rows_.end()) {
    id = found->second.id;
    out << "<use href=\"#" << short_id(id) << '"';
    if (found->second.row != r) {
      out << " y=\"" << (r - found->second.row) * SVG_CELL_HEIGHT << '"';
    }
    out << "/>";
    return;
  }
  if (rows_.size() == MAX_KEPT_ROWS) {
    rows_.clear();
    ++forgotten_;
  }
  id = name_for(ContentHash().add(forgotten_).add(static_cast<std::uint64_t>(r)).add(key).value());
  rows_.emplace(key, DrawnRow{id, r});
  find_row_runs(text, frame.row_colors(r), runs_);
  write_row(out, short_id(id), r * SVG_CELL_HEIGHT, text, runs_, in_color_ && !layered());
}

// The name of a row or a picture whose content hashes to `content`.
std::uint64_t SvgOutput::name_for(std::uint64_t content) {
  return sharing_ == SvgPageSharing::ALONE_ON_ITS_PAGE ? ++named_ : content;
}

}  // namespace textshow::play
