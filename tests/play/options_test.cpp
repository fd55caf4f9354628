/*
 * Checks parse_options against whole command lines. It covers choosing a mode (live play, or one
 * of the file-writing modes from modes()), accepting each option only in the modes where it has an
 * effect, the exact UsageError message for each refusal, getopt-style forms of options, ranges and
 * names of values, and usage_text. parse builds an argv as main receives it, and refusal_of turns
 * a thrown UsageError into its message, or "" when the line is accepted. choosing and name_of let
 * one table of cases be checked against every mode.
 */
#include "play/options.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace textshow::play {
namespace {

using Args = std::vector<std::string>;

// Parses a command line given as one string per argument, after the program name.
Options parse(Args args) {
  // parse_options reads argv like main does: argv[0] is the program name and is skipped, so one is
  // put in front.
  args.insert(args.begin(), "textshow-play");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) {
    // The pointers aim into the strings of args, which is a local copy, so they stay valid until
    // parse_options returns.
    argv.push_back(arg.data());
  }
  // argv ends with a null pointer, as in main; the count passed excludes it.
  argv.push_back(nullptr);
  return parse_options(static_cast<int>(args.size()), argv.data());
}

std::string joined(const Args& args) {
  std::string line = "textshow-play";
  for (const std::string& arg : args) {
    line += " " + arg;
  }
  return line;
}

// The usage error that `args` meets, or "" if they are accepted.
std::string refusal_of(const Args& args) {
  // Only UsageError is turned into a message; any other exception escapes and fails the test.
  try {
    parse(args);
    return "";
  } catch (const UsageError& error) {
    return error.what();
  }
}

