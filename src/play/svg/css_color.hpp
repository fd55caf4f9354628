#pragma once

#include <cstdint>
#include <string>

namespace textshow::play {

// xterm colour `number` as CSS writes a colour: #rrggbb.
std::string css_color(std::uint8_t number);

}  // namespace textshow::play
