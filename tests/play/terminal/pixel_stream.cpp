// Usage: pixel_stream sixel|kitty always|never STAGE FILE [LINES COLUMNS CELL_WIDTH CELL_HEIGHT]
//
// Paints the frames of the show's stage STAGE (its name) with the picture
// painter, in colour (256, always) or without (never), for a terminal of LINES x COLUMNS
// cells of CELL_WIDTH x CELL_HEIGHT pixels (80 x 24 of 7 x 15 unless given),
// its bottom line kept free, and writes what it sends into FILE. FILE.frames
// gets a line a frame: the show's frame number, then the bytes written up to
// the end of it. Prints the cells the picture covers: top, left, bottom,
// right. Then the tests decode the stream and compare its frames with the
// GIF's.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "play/glyphs/font_file.hpp"
#include "play/terminal/pixel_painter.hpp"
#include "play/timeline/stage_plan.hpp"
#include "support/frames.hpp"

namespace {

using namespace textshow::play;

int run(int argc, char** argv) {
  if (argc != 5 && argc != 9) {
    std::cerr << "usage: pixel_stream sixel|kitty always|never STAGE FILE [LINES COLUMNS CELL_WIDTH CELL_HEIGHT]\n";
    return EXIT_FAILURE;
  }
  const PixelProtocol protocol = std::string_view(argv[1]) == "kitty" ? PixelProtocol::KITTY : PixelProtocol::SIXEL;
  const ColorDepth depth = std::string_view(argv[2]) == "never" ? ColorDepth::MONOCHROME : ColorDepth::COLORS_256;
  const PixelArea area = argc == 9 ? PixelArea{std::stoi(argv[5]), std::stoi(argv[6]), std::stoi(argv[7]),
                                               std::stoi(argv[8])}
                                   : PixelArea{.lines = 24, .columns = 80, .cell_width = 7, .cell_height = 15};
  const StagePlan plan = StagePlan::of_show();
  int index = 0;
  while (index < plan.count() && plan.stage(index).name != argv[3]) {
    ++index;
  }
  if (index == plan.count()) {
    std::cerr << "pixel_stream: no stage " << argv[3] << '\n';
    return EXIT_FAILURE;
  }
  const PlannedStage& stage = plan.stage(index);
  PixelPainter painter(protocol, default_font_file());
  painter.fit(area, 1);
  const CellRect cells = painter.cells();
  std::cout << cells.top << ' ' << cells.left << ' ' << cells.bottom << ' ' << cells.right << '\n';
  std::ofstream out(argv[4], std::ios::binary);
  std::ofstream frames(std::string(argv[4]) + ".frames");
  std::string bytes;
  std::size_t written = 0;
  for (int f = stage.first_frame; f < stage.first_frame + stage.frames; ++f) {
    bytes.clear();
    painter.paint(ColoredFrame(textshow::play::testing::the_show()[static_cast<std::size_t>(f)], stage.colors, depth),
                  bytes);
    out << bytes;
    written += bytes.size();
    frames << f << ' ' << written << '\n';
  }
  out.close();
  frames.close();
  if (!out || !frames) {
    std::cerr << "pixel_stream: cannot write " << argv[4] << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "pixel_stream: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