Args operator+(Args first, const Args& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The command line that chooses `mode`, with the moment a still needs.
Args choosing(const Mode& mode) {
  // Live play is what no mode option selects, so it adds no arguments.
  if (mode.live()) {
    return {};
  }
  // For a mode whose option is "png", this gives --png out.png, and because that mode is a still,
  // --at 1 is added, since a PNG is refused without --at.
  Args args = {"--" + std::string(mode.option), "out." + std::string(mode.option)};
  return mode.still ? args + Args{"--at", "1"} : args;
}

// What a command line chooses, as the cases below name it: "live" or the
// option of a mode that writes a file.
std::string name_of(const Mode& mode) { return mode.live() ? "live" : "--" + std::string(mode.option); }

// Every option in every mode there is: accepted and stored where it has an
// effect, and refused as a usage error everywhere else, so that a new mode
// refuses what it should. --font-size is given its default value: what
// counts is that it was given.
TEST(ParseOptions, TakesEachOptionOnlyWhereItHasAnEffect) {
  const std::set<std::string> everywhere = {"live", "--record", "--gif", "--svg", "--html", "--webp", "--png"};
  const std::set<std::string> pixels = {"--gif", "--webp", "--png"};
  struct Case {
    Args option;
    // A predicate that is true when the parsed Options hold the value the case gave.
    bool (*stored)(const Options&);
    std::set<std::string> accepted_in;
  };
  const Case cases[] = {
      {{"--fps", "5"}, [](const Options& o) { return o.fps == 5; }, everywhere},
      {{"--from", "tunnel"}, [](const Options& o) { return o.stages.first == 3; }, everywhere},
      {{"--to", "plasma"}, [](const Options& o) { return o.stages.last == 5; }, everywhere},
      {{"--color", "never"}, [](const Options& o) { return o.color == ColorMode::NEVER; }, everywhere},
      {{"--help"}, [](const Options& o) { return o.help; }, everywhere},
      {{"--version"}, [](const Options& o) { return o.version; }, everywhere},
      {{"--loop"}, [](const Options& o) { return o.loop; }, {"live"}},
      {{"--crop"}, [](const Options& o) { return o.crop; }, {"live"}},
      {{"--cells", "sextant"}, [](const Options& o) { return o.cells == CellKind::SEXTANT; }, {"live"}},
      {{"--font", "a.ttf"}, [](const Options& o) { return o.font_path == "a.ttf"; }, pixels},
      {{"--font-size", "9"}, [](const Options& o) { return o.font_size == 9; }, pixels},
      {{"--at", "2.5"}, [](const Options& o) { return o.at == std::chrono::milliseconds(2500); }, {"--png"}},
  };
  // A new mode makes this fail until the sets above say which options take effect in it.
  ASSERT_EQ(modes().size(), everywhere.size()) << "a new mode: say above which options have an effect in it";
  for (const Case& c : cases) {
    for (const Mode& mode : modes()) {
      const Args args = choosing(mode) + c.option;
      if (c.accepted_in.contains(name_of(mode))) {
        EXPECT_EQ(refusal_of(args), "") << joined(args);
        // refusal_of is checked first so that the && keeps parse from being called, and throwing,
        // on a line that is refused.
        EXPECT_TRUE(refusal_of(args).empty() && c.stored(parse(args))) << joined(args) << ": not stored";
      } else {
        // Any non-empty message counts here; the exact wording is checked by
        // SaysWhyAnOptionHasNoEffect.
        EXPECT_NE(refusal_of(args), "") << joined(args) << ": accepted where it has no effect";
      }
    }
  }
}

// A refusal names the option, the mode and what the mode is that the
// option needs otherwise.
TEST(ParseOptions, SaysWhyAnOptionHasNoEffect) {
  struct Case {
    Args args;
    std::string message;
  };
  // In a file mode, the message names the option, then the mode, then why they conflict. In live
  // play, with no mode option, it says which modes the option needs instead.
  const Case cases[] = {
      {{"--gif", "x.gif", "--loop"}, "--loop and --gif cannot go together: a GIF loops by itself"},
      {{"--loop", "--record", "x.cast"}, "--loop and --record cannot go together: a recording has an end"},
      {{"--png", "x.png", "--at", "1", "--loop"}, "--loop and --png cannot go together: a PNG is a still"},
      {{"--webp", "x.webp", "--crop"}, "--crop and --webp cannot go together: a WebP holds the whole frame"},
      {{"--record", "x.cast", "--cells", "text"},
       "--cells and --record cannot go together: a recording holds the whole frame"},
      {{"--font", "a.ttf"}, "--font needs --gif, --webp or --png: live play is drawn in the terminal's own font"},
      {{"--html", "x.html", "--font-size", "9"},
       "--font-size and --html cannot go together: a page is drawn in its browser's font"},
      {{"--svg", "x.svg", "--font", "a.ttf"},
       "--font and --svg cannot go together: an SVG is drawn in its viewer's font"},
      {{"--at", "2"}, "--at needs --png: live play shows every moment"},
      {{"--at", "2", "--gif", "x.gif"}, "--at and --gif cannot go together: a GIF holds every moment"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal_of(c.args), c.message) << joined(c.args);
  }
}

// Two modes that write files, or one twice, would leave a file unwritten.
TEST(ParseOptions, TakesOneOutputAtATime) {
  for (const Mode& first : modes()) {
    for (const Mode& second : modes()) {
      if (first.live() || second.live()) {
        continue;
      }
      const Args args = choosing(first) + choosing(second);
      // The first message is used when both loops reach the same element of modes(), which is
      // compared by address. Any two different file modes get the second.
      const std::string message =
          &first == &second ? name_of(first) + " is given twice: one output at a time"
                            : name_of(first) + " and " + name_of(second) + " cannot go together: one output at a time";
      EXPECT_EQ(refusal_of(args), message) << joined(args);
    }
  }
}

TEST(ParseOptions, ChoosesItsModeByTheOptionGiven) {
  // With no mode option, the mode is live play and there is no output path.
  EXPECT_TRUE(parse({}).mode->live());
  EXPECT_EQ(parse({"--webp", "a.webp"}).mode->option, "webp");
  EXPECT_EQ(parse({"--webp", "a.webp"}).output_path, "a.webp");
  EXPECT_EQ(parse({}).output_path, "");
  EXPECT_EQ(refusal_of({"--svg", "a.svg", "--svg", "b.svg"}), "--svg is given twice: one output at a time")
      << "one of two files would be left unwritten";
  // --crop and --loop both have no effect with --gif, and --crop comes first on the line, so
  // --crop is the one named.
  EXPECT_EQ(refusal_of({"--crop", "--gif", "x.gif", "--loop"}), "--crop and --gif cannot go together: a GIF holds "
                                                                "the whole frame")
      << "the first option given that has no effect is named";
}

// A PNG shows one moment, which must be given, as seconds it can hold.
TEST(ParseOptions, TakesTheMomentOfAPng) {
  // --at takes seconds, whole or fractional, so 0.01 is read as 10 ms and 45 as 45 s.
  EXPECT_EQ(parse({"--png", "a.png", "--at", "45"}).at, std::chrono::seconds(45));
  EXPECT_EQ(parse({"--png", "a.png", "--at=0"}).at, Duration::zero());
  EXPECT_EQ(parse({"--png", "a.png", "--at", "0.01"}).at, std::chrono::milliseconds(10));
  EXPECT_EQ(refusal_of({"--png", "a.png"}), "--png needs --at: the moment of the frame it shows");
  // A sign, an empty value, a unit, nan, inf, an exponent, leading space and hex are each refused
  // with the same message.
  for (const char* bad : {"-1", "", "1s", "nan", "inf", "1e7", " 1", "0x10"}) {
    EXPECT_EQ(refusal_of({"--png", "a.png", "--at", bad}),
              std::string("--at needs seconds from 0 to 1000000, not '") + bad + "'")
        << bad;
  }
}

TEST(ParseOptions, ReadsOptionsInEveryFormGetoptTakes) {
  struct Case {
    Args args;
    int fps;
    bool loop;
    std::string record_path;
    std::optional<std::string> stream_path;
  };
  // Covers the forms getopt_long takes: --fps=5, the abbreviation --fp, a lone "-" read as the
  // stream path, and "--" ending options so that --odd-name is read as a file. Without --fps the
  // rate is 25.
  const Case cases[] = {
      {{}, 25, false, {}, {}},
      {{"--fps", "60", "--loop"}, 60, true, {}, {}},
      {{"--fps=5", "show.txt"}, 5, false, {}, "show.txt"},
      {{"--fps", "5"}, 5, false, {}, {}},
      {{"--fp", "7"}, 7, false, {}, {}},
      {{"-", "--fps", "1000"}, 1000, false, {}, "-"},
      {{"--record", "show.cast", "-"}, 25, false, "show.cast", "-"},
      {{"--rec=a.cast", "--", "--odd-name"}, 25, false, "a.cast", "--odd-name"},
  };
  for (const Case& c : cases) {
    const Options options = parse(c.args);
    EXPECT_EQ(options.fps, c.fps) << joined(c.args);
    EXPECT_EQ(options.loop, c.loop) << joined(c.args);
    // Live play has an empty option, so the mode is expected to be "record" only when a recording
    // path was given.
    EXPECT_EQ(options.mode->option, c.record_path.empty() ? "" : "record") << joined(c.args);
    EXPECT_EQ(options.output_path, c.record_path) << joined(c.args);
    EXPECT_EQ(options.stream_path, c.stream_path) << joined(c.args);
  }
  // -h is the short form and --he an abbreviation that names only --help.
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_TRUE(parse({"--he"}).help);
}

TEST(ParseOptions, ReadsHowToColourAndFitTheShow) {
  struct Case {
    Args args;
    ColorMode color;
    bool crop;
    std::optional<CellKind> cells;
  };
  // A later --color or --cells replaces an earlier one. cells stays empty when never given.
  // --cells=text is the one kind that --crop accepts.
  const Case cases[] = {
      {{}, ColorMode::AUTO, false, std::nullopt},
      {{"--color=never", "--crop"}, ColorMode::NEVER, true, std::nullopt},
      {{"--color", "always"}, ColorMode::ALWAYS, false, std::nullopt},
      {{"--color=always", "--color=auto"}, ColorMode::AUTO, false, std::nullopt},
      {{"--cells", "quadrant"}, ColorMode::AUTO, false, CellKind::QUADRANT},
      {{"--cells", "kitty"}, ColorMode::AUTO, false, CellKind::KITTY},
      {{"--cells=text", "--crop"}, ColorMode::AUTO, true, CellKind::TEXT},  // the centre, in text
      {{"--cells=sextant", "--cells", "text"}, ColorMode::AUTO, false, CellKind::TEXT},
  };
  for (const Case& c : cases) {
    const Options options = parse(c.args);
    EXPECT_EQ(options.color, c.color) << joined(c.args);
    EXPECT_EQ(options.crop, c.crop) << joined(c.args);
    EXPECT_EQ(options.cells, c.cells) << joined(c.args);
  }
}

TEST(ParseOptions, ReadsTheStagesOfAnExcerptInEveryMode) {
  struct Case {
    Args args;
    int first_stage;
    int last_stage;
  };
  // The last stage of a default range, that is, the whole show.
  const int all = StageRange{}.last;
  // Numbers 1 to 7 are one more than the index, so --from 7 is index 6 and --to 1 is index 0.
  // after-show has no number and is index 7.
  const Case cases[] = {
      {{"--gif", "show.gif"}, 0, all},
      {{"--from", "tunnel", "--to", "plasma"}, 3, 5},
      {{"--record", "x.cast", "--from=tunnel loading", "--to", "tunnel"}, 2, 3},
      {{"--svg", "x.svg", "--from", "7", "--to", "7"}, 6, 6},
      {{"--gif", "show.gif", "--to", "1", "-"}, 0, 0},
      {{"--from", "twister", "--to", "after-show"}, 6, 7},
      {{"--from", "after-show"}, 7, all},
  };
  for (const Case& c : cases) {
    const Options options = parse(c.args);
    EXPECT_EQ(options.stages.first, c.first_stage) << joined(c.args);
    EXPECT_EQ(options.stages.last, c.last_stage) << joined(c.args);
  }
}

TEST(ParseOptions, SaysWhatIsWrongWithACommandLine) {
  // The list of stages that --from and --to accept, repeated in each message that refuses a stage.
  const std::string stages =
      "marquee, stripes, tunnel loading, tunnel, plasma loading, plasma, twister (or their numbers, 1 to 7), "
      "after-show";
  struct Case {
    Args args;
    std::string message;
  };
  // --fo is refused as unknown because it abbreviates both --font and --font-size. -hx is taken
  // apart, so -h passes and -x is named. A value too large for an int gets the same range message
  // as 1001.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--fo", "a.ttf"}, "unknown option '--fo'"},  // --font or --font-size
      {{"--fps"}, "option '--fps' needs a value"},
      {{"--record"}, "option '--record' needs a value"},
      {{"--svg"}, "option '--svg' needs a value"},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, not '0'"},
      {{"--fps", "1001"}, "--fps needs a whole number from 1 to 1000, not '1001'"},
      {{"--fps", "-5"}, "--fps needs a whole number from 1 to 1000, not '-5'"},
      {{"--fps", "2.5"}, "--fps needs a whole number from 1 to 1000, not '2.5'"},
      {{"--fps", "fast"}, "--fps needs a whole number from 1 to 1000, not 'fast'"},
      {{"--fps="}, "--fps needs a whole number from 1 to 1000, not ''"},
      {{"--fps", "99999999999"}, "--fps needs a whole number from 1 to 1000, not '99999999999'"},
      {{"a", "b"}, "one FILE at most can be played, not 2"},
      {{"--color"}, "option '--color' needs a value"},
      {{"--color=yes"}, "--color needs auto, always or never, not 'yes'"},
      {{"--color", ""}, "--color needs auto, always or never, not ''"},
      {{"--color", "sometimes"}, "--color needs auto, always or never, not 'sometimes'"},
      {{"--crop=1"}, "unknown option '--crop=1'"},
      {{"--cells"}, "option '--cells' needs a value"},
      {{"--cells", "braille"}, "--cells needs text, quadrant, sextant, sixel or kitty, not 'braille'"},
      {{"--cells="}, "--cells needs text, quadrant, sextant, sixel or kitty, not ''"},
      {{"--crop", "--cells", "quadrant"}, "--crop and --cells cannot go together: the centre at full size is drawn in text"},
      {{"--cells=sextant", "--crop"}, "--crop and --cells cannot go together: the centre at full size is drawn in text"},
      {{"--loop=yes"}, "unknown option '--loop=yes'"},
      {{"-hx"}, "unknown option '-x'"},
      {{"--gif"}, "option '--gif' needs a value"},
      {{"--gif", "x.gif", "--from"}, "option '--from' needs a value"},
      {{"--gif", "x.gif", "--font-size", "5"}, "--font-size needs a whole number from 6 to 72, not '5'"},
      {{"--gif", "x.gif", "--font-size", "73"}, "--font-size needs a whole number from 6 to 72, not '73'"},
      {{"--from", "spiral"}, "--from needs a stage, one of " + stages + "; not 'spiral'"},
      {{"--to", "0"}, "--to needs a stage, one of " + stages + "; not '0'"},
      {{"--from", "8"}, "--from needs a stage, one of " + stages + "; not '8'"},
      {{"--record", "x.cast", "--from", "further frames"}, "--from needs a stage, one of " + stages +
                                                                "; not 'further frames'"},
      {{"--from", "twister", "--to", "tunnel"}, "--from names a stage after that of --to"},
      {{"--from", "after-show", "--to", "7"}, "--from names a stage after that of --to"},
      {{"--record", ""}, "--record needs a file name, not an empty one"},
      {{"--gif="}, "--gif needs a file name, not an empty one"},
      {{"--svg", "", "show.txt"}, "--svg needs a file name, not an empty one"},
      {{"--record", "x.cast", ""}, "the stream to play needs a file name, not an empty one"},
      {{"--record", "a.cast", "--record", "b.cast"}, "--record is given twice: one output at a time"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal_of(c.args), c.message) << joined(c.args);
  }
}

