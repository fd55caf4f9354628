#pragma once

#include <cstdint>

namespace textshow {

// A value whose arithmetic wraps modulo 256, where the show's bytes or waits
// depend on the wrap. Counts, indices and frame numbers are plain int.
using Cell = std::uint8_t;

}  // namespace textshow
