// Prints the frames of the stream on standard input as a recording of
// textshow-play shows them: for each frame its FRAME_HEIGHT rows, and, given
// a depth of 8 or 256 colours, FRAME_HEIGHT lines of the colour numbers of
// its cells, each frame coloured as the stage of the show it falls in. The
// recording tests replay recordings against it.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "play/colors/colored_frame.hpp"
#include "play/input/frame_splitter.hpp"
#include "play/timeline/stage_plan.hpp"

int main(int argc, char* argv[]) {
  using namespace textshow::play;
  using textshow::FRAME_HEIGHT;
  const std::string_view depth_name = argc == 2 ? argv[1] : "";
  if (depth_name != "mono" && depth_name != "8" && depth_name != "256") {
    std::fprintf(stderr, "usage: frame_screens mono|8|256 < STREAM\n");
    return 2;
  }
  const ColorDepth depth = depth_name == "mono" ? ColorDepth::MONOCHROME
                           : depth_name == "8"  ? ColorDepth::COLORS_8
                                                : ColorDepth::COLORS_256;
  const std::string stream{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const StagePlan plan = StagePlan::of_show();
  int index = 0;
  for (const Frame& frame : split_frames(stream)) {
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      std::cout << frame.row(r) << '\n';
    }
    if (depth != ColorDepth::MONOCHROME) {
      const ColoredFrame colored(frame, plan.stage(plan.stage_of(index)).colors, depth);
      for (int r = 0; r < FRAME_HEIGHT; ++r) {
        for (const std::uint8_t color : colored.row_colors(r)) {
          std::cout << static_cast<int>(color) << ' ';
        }
        std::cout << '\n';
      }
    }
    ++index;
  }
  return 0;
}
