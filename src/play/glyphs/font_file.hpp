#pragma once

#include <string>
#include <string_view>

namespace textshow::play {

// The file of the monospace font that frames are drawn in when no other is
// asked for: DejaVu Sans Mono as fontconfig finds it. Throws
// std::runtime_error if fontconfig finds no font file at all, with
// `remedy`, what the user can do without one.
std::string default_font_file(std::string_view remedy = "give one with --font FILE");

}  // namespace textshow::play
