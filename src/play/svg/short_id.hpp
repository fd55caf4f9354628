#pragma once

#include <cstdint>
#include <string>

namespace textshow::play {

// The shortest name for number `n` (from 0) that XML and CSS take as an id or
// a class: a letter, then letters and digits. Different numbers get different
// names, and the first 52 take one character.
std::string short_id(std::uint64_t n);

}  // namespace textshow::play
