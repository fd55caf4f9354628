#include "show/show_stages.hpp"

#include <iterator>

#include "effects/loading_bar/loading_bar_colors.hpp"
#include "effects/marquee/marquee_colors.hpp"
#include "effects/plasma/plasma_colors.hpp"
#include "effects/plasma/plasma_effect.hpp"
#include "effects/stripes/stripe_colors.hpp"
#include "effects/stripes/stripe_effect.hpp"
#include "effects/tunnel/tunnel_colors.hpp"
#include "effects/tunnel/tunnel_effect.hpp"
#include "effects/twister/twister_colors.hpp"
#include "show/work_area.hpp"

namespace textshow {

namespace {

// Each effect starts from the opening state its own members give it.
void play_marquee(const Console& console, WorkArea& /*work*/) { MarqueeEffect{}.play(console); }
void play_stripes(const Console& console, WorkArea& /*work*/) { StripeEffect{}.play(console); }
void load_tunnel(const Console& console, WorkArea& work) { build_tunnel_table(console, work.tunnel); }
void play_tunnel(const Console& console, WorkArea& work) {
  TunnelEffect{.table = work.tunnel}.play(console);
}
void load_plasma(const Console& console, WorkArea& work) { build_plasma_table(console, work.plasma); }
void play_plasma(const Console& console, WorkArea& work) {
  PlasmaEffect{.table = work.plasma}.play(console);
}
void play_twister(const Console& console, WorkArea& /*work*/) { TwisterEffect{}.play(console); }

}  // namespace

// The show, in order: name, frames, wait multiplier, what plays it, how it
// is coloured, what it draws thin lines in and, where it is not FRAME_BYTES,
// the size of its frames. A loading phase does not wait: the table work
// between its frames takes the wait's place.
constexpr Stage SHOW_STAGES[] = {
    {"marquee", MARQUEE_FRAMES, 3, play_marquee, color_marquee_row, MARQUEE_LINE_CHARACTERS},
    {"stripes", STRIPE_FRAMES, 1, play_stripes, color_stripe_row},
    {"tunnel loading", LOADING_FRAMES, 0, load_tunnel, color_loading_bar_row, LOADING_BAR_LINE_CHARACTERS},
    {"tunnel", TUNNEL_FRAMES, 2, play_tunnel, color_tunnel_row, {}, TUNNEL_FRAME_BYTES},
    {"plasma loading", LOADING_FRAMES, 0, load_plasma, color_loading_bar_row, LOADING_BAR_LINE_CHARACTERS},
    {"plasma", PLASMA_FRAMES, 1, play_plasma, color_plasma_row},
    {"twister", TWISTER_FRAMES, 1, play_twister, color_twister_row, TWISTER_LINE_CHARACTERS},
};
constexpr int SHOW_STAGE_COUNT = std::size(SHOW_STAGES);

}  // namespace textshow
