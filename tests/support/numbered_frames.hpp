#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "play/input/frame.hpp"

namespace textshow::play::testing {

// Frames and streams whose frames are told apart by their number.

// `count` frames, each with its number from 0 on its first row.
std::vector<Frame> numbered_frames(int count);

// A stream of `count` frames whose first row reads the frame's number from
// `first` and whose other rows are blank, each row ended by LF alone.
std::string numbered_stream(int first, int count);

// Row `row` of frame `frame` of a stream numbered row by row: "<frame>.<row>",
// padded with spaces to the frame's width.
std::string numbered_row(int frame, int row);

// A stream of `count` frames whose rows read "<frame>.<row>", each row ended by `line_end`.
std::string stream_numbered_by_row(int count, std::string_view line_end);

// The numbers of `count` frames from `first` on, in order, as a play of
// numbered frames that shows each once reads them.
std::vector<int> counting(int first, int count);

}  // namespace textshow::play::testing
