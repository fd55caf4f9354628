// Prints what the SVG in SVG_FILE shows, however it draws it: its length, each
// change of picture (as a share of the length, in percent, and the picture
// shown from then on), then each picture in the order of its strip, as its 50
// rows and a line of the colours of the cells that hold a character. Two SVGs
// that print the same show the same. Exits 1 with a message if the file is
// not an SVG that textshow-play draws.
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "play/svg/svg_reading.hpp"

namespace {

using namespace textshow::play;

void print(const testing::ReadSvg& svg) {
  std::cout << "length " << svg.length.count() << '\n';
  for (const auto& [moment, picture] : svg.changes) {
    std::cout << moment << ' ' << picture << '\n';
  }
  for (const testing::DrawnPicture& picture : svg.pictures) {
    const Frame frame = testing::characters_of(picture);
    for (int r = 0; r < textshow::FRAME_HEIGHT; ++r) {
      std::cout << frame.row(r) << '\n';
    }
    for (const testing::DrawnCell& cell : picture) {
      if (cell.character != ' ') {
        std::cout << int{cell.color.red} << ',' << int{cell.color.green} << ',' << int{cell.color.blue} << ' ';
      }
    }
    std::cout << '\n';
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: svg_pictures SVG_FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    print(testing::read_svg(bytes));
  } catch (const std::runtime_error& error) {
    std::cerr << "svg_pictures: " << error.what() << '\n';
    return 1;
  }
}
