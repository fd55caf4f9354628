#include "play/options.hpp"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "play/input/frame_feed.hpp"
#include "play/terminal/key_action.hpp"

namespace textshow::play {

namespace {

// Why an option has no effect in `mode`, for the usage error that names
// it; empty where it has one. Each says what the option needs, so that a
// mode refuses whatever needs what it is not.
using Refusal = std::string (*)(const Mode& mode);

using Store = void (*)(Options& options, std::string_view option, const char* value);

struct OptionRow {
  std::string name{};
  // Its short form, or 0 for none.
  char letter = 0;
  // What --help calls its value; empty for an option that takes none.
  std::string value{};
  // Its text in --help, which wraps it.
  std::string help{};
  // None for an option that has an effect in every mode.
  Refusal refusal = nullptr;
  // The mode it chooses, for the options of the modes that write files.
  const Mode* mode = nullptr;
  Store store = nullptr;
};

// A leading ':' makes getopt tell a missing value apart from an unknown option.
constexpr char MISSING_VALUE = ':';
// getopt's code of a row with no short form: its index past every character.
constexpr int FIRST_ROW_CODE = 256;
constexpr std::string_view HELP_INDENT = "                      ";
constexpr std::size_t HELP_WIDTH = 79;
// The keys' lines of --help: the keys, then what they do from this column.
constexpr std::string_view KEY_INDENT = "  ";
constexpr std::size_t KEY_HELP_COLUMN = 16;

// The latest moment --at takes, in seconds: far past any show, and within
// what the show's clock counts.
constexpr double MAX_MOMENT = 1e6;

// `items` as a sentence lists them: "a", "a or b", "a, b or c".
std::string listed(const std::vector<std::string>& items, std::string_view last_joint) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == items.size() ? " " + std::string(last_joint) + " " : ", ") + items[i];
  }
  return list;
}

std::string noun_of(const Mode& mode) { return std::string(mode.noun); }

// --crop and --cells fit the frame to a terminal smaller than it.
std::string needs_a_terminal_to_fit(const Mode& mode) {
  return mode.holds_whole_frame ? noun_of(mode) + " holds the whole frame" : "";
}

// --font and --font-size choose how pixels are drawn.
std::string needs_pixels(const Mode& mode) {
  return mode.draws_pixels ? "" : noun_of(mode) + " is drawn in " + std::string(mode.text_font);
}

// --at chooses the one moment a still shows.
std::string needs_a_still(const Mode& mode) {
  return mode.still ? "" : noun_of(mode) + (mode.live() ? " shows" : " holds") + " every moment";
}

// --loop plays the show again.
std::string needs_live_play(const Mode& mode) {
  if (mode.live()) {
    return "";
  }
  return noun_of(mode) + (mode.still            ? " is a still"
                          : mode.loops_by_itself ? " loops by itself"
                                                 : " has an end");
}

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

