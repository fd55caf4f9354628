#include "play/html/html_output.hpp"

#include <array>
#include <charconv>

#include "play/html/page_text.hpp"
#include "play/svg/svg_geometry.hpp"

namespace textshow::play {

namespace {

// Frames added before any stage starts belong to a chapter of this name.
constexpr std::string_view UNNAMED_CHAPTER = "frames";

// The page's own ids hold a hyphen, which the picture's ids and classes never do.
constexpr std::string_view PAGE_HEAD =
    R"(<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">)"
    R"(<meta name="viewport" content="width=device-width,initial-scale=1"><title>textshow</title><style>)";
constexpr std::string_view PICTURE_START =
    R"(</style></head><body><main><h1>textshow</h1>)"
    R"(<div id="show-picture" role="img" aria-label="The show, in characters on a black screen")";
// The moment the picture stands still at until the script takes it over, in
// seconds; the style sheet reads it, and the script too for reduced motion.
// It is known only once the picture is written, after the head, and HTML
// takes a style sheet in the body only inside an SVG: one that draws nothing.
constexpr std::string_view STILL_START = R"(</div><svg display="none"><style>#show-picture{--show-still:)";
constexpr std::string_view CONTROLS_START =
    R"(}</style></svg><div id="show-controls" role="group" aria-label="Playback">)"
    R"(<button type="button" id="show-play">Play</button>)"
    R"(<label id="show-seek-label">Time <input type="range" id="show-seek" min="0" step="any" value="0" max=")";
constexpr std::string_view CHAPTERS_START =
    R"("></label><output id="show-time" for="show-seek"></output>)"
    R"(<label>Speed <select id="show-speed"><option value="0.25">0.25×</option><option value="0.5">0.5×</option>)"
    R"(<option value="1" selected>1×</option><option value="2">2×</option><option value="4">4×</option></select></label>)"
    R"(<label><input type="checkbox" id="show-loop" checked> Loop</label>)"
    R"(</div><nav id="show-chapters" aria-label="Chapters"><ol>)";
constexpr std::string_view PAGE_END =
    R"(</ol></nav><p id="show-keys">Keys: Space plays and pauses; comma and full stop step a frame back and )"
    R"(forward.</p></main><script>)";
constexpr std::string_view DOCUMENT_END = "</script></body></html>\n";

// A time as the script reads it: seconds, in as few digits as keep it exact.
void write_seconds(std::ostream& out, Duration time) {
  std::array<char, 32> text{};
  const double seconds = std::chrono::duration<double>(time).count();
  const char* last = std::to_chars(text.begin(), text.end(), seconds).ptr;
  out << std::string_view(text.data(), static_cast<std::size_t>(last - text.data()));
}

// `text` as HTML shows it literally, in an element or an attribute.
void write_escaped(std::ostream& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out << "&amp;"; break;
      case '<': out << "&lt;"; break;
      case '>': out << "&gt;"; break;
      case '"': out << "&quot;"; break;
      default: out << c;
    }
  }
}

}  // namespace

HtmlOutput::HtmlOutput(std::ostream& out, const PictureMaker& make_picture) : out_(out) {
  // The picture's proportions, which the style sheet fits to the window.
  out_ << PAGE_HEAD << ":root{--picture-ratio:calc(" << SVG_WIDTH << '/' << SVG_HEIGHT << ")}" << PAGE_STYLE
       << PICTURE_START;
  // The picture's grid, by which the script draws its rows on a canvas.
  out_ << " data-cell-width=\"" << SVG_CELL_WIDTH << "\" data-cell-height=\"" << SVG_CELL_HEIGHT
       << "\" data-baseline=\"" << SVG_BASELINE << "\">";
  picture_ = make_picture(out_);
}

void HtmlOutput::start_stage(std::string_view name, Duration at) {
  chapters_.push_back({.name = std::string(name), .start = at});
  picture_->start_stage(name, at);
}

void HtmlOutput::add(const ColoredFrame& frame, Duration at) {
  if (chapters_.empty()) {
    chapters_.push_back({.name = std::string(UNNAMED_CHAPTER), .start = at});
  }
  Chapter& chapter = chapters_.back();
  if (++chapter.frames == 2) {
    chapter.step = at - chapter.start;
  }
  picture_->add(frame, at);
}

void HtmlOutput::finish(Duration end) {
  picture_->finish(end);
  out_ << STILL_START;
  write_seconds(out_, still(end));
  out_ << CONTROLS_START;
  write_seconds(out_, end);
  out_ << CHAPTERS_START;
  write_chapters(end);
  out_ << PAGE_END << PAGE_SCRIPT << DOCUMENT_END;
}

// The middle of the frame in the middle of the longest chapter, the first of
// those if several: a frame that stands for the show.
Duration HtmlOutput::still(Duration end) const {
  if (chapters_.empty()) {
    return Duration::zero();
  }
  std::size_t longest = 0;
  for (std::size_t i = 1; i < chapters_.size(); ++i) {
    if (length_of(i, end) > length_of(longest, end)) {
      longest = i;
    }
  }
  const Duration length = length_of(longest, end);
  const Duration step = step_of(longest, end);
  const Duration start = chapters_[longest].start;
  return step > Duration::zero() ? start + (length / 2 / step) * step + step / 2 : start;
}

Duration HtmlOutput::length_of(std::size_t chapter, Duration end) const {
  return (chapter + 1 < chapters_.size() ? chapters_[chapter + 1].start : end) - chapters_[chapter].start;
}

// The time between a chapter's first two frames; a chapter of one frame steps over all its length.
Duration HtmlOutput::step_of(std::size_t chapter, Duration end) const {
  return chapters_[chapter].frames >= 2 ? chapters_[chapter].step : length_of(chapter, end);
}

// One button for each chapter.
void HtmlOutput::write_chapters(Duration end) const {
  for (std::size_t i = 0; i < chapters_.size(); ++i) {
    out_ << R"(<li><button type="button" data-start=")";
    write_seconds(out_, chapters_[i].start);
    out_ << R"(" data-step=")";
    write_seconds(out_, step_of(i, end));
    out_ << R"(">)";
    write_escaped(out_, chapters_[i].name);
    out_ << "</button></li>";
  }
}

}  // namespace textshow::play
