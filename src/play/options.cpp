#include "play/options.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace textshow::play {

namespace {

// Why an option has no effect in each mode, for the usage error that names
// it; empty where it has one.
using Refusals = std::array<std::string_view, MODE_COUNT>;

// A mode where an option has no effect, and why.
struct Refusal {
  Mode mode;
  std::string_view why;
};

// The refusals of `list`, each in the place of its mode.
constexpr Refusals refusals(std::initializer_list<Refusal> list) {
  Refusals table{};
  for (const Refusal& refusal : list) {
    table.at(static_cast<std::size_t>(refusal.mode)) = refusal.why;
  }
  return table;
}

using Store = void (*)(Options& options, const char* value);

struct OptionRow {
  const char* name = nullptr;
  // Its short form, or 0 for none.
  char letter = 0;
  // What --help calls its value; empty for an option that takes none.
  std::string_view value{};
  // Its lines in --help.
  std::string_view help{};
  Refusals refused{};
  // The mode it chooses, for --record, --gif, --svg, --html, --webp and --png.
  std::optional<Mode> mode{};
  Store store = nullptr;
};

// A leading ':' makes getopt tell a missing value apart from an unknown option.
constexpr char MISSING_VALUE = ':';
// getopt's code of a row with no short form: its index past every character.
constexpr int FIRST_ROW_CODE = 256;
constexpr std::string_view HELP_INDENT = "                      ";
constexpr std::size_t HELP_WIDTH = 79;

constexpr Refusals EXPORTS_DRAW_THE_WHOLE_FRAME = refusals({
    {Mode::RECORD, "a recording holds the whole frame"},
    {Mode::GIF, "a GIF holds the whole frame"},
    {Mode::SVG, "an SVG holds the whole frame"},
    {Mode::HTML, "a page holds the whole frame"},
    {Mode::WEBP, "a WebP holds the whole frame"},
    {Mode::PNG, "a PNG holds the whole frame"},
});
constexpr Refusals ONLY_PIXELS_HAVE_A_FONT = refusals({
    {Mode::PLAY, "the terminal draws in its own font"},
    {Mode::RECORD, "a recording is drawn in its player's font"},
    {Mode::SVG, "an SVG is drawn in its viewer's font"},
    {Mode::HTML, "a page is drawn in its browser's font"},
});
constexpr Refusals ONLY_A_STILL_HAS_A_MOMENT = refusals({
    {Mode::PLAY, "live play shows every moment"},
    {Mode::RECORD, "a recording holds every moment"},
    {Mode::GIF, "a GIF holds every moment"},
    {Mode::SVG, "an SVG holds every moment"},
    {Mode::HTML, "a page holds every moment"},
    {Mode::WEBP, "a WebP holds every moment"},
});
// The latest moment --at takes, in seconds: far past any show, and within
// what the show's clock counts.
constexpr double MAX_MOMENT = 1e6;

int parse_number(std::string_view option, std::string_view text, int low, int high) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || number < low || number > high) {
    throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + std::string(text) + "'");
  }
  return number;
}

int parse_stage(std::string_view option, std::string_view text) {
  if (const std::optional<int> stage = find_stage(StagePlan::of_show(), text)) {
    return *stage;
  }
  throw UsageError(std::string(option) + " needs a stage, one of " + stage_names(StagePlan::of_show()) + "; not '" +
                   std::string(text) + "'");
}

Duration parse_moment(std::string_view text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Not negated, so that "nan" fails it as well.
  if (error != std::errc{} || end != text.data() + text.size() || !(seconds >= 0 && seconds <= MAX_MOMENT)) {
    throw UsageError("--at needs seconds from 0 to " + std::to_string(static_cast<int>(MAX_MOMENT)) + ", not '" +
                     std::string(text) + "'");
  }
  // Rounded to the show's clock, not cut: 33.76 is 33.759999... as a double,
  // and must be the moment the frame that starts at 33.76 s comes.
  return std::chrono::round<Duration>(std::chrono::duration<double>(seconds));
}

// The file named where one must be: an empty name names none.
std::string file_name(std::string_view option, const char* name) {
  if (*name == '\0') {
    throw UsageError(std::string(option) + " needs a file name, not an empty one");
  }
  return name;
}

ColorMode parse_color(std::string_view text) {
  if (const std::optional<ColorMode> mode = color_mode_named(text)) {
    return *mode;
  }
  throw UsageError("--color needs auto, always or never, not '" + std::string(text) + "'");
}

