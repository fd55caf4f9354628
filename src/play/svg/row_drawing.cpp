#include "play/svg/row_drawing.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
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
// others need elements of their own, and how many colours the runs have.
struct RowColors {
  std::uint8_t main = 0;
  std::size_t count = 0;
};

RowColors colors_of(std::span<const RowRun> runs) {
  std::array<int, 256> runs_of{};
  RowColors colors{.main = runs.front().color};
  for (const RowRun& run : runs) {
    colors.count += runs_of[run.color] == 0 ? 1 : 0;
    if (++runs_of[run.color] > runs_of[colors.main]) {
      colors.main = run.color;
    }
  }
  return colors;
}

std::string_view cells(std::string_view text, int first, int end) {
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first));
}

// The characters of one colour: its cells from column `first` on, those of
// other colours blank.
struct ColorPiece {
  std::uint8_t color = 0;
  int first = 0;
  std::string cells;
};

// The pieces of a row, one for each colour of its runs, `main`'s first.
std::vector<ColorPiece> pieces_by_color(std::string_view text, std::span<const RowRun> runs, std::uint8_t main) {
  std::array<int, 256> piece_of{};
  piece_of.fill(-1);
  piece_of[main] = 0;
  std::vector<ColorPiece> pieces{{.color = main, .first = std::ranges::find(runs, main, &RowRun::color)->first, .cells = {}}};
  for (const RowRun& run : runs) {
    int& index = piece_of[run.color];
    if (index < 0) {
      index = static_cast<int>(pieces.size());
      pieces.push_back({.color = run.color, .first = run.first, .cells = {}});
    }
    ColorPiece& piece = pieces[static_cast<std::size_t>(index)];
    piece.cells.resize(static_cast<std::size_t>(run.first - piece.first), BLANK);
    piece.cells.append(cells(text, run.first, run.end));
  }
  return pieces;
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

bool has_spaces_side_by_side(std::string_view cells) { return cells.find("  ") != std::string_view::npos; }

void write_by_run(std::ostream& out, std::string_view id, int y, std::string_view text, std::span<const RowRun> runs,
                  std::optional<std::uint8_t> main) {
  const int first = runs.front().first;
  open_text(out, id, y, has_spaces_side_by_side(cells(text, first, runs.back().end)), main, first);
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

void write_by_color(std::ostream& out, std::string_view id, int y, std::string_view text,
                    std::span<const RowRun> runs, std::uint8_t main) {
  const std::vector<ColorPiece> pieces = pieces_by_color(text, runs, main);
  const bool preserve =
      std::ranges::any_of(pieces, [](const ColorPiece& piece) { return has_spaces_side_by_side(piece.cells); });
  open_text(out, id, y, preserve, main, pieces.front().first);
  write_escaped(out, pieces.front().cells);
  for (const ColorPiece& piece : std::span(pieces).subspan(1)) {
    out << "<tspan x=\"" << piece.first * SVG_CELL_WIDTH << "\" fill=\"" << css_color(piece.color) << "\">";
    write_escaped(out, piece.cells);
    out << "</tspan>";
  }
  out << "</text>";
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
               bool colored, RowPieces pieces) {
  const RowColors colors = colors_of(runs);
  if (!colored) {
    write_by_run(out, id, y, text, runs, std::nullopt);
  } else if (pieces == RowPieces::BY_COLOR && colors.count < runs.size()) {
    write_by_color(out, id, y, text, runs, colors.main);
  } else {
    write_by_run(out, id, y, text, runs, colors.main);
  }
}

}  // namespace textshow::play
