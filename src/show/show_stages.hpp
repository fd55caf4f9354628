#pragma once

#include "show/stage.hpp"

namespace textshow {

// The show's stages in the order it plays them.
extern const Stage SHOW_STAGES[];
extern const int SHOW_STAGE_COUNT;

}  // namespace textshow