CellKind parse_cells(std::string_view text) {
  if (const std::optional<CellKind> kind = cell_kind_named(text)) {
    return *kind;
  }
  throw UsageError("--cells needs text, quadrant or sextant, not '" + std::string(text) + "'");
}

// The options in the order --help lists them.
constexpr OptionRow OPTION_TABLE[] = {
    {.name = "fps",
     .value = "N",
     .help = "frames a second of the stages that wait once a frame\n"
             "(default 25, 1 to 1000); a marquee frame stays 3 times\n"
             "and a tunnel frame 2 times as long",
     .store = [](Options& options, const char* value) {
       options.fps = parse_number("--fps", value, MIN_FPS, MAX_FPS);
     }},
    {.name = "from",
     .value = "STAGE",
     .help = "play or write the show from STAGE on (STAGE below)",
     .store = [](Options& options, const char* value) { options.stages.first = parse_stage("--from", value); }},
    {.name = "to",
     .value = "STAGE",
     .help = "play or write the show up to STAGE",
     .store = [](Options& options, const char* value) { options.stages.last = parse_stage("--to", value); }},
    {.name = "color",
     .value = "WHEN",
     .help = "colour the show: auto (where the terminal has colours\n"
             "and NO_COLOR is not set; the default), always\n"
             "(recordings too) or never; a GIF, WebP, PNG, SVG or\n"
             "page is in colour unless NO_COLOR is set or WHEN is\n"
             "never, a recording only with always",
     .store = [](Options& options, const char* value) { options.color = parse_color(value); }},
    {.name = "loop",
     .help = "play again and again until a key is pressed",
     .refused = refusals({{Mode::RECORD, "a recording has an end"},
                          {Mode::GIF, "a GIF loops by itself"},
                          {Mode::SVG, "an SVG loops by itself"},
                          {Mode::HTML, "a page loops by itself"},
                          {Mode::WEBP, "a WebP loops by itself"},
                          {Mode::PNG, "a PNG is a still"}}),
     .store = [](Options& options, const char* /*value*/) { options.loop = true; }},
    {.name = "crop",
     .help = "in a terminal smaller than the show, its centre at\n"
             "full size instead of all of it scaled down",
     .refused = EXPORTS_DRAW_THE_WHOLE_FRAME,
     .store = [](Options& options, const char* /*value*/) { options.crop = true; }},
    {.name = "cells",
     .value = "KIND",
     .help = "in a terminal smaller than the show, draw it in text\n"
             "(its own characters, scaled down), quadrant (2 x 2 dots\n"
             "a cell) or sextant (2 x 3) characters; by default\n"
             "sextants where the terminal is known to draw them,\n"
             "quadrants in a UTF-8 locale, else text",
     .refused = EXPORTS_DRAW_THE_WHOLE_FRAME,
     .store = [](Options& options, const char* value) { options.cells = parse_cells(value); }},
    {.name = "record",
     .value = "FILE",
     .help = "write an asciicast recording to FILE (- for standard\n"
             "output) instead; needs no terminal",
     .mode = Mode::RECORD,
     .store = [](Options& options, const char* value) { options.output_path = file_name("--record", value); }},
    {.name = "gif",
     .value = "FILE",
     .help = "write an animated GIF to FILE instead; needs no terminal",
     .mode = Mode::GIF,
     .store = [](Options& options, const char* value) { options.output_path = file_name("--gif", value); }},
    {.name = "font",
     .value = "FILE",
     .help = "draw the GIF, WebP or PNG in this font (default: DejaVu\n"
             "Sans Mono)",
     .refused = ONLY_PIXELS_HAVE_A_FONT,
     .store = [](Options& options, const char* value) { options.font_path = value; }},
    {.name = "font-size",
     .value = "N",
     .help = "pixels to the em of the font of the GIF, WebP or PNG\n"
             "(default 9, 6 to 72)",
     .refused = ONLY_PIXELS_HAVE_A_FONT,
     .store = [](Options& options, const char* value) {
       options.font_size = parse_number("--font-size", value, MIN_FONT_SIZE, MAX_FONT_SIZE);
     }},
    {.name = "svg",
     .value = "FILE",
     .help = "write an animated SVG to FILE instead, in colour as a\n"
             "GIF is; needs no terminal",
     .mode = Mode::SVG,
     .store = [](Options& options, const char* value) { options.output_path = file_name("--svg", value); }},
    {.name = "html",
     .value = "FILE",
     .help = "write a web page to FILE instead: the SVG with controls\n"
             "to pause, seek, step, speed up and jump to a stage;\n"
             "needs no terminal",
     .mode = Mode::HTML,
     .store = [](Options& options, const char* value) { options.output_path = file_name("--html", value); }},
    {.name = "webp",
     .value = "FILE",
     .help = "write a lossless animated WebP to FILE instead, the GIF's\n"
             "frames; needs no terminal",
     .mode = Mode::WEBP,
     .store = [](Options& options, const char* value) { options.output_path = file_name("--webp", value); }},
    {.name = "png",
     .value = "FILE",
     .help = "write to FILE instead the PNG of the GIF's frame shown at\n"
             "the moment of --at; needs no terminal",
     .mode = Mode::PNG,
     .store = [](Options& options, const char* value) { options.output_path = file_name("--png", value); }},
    {.name = "at",
     .value = "SECONDS",
     .help = "the moment of the PNG, from the start of what is written",
     .refused = ONLY_A_STILL_HAS_A_MOMENT,
     .store = [](Options& options, const char* value) { options.png_at = parse_moment(value); }},
    {.name = "help",
     .letter = 'h',
     .help = "show this help and exit",
     .store = [](Options& options, const char* /*value*/) { options.help = true; }},
    {.name = "version",
     .help = "show the version and exit",
     .store = [](Options& options, const char* /*value*/) { options.version = true; }},
};

