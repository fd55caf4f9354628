// Writes the frames on standard input as an SVG to SVG_FILE, each frame
// staying as long as the show's plan says at the default rate, coloured in
// DEPTH (never, 8 or 256). For each FRAME given (counted from 0), prints
// what the SVG must show while it is due, for the browser test: a line
// "FRAME START_MS END_MS", then its 50 rows, then a line of its 5,000 cell
// colours as #rrggbb words, row by row.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "play/input/frame_splitter.hpp"
#include "play/svg/css_color.hpp"
#include "play/svg/svg_output.hpp"
#include "play/timeline/stage_plan.hpp"

namespace {

using namespace textshow::play;
using textshow::FRAME_HEIGHT;

ColorDepth depth_named(const std::string& name) {
  if (name == "256") {
    return ColorDepth::COLORS_256;
  }
  return name == "8" ? ColorDepth::COLORS_8 : ColorDepth::MONOCHROME;
}

double milliseconds(Duration time) { return std::chrono::duration<double, std::milli>(time).count(); }

void print_expected(int index, const ColoredFrame& frame, Duration start, Duration end) {
  std::cout << index << ' ' << milliseconds(start) << ' ' << milliseconds(end) << '\n';
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    std::cout << frame.row(r) << '\n';
  }
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    for (const std::uint8_t color : frame.row_colors(r)) {
      std::cout << css_color(color) << ' ';
    }
  }
  std::cout << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: svg_of_stream SVG_FILE DEPTH [FRAME...] < STREAM\n");
    return 2;
  }
  std::set<int> wanted;
  for (int i = 3; i < argc; ++i) {
    wanted.insert(std::stoi(argv[i]));
  }
  const ColorDepth depth = depth_named(argv[2]);
  const std::string stream{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const StagePlan plan = StagePlan::of_show();
  std::ofstream file(argv[1], std::ios::binary);
  SvgOutput svg(file);
  Duration at{};
  int index = 0;
  for (const Frame& frame : split_frames(stream)) {
    const PlannedStage& stage = plan.stage(plan.stage_of(index));
    const Duration stay = frame_duration(DEFAULT_FPS, stage.delay_multiplier);
    const ColoredFrame colored(frame, stage.colors, depth);
    svg.add(colored, at);
    if (wanted.contains(index)) {
      print_expected(index, colored, at, at + stay);
    }
    at += stay;
    ++index;
  }
  svg.finish(at);
  return file.flush() ? 0 : 1;
}
