#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "play/colors/color_choice.hpp"
#include "play/export/frame_pipeline.hpp"
#include "play/export/output_file.hpp"
#include "play/glyphs/font_file.hpp"
#include "play/input/frame_feed.hpp"
#include "play/input/show_frames.hpp"
#include "play/input/standard_stream.hpp"
#include "play/input/stream_opening.hpp"
#include "play/modes.hpp"
#include "play/options.hpp"
#include "play/terminal/player.hpp"
#include "play/terminal/screen.hpp"
#include "play/terminal/terminal_clock.hpp"
#include "play/version.hpp"

namespace textshow::play {

namespace {

constexpr int USAGE_FAILURE = 2;

// Of a stream, live play keeps frames to play again or, played once, to go
// back to; an output keeps none.
FrameFeed feed_for(const Options& options) {
  if (options.stream_path) {
    const FrameFeed::Kept kept = options.loop              ? FrameFeed::Kept::TO_PLAY_AGAIN
                                 : options.mode->live() ? FrameFeed::Kept::TO_GO_BACK
                                                        : FrameFeed::Kept::NONE;
    return FrameFeed(open_stream(*options.stream_path), *options.stream_path, kept);
  }
  return FrameFeed(show_frames());
}

// The frames as messages name them.
std::string feed_name(const FrameFeed& feed) {
  if (feed.name().empty()) {
    return "the show";
  }
  return path_name(feed.name(), STANDARD_INPUT_NAME);
}

// A stream without a single frame is most likely the wrong one: it is an error.
void check_held_frame(const FrameFeed& feed) {
  if (!feed.held_frame()) {
    throw std::runtime_error(feed_name(feed) + " held no frame");
  }
}

// Frames came, but none of the stages asked for: also an error.
std::runtime_error no_frame_asked_for(const FrameFeed& feed) {
  return std::runtime_error(feed_name(feed) + " held no frame of the stages asked for");
}

// The glyphs that a mode drawing pixels draws with: those of the font and
// size asked for, DejaVu Sans Mono by default. A font that lacks some of the
// characters is used all the same, with a warning.
GlyphAtlas atlas_for(const Options& options) {
  const std::string font = options.font_path ? *options.font_path : default_font_file();
  GlyphAtlas atlas(font, options.font_size);
  if (!atlas.missing_characters().empty()) {
    std::fprintf(stderr, "textshow-play: warning: font %s has no glyph for %s\n", font.c_str(),
                 atlas.missing_characters().c_str());
  }
  return atlas;
}

// Writes the frames asked for to the output file of `options` through the
// output that its mode makes; returns the stop signal that ended it early,
// if one did. The file is opened before anything is read, and left in place
// only once it is complete. Only an output that terminals play again may be
// written onto one.
std::optional<int> export_to(const Options& options) {
  const Mode& mode = *options.mode;
  const std::optional<GlyphAtlas> atlas = mode.draws_pixels ? std::optional(atlas_for(options)) : std::nullopt;
  const ColorDepth depth =
      export_depth(mode.replayed_on_terminals ? ExportKind::RECORDING : ExportKind::PICTURE, options.color);
  const StagePlan plan = StagePlan::of_show();
  OutputFile out(options.output_path, options.stream_path, mode.replayed_on_terminals ? "" : mode.noun);
  const StopSignals signals;
  const OutputSettings output_settings{.atlas = atlas ? &*atlas : nullptr, .at = options.at.value_or(Duration{})};
  const std::unique_ptr<FrameOutput> output = mode.make_output(out.stream(), out.name(), output_settings);
  FrameFeed feed = feed_for(options);
  ShowTally tally(plan.count());
  const ExportSettings settings{.fps = options.fps, .stages = options.stages, .depth = depth};
  const ExportResult result = export_frames(feed, plan, settings, *output, out.stream(), tally, &signals);
  if (result.stop_signal) {
    return result.stop_signal;
  }
  // A failed write ends the export, before any frame is read if it was the
  // head's: it is the error, whatever the frames.
  if (!out.stream()) {
    out.commit();
  }
  check_held_frame(feed);
  if (result.frames == 0) {
    throw no_frame_asked_for(feed);
  }
  out.commit();
  report_summary(tally, plan, options.stages);
  return std::nullopt;
}

// Whether the tally counts a frame of `stages`.
bool showed_a_frame(const ShowTally& tally, const StagePlan& plan, const StageRange& stages) {
  for (int stage = 0; stage < plan.count(); ++stage) {
    if (stages.holds(stage) && tally.frames(stage) > 0) {
      return true;
    }
  }
  return false;
}

// Returns the stop signal that ended the play early, if one did.
std::optional<int> play(const Options& options) {
  const StagePlan plan = StagePlan::of_show();
  FrameFeed feed = feed_for(options);
  ShowTally tally(plan.count());
  {
    const StopSignals signals;
    Screen screen(options.color, options.crop, options.cells);
    TerminalClock clock(screen.key_descriptor(), signals);
    const PlaySettings settings{.fps = options.fps, .loop = options.loop, .stages = options.stages};
    Player(screen, clock, feed, plan, settings, tally).run();
  }
  if (const std::optional<int> signal = StopSignals::caught()) {
    // The program ends by the signal whatever happens to the summary: after
    // SIGHUP the terminal it would go to is most likely gone.
    try {
      report_summary(tally, plan, options.stages);
    } catch (const std::system_error&) {
    }
    return signal;
  }
  if (feed.ended()) {
    check_held_frame(feed);
    if (!showed_a_frame(tally, plan, options.stages)) {
      throw no_frame_asked_for(feed);
    }
  }
  report_summary(tally, plan, options.stages);
  return std::nullopt;
}

// Plays or writes the show as the mode chosen does; returns the stop signal
// that ended it early, if one did.
std::optional<int> run_mode(const Options& options) {
  return options.mode->live() ? play(options) : export_to(options);
}

int run(const Options& options) {
  const std::optional<int> signal = run_mode(options);
  if (signal) {
    StopSignals::end_by(*signal);
  }
  return EXIT_SUCCESS;
}

// Whatever went to standard output (help, version, a recording) must have
// got there.
int checked_standard_output(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "textshow-play: cannot write standard output: %s\n", std::strerror(errno));
    return EXIT_FAILURE;
  }
  return status;
}

}  // namespace

}  // namespace textshow::play

int main(int argc, char* argv[]) {
  using namespace textshow::play;
  StopSignals::let_writes_fail();
  Options options;
  try {
    options = parse_options(argc, argv);
    options.color = color_mode_asked(options.color, std::getenv("NO_COLOR"));
  } catch (const UsageError& error) {
    std::fprintf(stderr, "textshow-play: %s\nTry 'textshow-play --help'.\n", error.what());
    return USAGE_FAILURE;
  }
  if (options.help) {
    std::printf("%s", usage_text().c_str());
    return checked_standard_output(EXIT_SUCCESS);
  }
  if (options.version) {
    std::printf("textshow-play %.*s\n", static_cast<int>(VERSION.size()), VERSION.data());
    return checked_standard_output(EXIT_SUCCESS);
  }
  try {
    return checked_standard_output(run(options));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "textshow-play: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
