#include "play/options.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace textshow::play {
namespace {

using Args = std::vector<std::string>;

// Parses a command line given as one string per argument, after the program name.
Options parse(Args args) {
  args.insert(args.begin(), "textshow-play");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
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

// Every option in every mode: accepted and stored, or refused with a message
// that names it. --font-size is given its default value: what counts is that
// it was given.
TEST(ParseOptions, TakesEachOptionOnlyWhereItHasAnEffect) {
  constexpr std::size_t MODE_COUNT = 7;
  const Args modes[MODE_COUNT] = {{},
                                  {"--record", "x.cast"},
                                  {"--gif", "x.gif"},
                                  {"--svg", "x.svg"},
                                  {"--html", "x.html"},
                                  {"--webp", "x.webp"},
                                  {"--png", "x.png", "--at", "1"}};
  struct Case {
    Args option;
    bool (*stored)(const Options&);
    std::string refusal[MODE_COUNT];
  };
  const Case cases[] = {
      {{"--fps", "5"}, [](const Options& o) { return o.fps == 5; }, {"", "", "", "", "", "", ""}},
      {{"--from", "tunnel"}, [](const Options& o) { return o.stages.first == 3; }, {"", "", "", "", "", "", ""}},
      {{"--to", "plasma"}, [](const Options& o) { return o.stages.last == 5; }, {"", "", "", "", "", "", ""}},
      {{"--color", "never"}, [](const Options& o) { return o.color == ColorMode::NEVER; }, {"", "", "", "", "", "", ""}},
      {{"--help"}, [](const Options& o) { return o.help; }, {"", "", "", "", "", "", ""}},
      {{"--version"}, [](const Options& o) { return o.version; }, {"", "", "", "", "", "", ""}},
      {{"--loop"},
       [](const Options& o) { return o.loop; },
       {"", "--loop and --record cannot go together: a recording has an end",
        "--loop and --gif cannot go together: a GIF loops by itself",
        "--loop and --svg cannot go together: an SVG loops by itself",
        "--loop and --html cannot go together: a page loops by itself",
        "--loop and --webp cannot go together: a WebP loops by itself",
        "--loop and --png cannot go together: a PNG is a still"}},
      {{"--crop"},
       [](const Options& o) { return o.crop; },
       {"", "--crop and --record cannot go together: a recording holds the whole frame",
        "--crop and --gif cannot go together: a GIF holds the whole frame",
        "--crop and --svg cannot go together: an SVG holds the whole frame",
        "--crop and --html cannot go together: a page holds the whole frame",
        "--crop and --webp cannot go together: a WebP holds the whole frame",
        "--crop and --png cannot go together: a PNG holds the whole frame"}},
      {{"--cells", "sextant"},
       [](const Options& o) { return o.cells == CellKind::SEXTANT; },
       {"", "--cells and --record cannot go together: a recording holds the whole frame",
        "--cells and --gif cannot go together: a GIF holds the whole frame",
        "--cells and --svg cannot go together: an SVG holds the whole frame",
        "--cells and --html cannot go together: a page holds the whole frame",
        "--cells and --webp cannot go together: a WebP holds the whole frame",
        "--cells and --png cannot go together: a PNG holds the whole frame"}},
      {{"--font", "a.ttf"},
       [](const Options& o) { return o.font_path == "a.ttf"; },
       {"--font needs --gif, --webp or --png: the terminal draws in its own font",
        "--font and --record cannot go together: a recording is drawn in its player's font", "",
        "--font and --svg cannot go together: an SVG is drawn in its viewer's font",
        "--font and --html cannot go together: a page is drawn in its browser's font", "", ""}},
      {{"--font-size", "9"},
       [](const Options& o) { return o.font_size == 9; },
       {"--font-size needs --gif, --webp or --png: the terminal draws in its own font",
        "--font-size and --record cannot go together: a recording is drawn in its player's font", "",
        "--font-size and --svg cannot go together: an SVG is drawn in its viewer's font",
        "--font-size and --html cannot go together: a page is drawn in its browser's font", "", ""}},
      {{"--at", "2.5"},
       [](const Options& o) { return o.png_at == std::chrono::milliseconds(2500); },
       {"--at needs --png: live play shows every moment",
        "--at and --record cannot go together: a recording holds every moment",
        "--at and --gif cannot go together: a GIF holds every moment",
        "--at and --svg cannot go together: an SVG holds every moment",
        "--at and --html cannot go together: a page holds every moment",
        "--at and --webp cannot go together: a WebP holds every moment", ""}},
      {{"--record", "y.cast"},
       [](const Options& o) { return o.mode == Mode::RECORD && o.output_path == "y.cast"; },
       {"", "--record is given twice: one output at a time",
        "--gif and --record cannot go together: one output at a time",
        "--svg and --record cannot go together: one output at a time",
        "--html and --record cannot go together: one output at a time",
        "--webp and --record cannot go together: one output at a time",
        "--png and --record cannot go together: one output at a time"}},
      {{"--gif", "y.gif"},
       [](const Options& o) { return o.mode == Mode::GIF && o.output_path == "y.gif"; },
       {"", "--record and --gif cannot go together: one output at a time",
        "--gif is given twice: one output at a time",
        "--svg and --gif cannot go together: one output at a time",
        "--html and --gif cannot go together: one output at a time",
        "--webp and --gif cannot go together: one output at a time",
        "--png and --gif cannot go together: one output at a time"}},
      {{"--svg", "y.svg"},
       [](const Options& o) { return o.mode == Mode::SVG && o.output_path == "y.svg"; },
       {"", "--record and --svg cannot go together: one output at a time",
        "--gif and --svg cannot go together: one output at a time",
        "--svg is given twice: one output at a time",
        "--html and --svg cannot go together: one output at a time",
        "--webp and --svg cannot go together: one output at a time",
        "--png and --svg cannot go together: one output at a time"}},
      {{"--html", "y.html"},
       [](const Options& o) { return o.mode == Mode::HTML && o.output_path == "y.html"; },
       {"", "--record and --html cannot go together: one output at a time",
        "--gif and --html cannot go together: one output at a time",
        "--svg and --html cannot go together: one output at a time",
        "--html is given twice: one output at a time",
        "--webp and --html cannot go together: one output at a time",
        "--png and --html cannot go together: one output at a time"}},
      {{"--webp", "y.webp"},
       [](const Options& o) { return o.mode == Mode::WEBP && o.output_path == "y.webp"; },
       {"", "--record and --webp cannot go together: one output at a time",
        "--gif and --webp cannot go together: one output at a time",
        "--svg and --webp cannot go together: one output at a time",
        "--html and --webp cannot go together: one output at a time",
        "--webp is given twice: one output at a time",
        "--png and --webp cannot go together: one output at a time"}},
  };
  for (const Case& c : cases) {
    for (std::size_t mode = 0; mode < MODE_COUNT; ++mode) {
      const Args args = modes[mode] + c.option;
      EXPECT_EQ(refusal_of(args), c.refusal[mode]) << joined(args);
      if (c.refusal[mode].empty()) {
        EXPECT_TRUE(c.stored(parse(args))) << joined(args) << ": not stored";
      }
    }
  }
}

TEST(ParseOptions, ChoosesItsModeByTheOptionGiven) {
  EXPECT_EQ(parse({}).mode, Mode::PLAY);
  EXPECT_EQ(parse({}).output_path, "");
  EXPECT_EQ(refusal_of({"--svg", "a.svg", "--svg", "b.svg"}), "--svg is given twice: one output at a time")
      << "one of two files would be left unwritten";
  EXPECT_EQ(refusal_of({"--crop", "--gif", "x.gif", "--loop"}), "--crop and --gif cannot go together: a GIF holds "
                                                                "the whole frame")
      << "the first option given that has no effect is named";
}

// A PNG shows one moment, which must be given, as seconds it can hold.
TEST(ParseOptions, TakesTheMomentOfAPng) {
  EXPECT_EQ(parse({"--png", "a.png", "--at", "45"}).png_at, std::chrono::seconds(45));
  EXPECT_EQ(parse({"--png", "a.png", "--at=0"}).png_at, Duration::zero());
  EXPECT_EQ(parse({"--png", "a.png", "--at", "0.01"}).png_at, std::chrono::milliseconds(10));
  EXPECT_EQ(refusal_of({"--png", "a.png"}), "--png needs --at: the moment of the frame it shows");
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
    EXPECT_EQ(options.mode, c.record_path.empty() ? Mode::PLAY : Mode::RECORD) << joined(c.args);
    EXPECT_EQ(options.output_path, c.record_path) << joined(c.args);
    EXPECT_EQ(options.stream_path, c.stream_path) << joined(c.args);
  }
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
  const Case cases[] = {
      {{}, ColorMode::AUTO, false, std::nullopt},
      {{"--color=never", "--crop"}, ColorMode::NEVER, true, std::nullopt},
      {{"--color", "always"}, ColorMode::ALWAYS, false, std::nullopt},
      {{"--color=always", "--color=auto"}, ColorMode::AUTO, false, std::nullopt},
      {{"--cells", "quadrant"}, ColorMode::AUTO, false, CellKind::QUADRANT},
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
  const int all = StageRange{}.last;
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
  const std::string stages =
      "marquee, stripes, tunnel loading, tunnel, plasma loading, plasma, twister (or their numbers, 1 to 7), "
      "after-show";
  struct Case {
    Args args;
    std::string message;
  };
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
      {{"--cells", "braille"}, "--cells needs text, quadrant or sextant, not 'braille'"},
      {{"--cells="}, "--cells needs text, quadrant or sextant, not ''"},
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
  const std::string help = usage_text();
  const Args options = {"--fps",  "--from", "--to",  "--color",     "--loop",      "--crop",     "--cells KIND", "--record",
                        "--gif",  "--svg",  "--html", "--webp", "--png", "--at", "--font FILE", "--font-size", "-h, --help", "--version"};
  for (const std::string& option : options) {
    EXPECT_NE(help.find("  " + option + " "), std::string::npos) << option;
  }
  for (const char* stage : {"marquee", "tunnel loading", "twister", "after-show", "1 to 7"}) {
    EXPECT_NE(help.find(stage), std::string::npos) << stage;
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79U) << line;
  }
}

}  // namespace
}  // namespace textshow::play
