#include "play/terminal/screen.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "play/glyphs/font_file.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/terminal/synchronized_update.hpp"
#include "play/terminal/terminal_check.hpp"
#include "play/terminal/viewport.hpp"

// Last: it defines function-like macros such as erase() and refresh().
#include <curses.h>

namespace textshow::play {

namespace {

constexpr char TERMINAL_PATH[] = "/dev/tty";
constexpr int ESCAPE_DELAY_MS = 25;

std::FILE* open_keyboard() {
  std::FILE* keyboard = std::fopen(TERMINAL_PATH, "r");
  if (keyboard == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot open the terminal for keys");
  }
  return keyboard;
}

void draw_highlighted(int line, std::string_view text, int columns) {
  attron(A_REVERSE);
  mvaddnstr(line, 0, text.data(), std::min(static_cast<int>(text.size()), columns));
  attroff(A_REVERSE);
}

// Colour pair n draws colour n on the terminal's own background, or on
// black where the terminal cannot keep its own; pair 0, the terminal's own
// colours, stands for colour 0.
ColorDepth start_palette(ColorDepth depth) {
  if (depth == ColorDepth::MONOCHROME || start_color() == ERR) {
    return ColorDepth::MONOCHROME;
  }
  constexpr short OWN_BACKGROUND = -1;
  const short background = use_default_colors() == OK ? OWN_BACKGROUND : COLOR_BLACK;
  const int colors = depth == ColorDepth::COLORS_256 ? 256 : 8;
  for (int n = 1; n < colors; ++n) {
    init_pair(static_cast<short>(n), static_cast<short>(n), background);
  }
  return depth;
}

// Whether the terminal holds back its drawing between the marks of a
// synchronized update. Only a terminal that its description says answers
// questions (a request for its identity, u9) is asked: another might never
// answer, or answer so late that the answer would be read as keys. Keys
// pressed while it answers are kept for the player.
bool terminal_synchronizes(int keys) {
  if (!has_string_capability("u9")) {
    return false;
  }
  std::string pressed;
  const bool synchronizes = ask_synchronized_update(keys, STDOUT_FILENO, SYNC_QUESTION_TIMEOUT, pressed);
  // ncurses gives back last the key given back first.
  std::ranges::reverse(pressed);
  for (const char key : pressed) {
    ungetch(static_cast<unsigned char>(key));
  }
  return synchronizes;
}

// Writes `text` from (y, x), in colour a run of cells of one colour at a time.
void put_text(int y, int x, std::string_view text, std::span<const std::uint8_t> colors, bool colored) {
  if (!colored) {
    mvaddnstr(y, x, text.data(), static_cast<int>(text.size()));
    return;
  }
  move(y, x);
  for (std::size_t start = 0, end = 0; start < text.size(); start = end) {
    for (end = start + 1; end < text.size() && colors[end] == colors[start];) {
      ++end;
    }
    attr_set(A_NORMAL, static_cast<short>(colors[start]), nullptr);
    addnstr(text.data() + start, static_cast<int>(end - start));
  }
  attr_set(A_NORMAL, 0, nullptr);
}

// The colour pair that shows `cell`: pair n draws colour n on the
// terminal's own background, a pair of two colours is made when first
// needed.
int pair_of(const BlockCell& cell) {
  if (!cell.background) {
    return cell.foreground;
  }
  const int pair = alloc_pair(cell.foreground, *cell.background);
  return pair >= 0 ? pair : cell.foreground;
}

void put_block(int y, int x, const BlockCell& cell, bool colored) {
  const std::array<wchar_t, 2> text = {static_cast<wchar_t>(cell.character), L'\0'};
  int pair = colored ? pair_of(cell) : 0;
  cchar_t shown{};
  setcchar(&shown, text.data(), A_NORMAL, 0, &pair);
  mvadd_wch(y, x, &shown);
}

// The drawing in block characters of the kind that `asked` and the terminal
// choose; none where they choose the show's own characters, or where no
// font can be found to draw them unless they were asked for.
std::optional<BlockDrawing> block_drawing(CellKind kind, bool asked) {
  if (kind == CellKind::TEXT) {
    return std::nullopt;
  }
  try {
    return BlockDrawing(GlyphAtlas(default_font_file("play with --cells text"), DEFAULT_FONT_SIZE));
  } catch (const std::runtime_error&) {
    if (asked) {
      throw;
    }
    return std::nullopt;
  }
}

}  // namespace

Screen::Screen(ColorMode color, bool crop, std::optional<CellKind> cells) : writer_(STDOUT_FILENO), crop_(crop) {
  if (isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("standard output is not a terminal (--record writes a recording without one)");
  }
  check_terminal();
  // The locale's encoding is the terminal's: block characters go out in it.
  std::setlocale(LC_CTYPE, "");
  const TerminalTraits traits = terminal_traits(nl_langinfo(CODESET), std::getenv("TERM"), std::getenv("TERM_PROGRAM"));
  if (cells && *cells != CellKind::TEXT && !traits.unicode) {
    throw std::runtime_error("--cells needs a UTF-8 locale to send block characters; this one is " +
                             std::string(nl_langinfo(CODESET)));
  }
  cells_ = crop ? CellKind::TEXT : choose_cells(cells, traits);
  blocks_ = block_drawing(cells_, cells.has_value());
  keyboard_ = open_keyboard();
  terminal_ = newterm(nullptr, writer_.drawing(), keyboard_);
  if (terminal_ == nullptr) {
    std::fclose(keyboard_);
    throw std::runtime_error("cannot drive this terminal: check TERM");
  }
  set_term(terminal_);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  curs_set(0);
  set_escdelay(ESCAPE_DELAY_MS);
  writer_.set_synchronized(terminal_synchronizes(key_descriptor()));
  depth_ = start_palette(choose_depth(color, tigetnum("colors"), tigetnum("pairs")));
}

Screen::~Screen() {
  endwin();
  delscreen(terminal_);
  std::fclose(keyboard_);
}

void Screen::draw(const ColoredFrame& frame) {
  last_frame_ = frame;
  redraw();
}

void Screen::set_status(std::string status) {
  status_ = std::move(status);
  redraw();
}

void Screen::suspend() {
  set_term(terminal_);
  endwin();
}

// ncurses takes the terminal back after endwin(), and notices a size that
// changed meanwhile, at its next update, which asks the terminal itself:
// that update goes straight to it, and the picture drawn anew is gathered.
void Screen::resume() {
  reset_prog_mode();
  doupdate();
  clearok(curscr, TRUE);
  redraw();
}

void Screen::redraw() {
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  erase();
  // How the frame is drawn: in block characters or scaled down where the
  // terminal is too small for it and no crop is asked for, else at 1:1.
  const std::optional<ScaledView> in_blocks = blocks_ ? block_view(lines, columns) : std::nullopt;
  const std::optional<ScaledView> scaled = crop_ ? std::nullopt : scaled_view(lines, columns);
  int bottom = lines - 1;
  if (in_blocks) {
    draw_blocks(last_frame_, *in_blocks);
  } else if (scaled) {
    draw_scaled(last_frame_, *scaled);
  } else {
    bottom = draw_cropped(last_frame_, lines, columns);
  }
  if (!status_.empty() && bottom >= 0) {
    draw_highlighted(bottom, status_, columns);
  }
  writer_.write_update([] { refresh(); });
}

// Returns the lowest line left free for the status line.
int Screen::draw_cropped(const ColoredFrame& frame, int lines, int columns) {
  const Viewport view = fit_frame(lines, columns);
  for (int r = 0; r < view.rows; ++r) {
    const auto first = static_cast<std::size_t>(view.frame_column);
    const auto count = static_cast<std::size_t>(view.columns);
    put_text(view.screen_row + r, view.screen_column, frame.row(view.frame_row + r).substr(first, count),
             frame.row_colors(view.frame_row + r).subspan(first, count), frame.in_color());
  }
  int bottom = lines - 1;
  if (view.notice && bottom >= 0) {
    draw_highlighted(bottom--, size_notice(lines, columns), columns);
  }
  return bottom;
}

void Screen::draw_scaled(const ColoredFrame& frame, const ScaledView& view) {
  scaled_.scale(frame, view.rows, view.columns);
  for (int r = 0; r < view.rows; ++r) {
    put_text(view.screen_row + r, view.screen_column, scaled_.row(r), scaled_.row_colors(r),
             frame.in_color());
  }
}

void Screen::draw_blocks(const ColoredFrame& frame, const ScaledView& view) {
  blocks_->draw(frame, cells_, view.rows, view.columns);
  const bool colored = depth_ != ColorDepth::MONOCHROME;
  for (int r = 0; r < view.rows; ++r) {
    for (int c = 0; c < view.columns; ++c) {
      const BlockCell& cell = blocks_->cell(r, c);
      if (cell != BlockCell{}) {
        put_block(view.screen_row + r, view.screen_column + c, cell, colored);
      }
    }
  }
}

std::optional<int> Screen::next_key() {
  for (int key = getch(); key != ERR; key = getch()) {
    if (key != KEY_RESIZE) {
      return key;
    }
    redraw();
  }
  return std::nullopt;
}

int Screen::key_descriptor() const { return fileno(keyboard_); }

}  // namespace textshow::play
