#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace textshow::play {

// Writes a `width` × `height` picture, its pixels row by row as red, green
// and blue bytes, to `out` as a PNG through libpng; `name` names the file in
// messages. Throws std::system_error if a write fails, std::runtime_error if
// libpng does, and StopArrived if a stop signal arrives meanwhile.
void write_png(std::ostream& out, const std::string& name, int width, int height,
               std::span<const std::uint8_t> rgb);

}  // namespace textshow::play
