#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "show/stage.hpp"

namespace textshow::testing {

// The stage of the show called `name`; throws std::invalid_argument if there
// is none.
const Stage& show_stage(std::string_view name);

// Where byte `offset` of the show lies, as "stage "tunnel", frame 3, byte 12".
std::string where_in_show(std::size_t offset);

// The byte offset in the show at which stage `name` begins.
std::size_t stage_offset(std::string_view name);

// Succeeds when the two streams are alike. Otherwise it names the first byte
// at which they differ and where in the show that byte lies, the streams
// starting at byte `show_offset` of the show, and prints neither stream.
::testing::AssertionResult same_stream(std::string_view actual, std::string_view expected,
                                       std::size_t show_offset = 0);

}  // namespace textshow::testing
