/*
 * Lists every way the show can be given, live play first and then one entry for each file format,
 * each with the traits that decide which options have an effect in it. Traits an entry leaves out
 * keep the defaults of Mode. Each file mode has a captureless lambda that converts to the
 * MakeOutput pointer and builds that format's FrameOutput on the stream it is given. Option
 * parsing and --help walk this table in order, making one option for each entry that names one.
 */
#include "play/modes.hpp"

#include "play/cast/cast_output.hpp"
#include "play/gif/gif_output.hpp"
#include "play/html/html_output.hpp"
#include "play/png/png_output.hpp"
#include "play/svg/svg_output.hpp"
#include "play/webp/webp_output.hpp"

namespace textshow::play {

namespace {

using Made = std::unique_ptr<FrameOutput>;

// Live play must stay at index 0, since live_play() returns MODES[0]; it has no make_output, so
// Mode::live() is true only for it.
constexpr Mode MODES[] = {
    {.noun = "live play", .text_font = "the terminal's own font", .holds_whole_frame = false},
    {.option = "record",
     .help = "write an asciicast recording to FILE (- for standard output) instead",
     .noun = "a recording",
     .text_font = "its player's font",
     .replayed_on_terminals = true,
     .make_output = [](std::ostream& out, const std::string&, const OutputSettings&) -> Made {
       return std::make_unique<CastOutput>(out);
     }},
    {.option = "gif",
     .help = "write an animated GIF to FILE instead",
     .noun = "a GIF",
     .draws_pixels = true,
     .loops_by_itself = true,
     .make_output = [](std::ostream& out, const std::string& name, const OutputSettings& settings) -> Made {
       // settings.atlas is dereferenced here, so every mode with draws_pixels needs a non-null
       // atlas.
       return std::make_unique<GifOutput>(out, name, *settings.atlas);
     }},
    {.option = "svg",
     .help = "write an animated SVG to FILE instead, in colour as a GIF is",
     .noun = "an SVG",
     .text_font = "its viewer's font",
     .loops_by_itself = true,
     .make_output = [](std::ostream& out, const std::string&, const OutputSettings&) -> Made {
       return std::make_unique<SvgOutput>(out);
     }},
    // The page holds the SVG, drawn as --svg draws it, but as the only show
    // SVG of its page, in the fewest bytes.
    {.option = "html",
     .help = "write a web page to FILE instead: the SVG with controls to pause, seek, step, speed up and jump to a "
             "stage",
     .noun = "a page",
     .text_font = "its browser's font",
     .loops_by_itself = true,
     .make_output = [](std::ostream& out, const std::string&, const OutputSettings&) -> Made {
       // The page is given a factory rather than an SVG, so that the page itself chooses the
       // stream the SVG is drawn into.
       return std::make_unique<HtmlOutput>(out, [](std::ostream& page) {
         return std::make_unique<SvgOutput>(page, SvgPageSharing::ALONE_ON_ITS_PAGE);
       });
     }},
    {.option = "webp",
     .help = "write a lossless animated WebP to FILE instead, the GIF's frames",
     .noun = "a WebP",
     .draws_pixels = true,
     .loops_by_itself = true,
     .make_output = [](std::ostream& out, const std::string& name, const OutputSettings& settings) -> Made {
       return std::make_unique<WebpOutput>(out, name, *settings.atlas);
     }},
    {.option = "png",
     .help = "write to FILE instead the PNG of the GIF's frame shown at the moment of --at",
     .noun = "a PNG",
     .draws_pixels = true,
     .still = true,
     .make_output = [](std::ostream& out, const std::string& name, const OutputSettings& settings) -> Made {
       // Only the still receives settings.at; parse_options refuses a still without --at.
       return std::make_unique<PngOutput>(out, name, *settings.atlas, settings.at);
     }},
};

}  // namespace

std::span<const Mode> modes() { return MODES; }

const Mode& live_play() { return MODES[0]; }

}  // namespace textshow::play
