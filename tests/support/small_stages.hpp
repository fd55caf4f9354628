#pragma once

#include "run/show.hpp"

namespace textshow::play::testing {

// Stages of 2, 1 and 3 frames that stay 3 units, 1 (not waiting) and 1,
// coloured as three stages of the show: small enough to follow every frame
// through an output.
inline constexpr Stage SMALL_STAGES[] = {
    {"slow", 2, 3, nullptr, StageId::STRIPES},
    {"loading", 1, 0, nullptr, StageId::TUNNEL_LOADING},
    {"quick", 3, 1, nullptr, StageId::MARQUEE},
};

}  // namespace textshow::play::testing
