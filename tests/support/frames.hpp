#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/input/frame.hpp"

namespace textshow::play::testing {

// Every frame of the show, made once for all the tests of a program.
const std::vector<Frame>& the_show();

// A frame blank but for the rows given, each (row from 0, its text).
Frame frame_of(std::initializer_list<std::pair<int, std::string_view>> rows);

// `frame` without colour, as an output draws it under --color never.
ColoredFrame monochrome(const Frame& frame);

}  // namespace textshow::play::testing