Duration parse_moment(std::string_view option, std::string_view text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Not negated, so that "nan" fails it as well.
  if (error != std::errc{} || end != text.data() + text.size() || !(seconds >= 0 && seconds <= MAX_MOMENT)) {
    throw UsageError(std::string(option) + " needs seconds from 0 to " + std::to_string(static_cast<int>(MAX_MOMENT)) +
                     ", not '" + std::string(text) + "'");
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

// The names of a table's values, "auto, always or never".
template <typename Named>
std::string names_of(std::span<const Named> table) {
  std::vector<std::string> names;
  for (const Named& named : table) {
    names.emplace_back(named.name);
  }
  return listed(names, "or");
}

// The values of a table for --help, each with what it means where its name
// does not say: "text (its own characters, scaled down), quadrant (...)".
template <typename Named>
std::string explained(std::span<const Named> table) {
  std::vector<std::string> values;
  for (const Named& named : table) {
    values.push_back(std::string(named.name) + (named.meaning.empty() ? "" : " (" + std::string(named.meaning) + ")"));
  }
  return listed(values, "or");
}

ColorMode parse_color(std::string_view option, std::string_view text) {
  if (const std::optional<ColorMode> mode = color_mode_named(text)) {
    return *mode;
  }
  throw UsageError(std::string(option) + " needs " + names_of(color_mode_names()) + ", not '" + std::string(text) +
                   "'");
}

CellKind parse_cells(std::string_view option, std::string_view text) {
  if (const std::optional<CellKind> kind = cell_kind_named(text)) {
    return *kind;
  }
  throw UsageError(std::string(option) + " needs " + names_of(cell_kind_names()) + ", not '" + std::string(text) +
                   "'");
}

// "(default 25, 1 to 1000)"
std::string default_and_bounds(int default_value, int low, int high) {
  return "(default " + std::to_string(default_value) + ", " + std::to_string(low) + " to " + std::to_string(high) +
         ")";
}

// The stages whose frames stay longer than one frame time: "a marquee
// frame stays 3 times and a tunnel frame 2 times as long", or nothing.
std::string longer_frames() {
  const StagePlan plan = StagePlan::of_show();
  std::vector<std::string> stages;
  for (int i = 0; i < plan.count(); ++i) {
    if (const PlannedStage& stage = plan.stage(i); stage.delay_multiplier > 1) {
      stages.push_back("a " + stage.name + " frame" + (stages.empty() ? " stays " : " ") +
                       std::to_string(stage.delay_multiplier) + " times");
    }
  }
  return stages.empty() ? "" : listed(stages, "and") + " as long";
}

std::string fps_help() {
  const std::string longer = longer_frames();
  return "frames a second of the stages that wait once a frame " +
         default_and_bounds(DEFAULT_FPS, MIN_FPS, MAX_FPS) + (longer.empty() ? "" : "; " + longer);
}

// The nouns of the modes that write files, those replayed on terminals or
// the others: "a GIF, an SVG or a PNG".
std::string file_modes(bool replayed_on_terminals) {
  std::vector<std::string> nouns;
  for (const Mode& mode : modes()) {
    if (!mode.live() && mode.replayed_on_terminals == replayed_on_terminals) {
      nouns.push_back(noun_of(mode));
    }
  }
  return listed(nouns, "or");
}

std::string color_help() {
  return "colour the show: " + explained(color_mode_names()) + "; " + file_modes(false) +
         " is in colour unless NO_COLOR is set or WHEN is never, " + file_modes(true) + " only with always";
}

// The options before and after those that choose the modes that write
// files, in the order --help lists them.
std::vector<OptionRow> options_before_modes() {
  return {
      {.name = "fps",
       .value = "N",
       .help = fps_help(),
       .store = [](Options& options, std::string_view option, const char* value) {
         options.fps = parse_number(option, value, MIN_FPS, MAX_FPS);
       }},
      {.name = "from",
       .value = "STAGE",
       .help = "play or write the show from STAGE on (STAGE below)",
       .store = [](Options& options, std::string_view option, const char* value) {
         options.stages.first = parse_stage(option, value);
       }},
      {.name = "to",
       .value = "STAGE",
       .help = "play or write the show up to STAGE",
       .store = [](Options& options, std::string_view option, const char* value) {
         options.stages.last = parse_stage(option, value);
       }},
      {.name = "color",
       .value = "WHEN",
       .help = color_help(),
       .store = [](Options& options, std::string_view option, const char* value) {
         options.color = parse_color(option, value);
       }},
      {.name = "loop",
       .help = "play again and again until a key is pressed",
       .refusal = needs_live_play,
       .store = [](Options& options, std::string_view /*option*/, const char* /*value*/) { options.loop = true; }},
      {.name = "crop",
       .help = "in a terminal smaller than the show, its centre at full size instead of all of it scaled down",
       .refusal = needs_a_terminal_to_fit,
       .store = [](Options& options, std::string_view /*option*/, const char* /*value*/) { options.crop = true; }},
      {.name = "cells",
       .value = "KIND",
       .help = "draw the show in " + explained(cell_kind_names()) +
               ": characters where the terminal is smaller than the show, a picture at any size; by default a "
               "picture where the terminal answers that it shows one (kitty first), else sextants where it is "
               "known to draw them, quadrants in a UTF-8 locale, else text",
       .refusal = needs_a_terminal_to_fit,
       .store = [](Options& options, std::string_view option, const char* value) {
         options.cells = parse_cells(option, value);
       }},
  };
}

std::vector<OptionRow> options_after_modes() {
  return {
      {.name = "font",
       .value = "FILE",
       .help = "draw the picture in this font (default: DejaVu Sans Mono)",
       .refusal = needs_pixels,
       .store = [](Options& options, std::string_view /*option*/, const char* value) { options.font_path = value; }},
      {.name = "font-size",
       .value = "N",
       .help = "pixels to the em of the font " + default_and_bounds(DEFAULT_FONT_SIZE, MIN_FONT_SIZE, MAX_FONT_SIZE),
       .refusal = needs_pixels,
       .store = [](Options& options, std::string_view option, const char* value) {
         options.font_size = parse_number(option, value, MIN_FONT_SIZE, MAX_FONT_SIZE);
       }},
      {.name = "at",
       .value = "SECONDS",
       .help = "the moment of the still, from the start of what is written",
       .refusal = needs_a_still,
       .store = [](Options& options, std::string_view option, const char* value) {
         options.at = parse_moment(option, value);
       }},
      {.name = "help",
       .letter = 'h',
       .help = "show this help and exit",
       .store = [](Options& options, std::string_view /*option*/, const char* /*value*/) { options.help = true; }},
      {.name = "version",
       .help = "show the version and exit",
       .store = [](Options& options, std::string_view /*option*/, const char* /*value*/) { options.version = true; }},
  };
}

// The option of a mode that writes a file, which takes the file's name.
OptionRow option_of(const Mode& mode) {
  return {.name = std::string(mode.option),
          .value = "FILE",
          .help = std::string(mode.help) + "; needs no terminal",
          .mode = &mode,
          .store = [](Options& options, std::string_view option, const char* value) {
            options.output_path = file_name(option, value);
          }};
}

// Every option in the order --help lists them.
std::vector<OptionRow> option_table() {
  std::vector<OptionRow> rows = options_before_modes();
  for (const Mode& mode : modes()) {
    if (!mode.option.empty()) {
      rows.push_back(option_of(mode));
    }
  }
  std::ranges::move(options_after_modes(), std::back_inserter(rows));
  return rows;
}

int code_of(const std::vector<OptionRow>& table, const OptionRow& row) {
  return row.letter != 0 ? row.letter : FIRST_ROW_CODE + static_cast<int>(&row - table.data());
}

const OptionRow* row_of(const std::vector<OptionRow>& table, int code) {
  for (const OptionRow& row : table) {
    if (code_of(table, row) == code) {
      return &row;
    }
  }
  return nullptr;
}

std::string option_name(const OptionRow& row) { return "--" + row.name; }

std::string short_options(const std::vector<OptionRow>& table) {
  std::string letters(1, MISSING_VALUE);
  for (const OptionRow& row : table) {
    if (row.letter != 0) {
      letters += row.letter;
      letters += row.value.empty() ? "" : ":";
    }
  }
  return letters;
}

std::vector<option> long_options(const std::vector<OptionRow>& table) {
  std::vector<option> options;
  options.reserve(table.size() + 1);
  for (const OptionRow& row : table) {
    options.push_back(
        {row.name.c_str(), row.value.empty() ? no_argument : required_argument, nullptr, code_of(table, row)});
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

std::string refusal_in(const OptionRow& row, const Mode& mode) {
  return row.refusal != nullptr ? row.refusal(mode) : "";
}

// The options that choose the modes writing files where `row` has an
// effect, "--gif" or "--gif, --webp or --png".
std::string choosers_of(const OptionRow& row) {
  std::vector<std::string> names;
  for (const Mode& mode : modes()) {
    if (!mode.option.empty() && refusal_in(row, mode).empty()) {
      names.push_back("--" + std::string(mode.option));
    }
  }
  return listed(names, "or");
}

// Where `row` has an effect, for --help: "live play only", "--gif only", or
// nothing for an option that has one everywhere.
std::string where_it_works(const OptionRow& row) {
  if (row.refusal == nullptr) {
    return "";
  }
  const std::string choosers = choosers_of(row);
  if (!refusal_in(row, live_play()).empty()) {
    return choosers + " only";
  }
  return noun_of(live_play()) + (choosers.empty() ? "" : " and " + choosers) + " only";
}

// The row of the mode chosen among the options given, if one was.
const OptionRow* mode_chosen(const std::vector<const OptionRow*>& given) {
  const OptionRow* chooser = nullptr;
  for (const OptionRow* row : given) {
    if (row->mode != nullptr && chooser == row) {
      throw UsageError(option_name(*row) + " is given twice: one output at a time");
    }
    if (row->mode != nullptr && chooser != nullptr) {
      throw UsageError(option_name(*chooser) + " and " + option_name(*row) +
                       " cannot go together: one output at a time");
    }
    chooser = row->mode != nullptr ? row : chooser;
  }
  return chooser;
}

// Refuses the first option given that has no effect in the mode that
// `chooser` chose (live play if none). Decided by what was given, not by
// the values: an option given with its default value has no more effect
// where it has none.
void refuse_options_without_effect(const std::vector<const OptionRow*>& given, const OptionRow* chooser) {
  const Mode& mode = chooser != nullptr ? *chooser->mode : live_play();
  for (const OptionRow* row : given) {
    const std::string refusal = refusal_in(*row, mode);
    if (refusal.empty()) {
      continue;
    }
    if (chooser != nullptr) {
      throw UsageError(option_name(*row) + " and " + option_name(*chooser) + " cannot go together: " + refusal);
    }
    throw UsageError(option_name(*row) + " needs " + choosers_of(*row) + ": " + refusal);
  }
}

// `text` broken at its spaces into lines of HELP_WIDTH at most, the first
// after `line`, what its line holds before it, the others after `indent`;
// without the last line's end.
std::string wrapped(std::string_view text, std::string line = "", std::string_view indent = "") {
  std::string lines;
  bool line_has_word = false;
  for (std::size_t space = text.find(' '); !text.empty(); space = text.find(' ')) {
    const std::string_view word = text.substr(0, space);
    if (line_has_word && line.size() + 1 + word.size() > HELP_WIDTH) {
      lines += line + '\n';
      line = indent;
      line_has_word = false;
    }
    line.append(line_has_word ? " " : "").append(word);
    line_has_word = true;
    text.remove_prefix(std::min(text.size(), word.size() + 1));
  }
  return lines + line;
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
  std::string name = help_name(row);
  name.resize(std::max(name.size() + 1, HELP_INDENT.size()), ' ');
  std::string line = wrapped(row.help, name, HELP_INDENT);
  if (const std::string where = where_it_works(row); !where.empty()) {
    const std::size_t last_line_start = line.rfind('\n') + 1;  // npos + 1: 0, the one line
    const bool fits = line.size() - last_line_start + where.size() + 3 <= HELP_WIDTH;
    line.append(fits ? " " : "\n" + std::string(HELP_INDENT));
    line.append("(").append(where).append(")");
  }
  return line + "\n";
}

// The keys, a line for each row of their table, and what + and - step the
// rate by.
std::string keys_help() {
  std::string text = "Keys:\n";
  for (const KeyRow& row : key_table()) {
    std::string line = std::string(KEY_INDENT).append(row.keys);
    line.resize(std::max(line.size() + 1, KEY_HELP_COLUMN), ' ');
    text += line.append(row.help) + "\n";
  }
  return text + wrapped("A step faster or slower changes the rate by " + std::to_string(FPS_STEP) +
                        " frames a second, by " + std::to_string(FINE_FPS_STEP) + " between " +
                        std::to_string(MIN_FPS) + " and " + std::to_string(FINE_STEPS_UP_TO) +
                        "; the rate stays within " + std::to_string(MIN_FPS) + " to " + std::to_string(MAX_FPS) +
                        ". Going back reaches the start of the show, or the last " +
                        std::to_string(FrameFeed::MAX_FRAMES_KEPT) + " frames of a stream.") +
         "\n";
}

}  // namespace

Options parse_options(int argc, char* argv[]) {
  const std::vector<OptionRow> table = option_table();
  const std::string letters = short_options(table);
  const std::vector<option> long_forms = long_options(table);
  Options options;
  std::vector<const OptionRow*> given;
  optind = 0;  // 0, not 1: glibc then starts a fresh scan
  opterr = 0;
  for (int code = 0; (code = getopt_long(argc, argv, letters.c_str(), long_forms.data(), nullptr)) != -1;) {
    const OptionRow* row = row_of(table, code);
    if (code == MISSING_VALUE) {
      throw UsageError("option '" + refused_argument(argv) + "' needs a value");
    }
    if (row == nullptr) {  // '?'
      throw UsageError("unknown option '" + refused_argument(argv) + "'");
    }
    row->store(options, option_name(*row), optarg);
    given.push_back(row);
  }
  if (argc - optind > 1) {
    throw UsageError("one FILE at most can be played, not " + std::to_string(argc - optind));
  }
  if (optind < argc) {
    options.stream_path = file_name("the stream to play", argv[optind]);
  }
  const OptionRow* chooser = mode_chosen(given);
  refuse_options_without_effect(given, chooser);
  options.mode = chooser != nullptr ? chooser->mode : &live_play();
  if (options.crop && options.cells && *options.cells != CellKind::TEXT) {
    throw UsageError("--crop and --cells cannot go together: the centre at full size is drawn in text");
  }
  if (options.mode->still && !options.at) {
    throw UsageError(option_name(*chooser) + " needs --at: the moment of the frame it shows");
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
  for (const OptionRow& row : option_table()) {
    text += help_line(row);
  }
  return text +
         "\n"
         "An option given where it has no effect is refused.\n" +
         wrapped("STAGE is one of " + stage_names(StagePlan::of_show()) +
                 "; the after-show holds the frames of a stream past the show's last stage.") +
         "\n\n" + keys_help();
}

}  // namespace textshow::play