// --help lists every option, each of which the parser takes, and every stage
// --from and --to take, in lines that fit a terminal of 80 columns.
TEST(UsageText, ListsEveryOptionAndStage) {
  // usage_text is the text that --help prints.
  const std::string help = usage_text();
  const Args options = {"--fps",  "--from", "--to",  "--color",     "--loop",      "--crop",     "--cells KIND", "--record",
                        "--gif",  "--svg",  "--html", "--webp", "--png", "--at", "--font FILE", "--font-size", "-h, --help", "--version"};
  for (const std::string& option : options) {
    // Each option must appear indented by two spaces and followed by a space, as an entry in the
    // option list rather than a mention in prose.
    EXPECT_NE(help.find("  " + option + " "), std::string::npos) << option;
  }
  for (const char* stage : {"marquee", "tunnel loading", "twister", "after-show", "1 to 7"}) {
    EXPECT_NE(help.find(stage), std::string::npos) << stage;
  }
  for (const char* where : {"(live play only)", "(--gif, --webp or --png only)", "(--png only)"}) {
    EXPECT_NE(help.find(where), std::string::npos) << where;
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    // At most 79 characters per line, so nothing wraps in an 80-column terminal.
    EXPECT_LE(line.size(), 79U) << line;
  }
}

}  // namespace
}  // namespace textshow::play
