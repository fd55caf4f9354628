#include "play/svg/row_drawing.hpp"

#include <array>
#include <optional>
#include <vector>

#include "play/input/frame_cells.hpp"
#include "play/svg/svg_geometry.hpp"

namespace textshow::play {

namespace {

void write_escaped(std::ostream& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '<':
        out << "&lt;";
        break;
      case '>':
        out << "&gt;";
        break;
      case '&':
        out << "&amp;";
        break;
      default:
        out << c;
    }
  }
}

// The colour of the most runs, which the row is drawn in, so that only the
// others need elements of their own.
std::uint8_t main_color(std::span<const RowRun> runs) {
  std::array<int, 256> runs_of{};
  std::uint8_t main = runs.front().color;
  for (const RowRun& run : runs) {
    if (++runs_of[run.color] > runs_of[main]) {
      main = run.color;
    }
  }
  return main;
}

std::string_view cells(std::string_view text, int first, int end) {
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first));
}

// The start of a row's <text>, standing at column `first`.
void open_text(std::ostream& out, std::string_view id, int y, bool preserve, std::optional<std::uint8_t> fill,
               int first) {
  out << "<text id=\"" << id << '"';
  // Spaces in a row keep their cells only if they are preserved, which a
  // copy that a <use> draws takes from the row itself, not from the SVG.
  if (preserve) {
    out << R"( xml:space="preserve")";
  }
  if (y != 0) {
    out << " y=\"" << y << '"';
  }
  if (fill) {
    out << " fill=\"" << css_color(*fill) << '"';
  }
  out << " x=\"" << first * SVG_CELL_WIDTH << "\">";
}

}  // namespace

void find_row_runs(std::string_view text, std::span<const std::uint8_t> colors, std::vector<RowRun>& runs) {
  runs.clear();
  for (std::size_t c = 0; c < text.size(); ++c) {
    if (text[c] == BLANK) {
      continue;
    }
    const std::uint8_t color = colors[c];
    const int column = static_cast<int>(c);
    if (!runs.empty() && runs.back().color == color) {
      runs.back().end = column + 1;
    } else {
      runs.push_back({column, column + 1, color});
    }
  }
}

void write_row(std::ostream& out, std::string_view id, int y, std::string_view text, std::span<const RowRun> runs,
               bool colored) {
  const int first = runs.front().first;
  const std::optional<std::uint8_t> main = colored ? std::optional(main_color(runs)) : std::nullopt;
  open_text(out, id, y, cells(text, first, runs.back().end).find("  ") != std::string_view::npos, main, first);
  int written = first;
  for (const RowRun& run : runs) {
    out << cells(text, written, run.first);
    if (!main || run.color == *main) {
      write_escaped(out, cells(text, run.first, run.end));
    } else {
      out << "<tspan fill=\"" << css_color(run.color) << "\">";
      write_escaped(out, cells(text, run.first, run.end));
      out << "</tspan>";
    }
    written = run.end;
  }
  out << "</text>";
}

}  // namespace textshow::play
