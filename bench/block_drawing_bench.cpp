#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/glyphs/font_file.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/input/show_frames.hpp"
#include "play/terminal/block_drawing.hpp"
#include "play/timeline/stage_plan.hpp"
#include "show/show_stages.hpp"

namespace textshow::bench {

namespace {

using play::CellKind;
using play::ColorDepth;

// Drawing a frame of stage N (counted from 0 in show order) in quadrants for
// a terminal of 80 x 24, monochrome (0) or in 256 colours (1): what
// textshow-play adds to each frame it draws in a small terminal. One
// iteration is one frame, the stage's frames in turn.
void draw_in_quadrants(benchmark::State& state) {
  static const std::vector<play::Frame> frames = play::show_frames();
  static const play::StagePlan plan = play::StagePlan::of_show();
  const play::PlannedStage& stage = plan.stage(static_cast<int>(state.range(0)));
  const ColorDepth depth = state.range(1) != 0 ? ColorDepth::COLORS_256 : ColorDepth::MONOCHROME;
  const std::optional<play::ScaledView> view = play::block_view(24, 80);
  play::BlockDrawing drawing(play::GlyphAtlas(play::default_font_file(), play::DEFAULT_FONT_SIZE));
  int next = 0;
  while (state.KeepRunning()) {
    const play::Frame& frame = frames[static_cast<std::size_t>(stage.first_frame) + static_cast<std::size_t>(next)];
    drawing.draw(play::ColoredFrame(frame, stage.colors, depth), CellKind::QUADRANT, view->rows, view->columns);
    benchmark::DoNotOptimize(drawing.cell(0, 0));
    next = (next + 1) % stage.frames;
  }
  state.SetLabel(stage.name + (depth == ColorDepth::MONOCHROME ? ", monochrome" : ", 256 colours"));
}

}  // namespace

BENCHMARK(draw_in_quadrants)
    ->Name("draw_in_quadrants")
    ->ArgsProduct({benchmark::CreateDenseRange(0, SHOW_STAGE_COUNT - 1, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace textshow::bench
