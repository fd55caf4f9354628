#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "play/export/frame_output.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/timeline/pacer.hpp"

namespace textshow::play {

// What an output is made with besides the file it writes.
struct OutputSettings {
  // The glyphs it draws with, for a mode that draws pixels; null otherwise.
  const GlyphAtlas* atlas = nullptr;
  // The moment a still shows.
  Duration at{};
};

// Makes the output that a mode writes to `out`, called `name` in messages.
using MakeOutput = std::unique_ptr<FrameOutput> (*)(std::ostream& out, const std::string& name,
                                                    const OutputSettings& settings);

// One way textshow-play gives the show: played live, or written to a file
// of one kind. Whether an option has an effect in a mode follows from what
// the mode is, so each trait's default is the one under which the fewest
// options have one: a mode that leaves a trait out refuses what needs it.
struct Mode {
  // The option that chooses it, which takes the file to write; none for
  // live play, which no option chooses.
  std::string_view option{};
  // Its option's text in --help.
  std::string_view help{};
  // What messages call it: "a GIF", "live play".
  std::string_view noun{};
  // Whose font its text is drawn in, where it draws no pixels.
  std::string_view text_font{};
  // It shows the whole frame whatever the size of a terminal.
  bool holds_whole_frame = true;
  // It draws pixels, so it is drawn in a font of its own choosing.
  bool draws_pixels = false;
  // A still: it shows one moment, which must be given.
  bool still = false;
  bool loops_by_itself = false;
  // It is text that terminals nobody knows play again: in colour only when
  // asked for, and it may be written onto a terminal.
  bool replayed_on_terminals = false;
  // What makes the output it writes; none for live play.
  MakeOutput make_output = nullptr;

  // It plays on the terminal, paced by the clock, rather than writing a file.
  bool live() const { return make_output == nullptr; }
};

// Every mode in the order --help lists them, live play first.
std::span<const Mode> modes();

// The mode of a command line that chooses none.
const Mode& live_play();

}  // namespace textshow::play
