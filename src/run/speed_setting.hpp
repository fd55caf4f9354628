#pragma once

#include "console/cell.hpp"

namespace textshow {

// The speed letter "A" plays at full speed; each later byte waits longer after every frame.
// `byte_read` is the byte read from standard input, or EOF when none was; only
// its low 8 bits count, so end of input gives 190.
Cell speed_setting_from(int byte_read);

}  // namespace textshow
