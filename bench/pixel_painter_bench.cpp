#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/glyphs/font_file.hpp"
#include "play/input/show_frames.hpp"
#include "play/terminal/pixel_painter.hpp"
#include "play/timeline/stage_plan.hpp"
#include "show/show_stages.hpp"

namespace textshow::bench {

namespace {

struct NamedProtocol {
  play::PixelProtocol protocol = play::PixelProtocol::SIXEL;
  const char* name = nullptr;
};

constexpr NamedProtocol PROTOCOLS[] = {{play::PixelProtocol::SIXEL, "sixel"},
                                       {play::PixelProtocol::KITTY, "kitty"},
                                       {play::PixelProtocol::KITTY_WHOLE, "kitty, whole"}};

struct NamedArea {
  play::PixelArea area;
  const char* name = nullptr;
};

// A terminal as most open, and one that fills a screen of 1920 x 1080.
constexpr NamedArea AREAS[] = {{{.lines = 24, .columns = 80, .cell_width = 7, .cell_height = 15}, "80 x 24"},
                               {{.lines = 67, .columns = 240, .cell_width = 8, .cell_height = 16}, "240 x 67"}};

// Painting a frame of stage N (counted from 0 in show order) in 256 colours
// in sixel (0), in the kitty graphics protocol (1) or in it sent whole (2),
// for a terminal of one of AREAS: what textshow-play adds to each frame it
// draws in pixels. One iteration is one frame, the stage's frames in turn;
// the bytes a frame are counted.
void paint_in_pixels(benchmark::State& state) {
  static const std::vector<play::Frame> frames = play::show_frames();
  static const play::StagePlan plan = play::StagePlan::of_show();
  const play::PlannedStage& stage = plan.stage(static_cast<int>(state.range(0)));
  const NamedProtocol& protocol = PROTOCOLS[state.range(1)];
  play::PixelPainter painter(protocol.protocol, play::default_font_file());
  const NamedArea& area = AREAS[state.range(2)];
  painter.fit(area.area, 1);
  std::vector<play::ColoredFrame> colored;
  for (int f = stage.first_frame; f < stage.first_frame + stage.frames; ++f) {
    colored.emplace_back(frames[static_cast<std::size_t>(f)], stage.colors, play::ColorDepth::COLORS_256);
  }
  std::string out;
  std::size_t bytes = 0;
  std::size_t next = 0;
  while (state.KeepRunning()) {
    out.clear();
    painter.paint(colored[next], out);
    bytes += out.size();
    next = (next + 1) % colored.size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetLabel(stage.name + ", " + protocol.name + ", " + area.name);
}

}  // namespace

BENCHMARK(paint_in_pixels)
    ->Name("paint_in_pixels")
    ->ArgsProduct({benchmark::CreateDenseRange(0, SHOW_STAGE_COUNT - 1, 1), {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace textshow::bench
