// Feeds the SVG output the frames of any stream, coloured by a stage the
// input chooses and timed by its bytes: what it writes must parse as
// well-formed XML, with one picture at most for each frame.
#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/input/frame_splitter.hpp"
#include "play/timeline/stage_plan.hpp"
#include "play/svg/svg_output.hpp"

namespace {

using namespace textshow::play;

constexpr int DEPTHS = 3;

// Pictures are the groups inside the strip, the group at the top.
struct Count {
  int depth = 0;
  int pictures = 0;
};

void start_element(void* data, const XML_Char* name, const XML_Char** /*attributes*/) {
  auto& count = *static_cast<Count*>(data);
  if (++count.depth == 3 && std::string_view(name) == "g") {
    ++count.pictures;
  }
}

void end_element(void* data, const XML_Char* /*name*/) { --static_cast<Count*>(data)->depth; }

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the entry libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // One of the show's stages or the after-show.
  static const StagePlan plan = StagePlan::of_show();
  const textshow::ColorRule stage = plan.stage(data[0] % plan.count()).colors;
  const auto depth = static_cast<ColorDepth>(data[1] % DEPTHS);
  const std::vector<Frame> frames = split_frames(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  if (frames.empty()) {
    return 0;
  }
  std::ostringstream out;
  {
    SvgOutput svg(out);
    Duration at{};
    for (std::size_t i = 0; i < frames.size(); ++i) {
      svg.add(ColoredFrame(frames[i], stage, depth), at);
      at += std::chrono::milliseconds(data[i % size]);
    }
    svg.finish(at);
  }
  const std::string bytes = out.str();
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                            XML_ParserFree);
  Count count;
  XML_SetUserData(parser.get(), &count);
  XML_SetElementHandler(parser.get(), start_element, end_element);
  if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK ||
      count.pictures < 1 || count.pictures > static_cast<int>(frames.size())) {
    std::abort();
  }
  return 0;
}
