#pragma once

#include "effects/loading_bar/loading_bar_colors.hpp"
#include "effects/marquee/marquee_colors.hpp"
#include "effects/stripes/stripe_colors.hpp"
#include "show/stage.hpp"

namespace textshow::play::testing {

// Stages of 2, 1 and 3 frames that stay 3 units, 1 (not waiting) and 1,
// coloured as three stages of the show: small enough to follow every frame
// through an output.
inline constexpr Stage SMALL_STAGES[] = {
    {"slow", 2, 3, nullptr, color_stripe_row},
    {"loading", 1, 0, nullptr, color_loading_bar_row},
    {"quick", 3, 1, nullptr, color_marquee_row},
};

}  // namespace textshow::play::testing
