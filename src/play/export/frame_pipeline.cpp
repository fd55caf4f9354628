#include "play/export/frame_pipeline.hpp"

namespace textshow::play {

namespace {

// export_frames() but for a stop in the middle of a frame or of the finish.
ExportResult export_whole_frames(FrameFeed& feed, const StagePlan& plan, const ExportSettings& settings,
                                 FrameOutput& output, const std::ostream& destination, ShowTally& tally,
                                 const StopSignals* signals) {
  constexpr TimePoint START{};
  Pacer pacer(settings.fps, START);
  ExportResult result;
  int started_stage = -1;
  for (int index = 0; !settings.stages.passed(plan.stage_of(index)) && destination && !output.complete();
       ++index) {
    if (!feed.next_frame(signals)) {
      break;
    }
    const int stage = plan.stage_of(index);
    if (settings.stages.holds(stage)) {
      const PlannedStage& planned = plan.stage(stage);
      if (stage != started_stage) {
        output.start_stage(planned.name, pacer.due() - START);
        started_stage = stage;
      }
      output.add(ColoredFrame(feed.front(), planned.colors, settings.depth), pacer.due() - START);
      note_shown_frame(plan, index, pacer.due(), tally, pacer);
      ++result.frames;
    }
    feed.pop();
  }
  tally.finish(pacer.due());
  if (!destination) {
    return result;  // the failed write is what ended it, even if it raised SIGPIPE
  }
  if (signals != nullptr && StopSignals::caught()) {
    result.stop_signal = StopSignals::caught();
  } else if (result.frames > 0) {
    output.finish(pacer.due() - START);
  }
  return result;
}

}  // namespace

// A stop that arrives while an output draws or encodes a large picture cuts
// that short: the output throws StopArrived.
ExportResult export_frames(FrameFeed& feed, const StagePlan& plan, const ExportSettings& settings,
                           FrameOutput& output, const std::ostream& destination, ShowTally& tally,
                           const StopSignals* signals) {
  try {
    return export_whole_frames(feed, plan, settings, output, destination, tally, signals);
  } catch (const StopArrived&) {
    return {.frames = 0, .stop_signal = StopSignals::caught()};
  }
}

}  // namespace textshow::play
