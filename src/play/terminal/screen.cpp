#include "play/terminal/screen.hpp"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "play/glyphs/font_file.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/signals/stop_signals.hpp"
#include "play/terminal/terminal_check.hpp"
#include "play/terminal/viewport.hpp"

// Last: it defines function-like macros such as erase() and refresh().
#include <curses.h>

namespace textshow::play {

namespace {

constexpr char TERMINAL_PATH[] = "/dev/tty";
constexpr int ESCAPE_DELAY_MS = 25;
// The picture stays above the bottom line, which the status line takes.
constexpr int LINES_KEPT_FREE = 1;
// The picture's cursor moves are undone (DECSC, DECRC), so that the cursor
// is where ncurses left it, and knows it to be.
constexpr std::string_view SAVE_CURSOR = "\x1b" "7";
constexpr std::string_view RESTORE_CURSOR = "\x1b" "8";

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

// The terminal's size as the system holds it, pixels included where the
// terminal tells them; none where it cannot be had.
std::optional<winsize> window_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return std::nullopt;
  }
  return size;
}

// The size of a cell in pixels that the system's idea of the terminal's
// size gives; unknown where it leaves the pixels out.
PixelSize cell_of_window() {
  const std::optional<winsize> size = window_size();
  if (!size || size->ws_col == 0 || size->ws_row == 0) {
    return {};
  }
  return {.width = size->ws_xpixel / size->ws_col, .height = size->ws_ypixel / size->ws_row};
}