int code_of(const OptionRow& row) {
  return row.letter != 0 ? row.letter : FIRST_ROW_CODE + static_cast<int>(&row - OPTION_TABLE);
}

const OptionRow* row_of(int code) {
  for (const OptionRow& row : OPTION_TABLE) {
    if (code_of(row) == code) {
      return &row;
    }
  }
  return nullptr;
}

std::string option_name(const OptionRow& row) { return std::string("--") + row.name; }

std::string short_options() {
  std::string letters(1, MISSING_VALUE);
  for (const OptionRow& row : OPTION_TABLE) {
    if (row.letter != 0) {
      letters += row.letter;
      letters += row.value.empty() ? "" : ":";
    }
  }
  return letters;
}

std::vector<option> long_options() {
  std::vector<option> options;
  for (const OptionRow& row : OPTION_TABLE) {
    options.push_back({row.name, row.value.empty() ? no_argument : required_argument, nullptr, code_of(row)});
  }
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// The argument that getopt just refused, as the user wrote it.
// A long option is named as written ("--loop=1" as well), a short one by
// its letter, which may stand among others ("-hx").
std::string refused_argument(char* argv[]) {
  const std::string_view written = argv[optind - 1];
  if (optopt == 0 || written.starts_with("--")) {
    return std::string(written);
  }
  return std::string("-") + static_cast<char>(optopt);
}

std::string_view refusal_in(const Refusals& refused, Mode mode) { return refused.at(static_cast<std::size_t>(mode)); }

// The options that choose the modes where `row` has an effect, "--gif" or
// "--gif, --webp or --png".
std::string choosers_of(const OptionRow& row) {
  std::vector<std::string> names;
  for (const OptionRow& chooser : OPTION_TABLE) {
    if (chooser.mode && refusal_in(row.refused, *chooser.mode).empty()) {
      names.push_back(option_name(chooser));
    }
  }
  std::string modes;
  for (std::size_t i = 0; i < names.size(); ++i) {
    modes += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return modes;
}

// Where `row` has an effect, for --help: "live play only", "--gif only", or
// nothing for an option that has one everywhere.
std::string where_it_works(const OptionRow& row) {
  if (std::ranges::all_of(row.refused, [](std::string_view refusal) { return refusal.empty(); })) {
    return "";
  }
  const std::string choosers = choosers_of(row);
  if (!refusal_in(row.refused, Mode::PLAY).empty()) {
    return choosers + " only";
  }
  return "live play" + (choosers.empty() ? "" : " and " + choosers) + " only";
}

// The row of the mode chosen among the options given, if one was.
const OptionRow* mode_chosen(const std::vector<const OptionRow*>& given) {
  const OptionRow* chooser = nullptr;
  for (const OptionRow* row : given) {
    if (row->mode && chooser == row) {
      throw UsageError(option_name(*row) + " is given twice: one output at a time");
    }
    if (row->mode && chooser != nullptr) {
      throw UsageError(option_name(*chooser) + " and " + option_name(*row) +
                       " cannot go together: one output at a time");
    }
    chooser = row->mode ? row : chooser;
  }
  return chooser;
}

// The mode chosen. Decided by what was given, not by the values: an option
// given with its default value has no more effect where it has none.
Mode check_effect(const std::vector<const OptionRow*>& given) {
  const OptionRow* chooser = mode_chosen(given);
  const Mode mode = chooser != nullptr ? *chooser->mode : Mode::PLAY;
  for (const OptionRow* row : given) {
    const std::string_view refusal = refusal_in(row->refused, mode);
    if (refusal.empty()) {
      continue;
    }
    if (chooser != nullptr) {
      throw UsageError(option_name(*row) + " and " + option_name(*chooser) + " cannot go together: " +
                       std::string(refusal));
    }
    throw UsageError(option_name(*row) + " needs " + choosers_of(*row) + ": " + std::string(refusal));
  }
  return mode;
}

// The option's name and value, "  -h, --help" or "      --fps N".
std::string help_name(const OptionRow& row) {
  std::string name = row.letter != 0 ? std::string("  -") + row.letter + ", " : std::string("      ");
  name += option_name(row);
  if (!row.value.empty()) {
    name.append(" ").append(row.value);
  }
  return name;
}

std::string help_line(const OptionRow& row) {
  std::string line = help_name(row);
  line.resize(std::max(line.size() + 1, HELP_INDENT.size()), ' ');
  for (const char c : row.help) {
    line += c;
    if (c == '\n') {
      line += HELP_INDENT;
    }
  }
  if (const std::string where = where_it_works(row); !where.empty()) {
    const std::size_t last_line_start = line.rfind('\n') + 1;  // npos + 1: 0, the one line
    const bool fits = line.size() - last_line_start + where.size() + 3 <= HELP_WIDTH;
    line.append(fits ? " " : "\n" + std::string(HELP_INDENT));
    line.append("(").append(where).append(")");
  }
  return line + "\n";
}

// `text` broken at its spaces into lines of HELP_WIDTH at most.
std::string wrapped(std::string_view text) {
  std::string lines;
  std::size_t line_start = 0;
  for (std::size_t space = text.find(' '); !text.empty(); space = text.find(' ')) {
    const std::string_view word = text.substr(0, space);
    if (lines.size() > line_start && lines.size() - line_start + 1 + word.size() > HELP_WIDTH) {
      lines += '\n';
      line_start = lines.size();
    } else if (lines.size() > line_start) {
      lines += ' ';
    }
    lines += word;
    text.remove_prefix(std::min(text.size(), word.size() + 1));
  }
  return lines + "\n";
}

}  // namespace

Options parse_options(int argc, char* argv[]) {
  const std::string letters = short_options();
  const std::vector<option> long_forms = long_options();
  Options options;
  std::vector<const OptionRow*> given;
  optind = 0;  // 0, not 1: glibc then starts a fresh scan
  opterr = 0;
  for (int code = 0; (code = getopt_long(argc, argv, letters.c_str(), long_forms.data(), nullptr)) != -1;) {
    const OptionRow* row = row_of(code);
    if (code == MISSING_VALUE) {
      throw UsageError("option '" + refused_argument(argv) + "' needs a value");
    }
    if (row == nullptr) {  // '?'
      throw UsageError("unknown option '" + refused_argument(argv) + "'");
    }
    row->store(options, optarg);
    given.push_back(row);
  }
  if (argc - optind > 1) {
    throw UsageError("one FILE at most can be played, not " + std::to_string(argc - optind));
  }
  if (optind < argc) {
    options.stream_path = file_name("the stream to play", argv[optind]);
  }
  options.mode = check_effect(given);
  if (options.crop && options.cells && *options.cells != CellKind::TEXT) {
    throw UsageError("--crop and --cells cannot go together: the centre at full size is drawn in text");
  }
  if (options.mode == Mode::PNG && !options.png_at) {
    throw UsageError("--png needs --at: the moment of the frame it shows");
  }
  if (options.stages.first > options.stages.last) {
    throw UsageError("--from names a stage after that of --to");
  }
  return options;
}

std::string usage_text() {
  std::string text =
      "Usage: textshow-play [OPTION]... [FILE]\n"
      "Plays the textshow show in a terminal, redrawn in place and paced by the clock,\n"
      "or writes it to a file. With FILE, plays a stream of frames that textshow wrote\n"
      "instead; with -, standard input.\n"
      "\n";
  for (const OptionRow& row : OPTION_TABLE) {
    text += help_line(row);
  }
  return text +
         "\n"
         "An option given where it has no effect is refused.\n" +
         wrapped("STAGE is one of " + stage_names(StagePlan::of_show()) +
                 "; the after-show holds the frames of a stream past the show's last stage.") +
         "\n"
         "Keys: q or Esc quits, space pauses, + and - change the speed,\n"
         "n skips to the next stage, ? shows these keys.\n";
}

}  // namespace textshow::play