// The size of a cell in pixels that the terminal's answer gives, from the
// cell itself or from the whole text area of `lines` x `columns` cells.
PixelSize cell_of_answer(const TerminalReport& report, int lines, int columns) {
  if (report.cell.known() || !report.text_area.known() || lines <= 0 || columns <= 0) {
    return report.cell;
  }
  return {.width = report.text_area.width / columns, .height = report.text_area.height / lines};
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

// How a terminal of `traits` is sent the pictures of `kind`.
PixelProtocol pixel_protocol(CellKind kind, const TerminalTraits& traits) {
  if (kind == CellKind::SIXEL) {
    return PixelProtocol::SIXEL;
  }
  return traits.kitty_edits ? PixelProtocol::KITTY : PixelProtocol::KITTY_WHOLE;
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
  if (cells && *cells != CellKind::TEXT && !draws_pixels(*cells) && !traits.unicode) {
    throw std::runtime_error("--cells needs a UTF-8 locale to send block characters; this one is " +
                             std::string(nl_langinfo(CODESET)));
  }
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
  try {
    start(cells, traits, color);
  } catch (...) {
    release();
    throw;
  }
}

// The terminal is asked what it can do once ncurses has it, so that its
// answers are never echoed; the cells follow from the answers.
void Screen::start(std::optional<CellKind> cells, TerminalTraits traits, ColorMode color) {
  const TerminalReport report = ask_terminal_once();
  writer_.set_synchronized(report.synchronizes);
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  told_cell_ = cell_of_answer(report, lines, columns);
  const bool knows_pixels = told_cell_.known() || cell_of_window().known();
  traits.kitty_graphics = knows_pixels && traits.kitty_graphics;
  traits.kitty_answered = knows_pixels && report.kitty_graphics;
  traits.sixel = knows_pixels && report.sixel;
  cells_ = crop_ ? CellKind::TEXT : choose_cells(cells, traits);
  if (draws_pixels(cells_) && !knows_pixels) {
    throw std::runtime_error("--cells " + std::string(cell_kind_name(cells_)) +
                             " needs the terminal's size in pixels, which it does not tell");
  }
  if (draws_pixels(cells_)) {
    try {
      painter_.emplace(pixel_protocol(cells_, traits), default_font_file("play with --cells text"));
      refit_picture();
      depth_ = export_depth(ExportKind::PICTURE, color);
      return;
    } catch (const std::runtime_error&) {
      if (cells) {
        throw;
      }
      traits.kitty_graphics = traits.kitty_answered = traits.sixel = false;
      cells_ = choose_cells(cells, traits);
    }
  }
  blocks_ = block_drawing(cells_, cells.has_value());
  depth_ = start_palette(choose_depth(color, tigetnum("colors"), tigetnum("pairs")));
}

// What the terminal answers to the question at the start. Only a terminal
// that its description says answers questions (a request for its identity,
// u9) is asked: another might never answer, or answer so late that the
// answer would be read as keys. Its size in pixels is asked only where the
// system's idea of its size leaves it out. Keys pressed while it answers
// are kept for the player; an answer that comes too late is read on, never
// as keys, until it ends.
TerminalReport Screen::ask_terminal_once() {
  if (!has_string_capability("u9")) {
    return {};
  }
  TerminalAnswer answer =
      ask_terminal(key_descriptor(), STDOUT_FILENO, !cell_of_window().known(), TERMINAL_QUESTION_TIMEOUT);
  pending_keys_ = answer.take_keys();
  const TerminalReport report = answer.report();
  if (!answer.complete()) {
    late_answer_ = std::move(answer);
  }
  return report;
}

// The area of the picture: the terminal's cells, of the size in pixels that
// the system gives where it has it (it follows a change of font), else of
// the size that the terminal told.
PixelArea Screen::pixel_area() const {
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  const PixelSize window_cell = cell_of_window();
  const PixelSize cell = window_cell.known() ? window_cell : told_cell_;
  return {.lines = lines, .columns = columns, .cell_width = cell.width, .cell_height = cell.height};
}

// The next picture goes whole: ncurses has cleared the screen, or is about to.
void Screen::refit_picture() {
  if (painter_) {
    painter_->fit(pixel_area(), LINES_KEPT_FREE);
  }
}

// Deletes or clears the picture, in one write.
void Screen::take_picture_off() {
  if (painter_) {
    writer_.write_update([this] {
      // A sixel picture goes with the text over it: ncurses writes all of it.
      clearok(curscr, TRUE);
      refresh();
      picture_.clear();
      painter_->remove(picture_);
      std::fwrite(picture_.data(), 1, picture_.size(), writer_.drawing());
    });
  }
}

void Screen::release() {
  endwin();
  delscreen(terminal_);
  std::fclose(keyboard_);
}

Screen::~Screen() {
  // A terminal that has hung up takes nothing more; it is given back all the same.
  try {
    take_picture_off();
  } catch (const std::system_error&) {
  }
  release();
}

void Screen::draw(const ColoredFrame& frame) {
  last_frame_ = frame;
  drawn_any_ = true;
  redraw();
}

void Screen::set_status(std::string status) {
  status_ = std::move(status);
  redraw();
}

void Screen::suspend() {
  set_term(terminal_);
  take_picture_off();
  endwin();
}

// ncurses takes the terminal back after endwin(), and notices a size that
// changed meanwhile, at its next update, which asks the terminal itself:
// that update goes straight to it, and the picture drawn anew is gathered.
void Screen::resume() {
  reset_prog_mode();
  doupdate();
  clearok(curscr, TRUE);
  refit_picture();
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
  if (painter_) {
    // ncurses keeps the picture's cells blank, and so never writes over it.
  } else if (in_blocks) {
    draw_blocks(last_frame_, *in_blocks);
  } else if (scaled) {
    draw_scaled(last_frame_, *scaled);
  } else {
    bottom = draw_cropped(last_frame_, lines, columns);
  }
  if (!status_.empty() && bottom >= 0) {
    draw_highlighted(bottom, status_, columns);
  }
  writer_.write_update([this] {
    refresh();
    paint_picture();
  });
}

// The picture goes after ncurses' drawing, within the same write, once
// there is a frame to show.
void Screen::paint_picture() {
  if (!painter_ || !drawn_any_) {
    return;
  }
  picture_.assign(SAVE_CURSOR);
  try {
    painter_->paint(last_frame_, picture_);
  } catch (const StopArrived&) {
    // The player ends at its next step; the picture goes whole if it goes on.
    refit_picture();
    return;
  }
  picture_ += RESTORE_CURSOR;
  std::fwrite(picture_.data(), 1, picture_.size(), writer_.drawing());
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
  while (pending_keys_.empty()) {
    const int key = getch();
    if (key == ERR) {
      // ncurses gives Esc alone once nothing has followed it for a while.
      if (!late_answer_) {
        return std::nullopt;
      }
      late_answer_->finish();
      pending_keys_ = late_answer_->take_keys();
      if (pending_keys_.empty()) {
        return std::nullopt;
      }
    } else if (key == KEY_RESIZE) {
      // ncurses clears the screen at its next update: the picture goes whole.
      refit_picture();
      redraw();
    } else if (late_answer_ && key <= UCHAR_MAX) {
      late_answer_->take(std::string(1, static_cast<char>(key)));
      pending_keys_ = late_answer_->take_keys();
      if (late_answer_->complete()) {
        late_answer_.reset();
      }
    } else {
      return key;
    }
  }
  const int key = static_cast<unsigned char>(pending_keys_.front());
  pending_keys_.erase(0, 1);
  return key;
}

int Screen::key_descriptor() const { return fileno(keyboard_); }

}  // namespace textshow::play
