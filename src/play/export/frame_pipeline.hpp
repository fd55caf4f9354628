#pragma once

#include <optional>
#include <ostream>

#include "play/colors/palette.hpp"
#include "play/export/frame_output.hpp"
#include "play/input/frame_feed.hpp"
#include "play/signals/stop_signals.hpp"
#include "play/timeline/pacer.hpp"
#include "play/timeline/show_tally.hpp"
#include "play/timeline/stage_plan.hpp"
#include "play/timeline/stage_range.hpp"

namespace textshow::play {

// How an export takes the frames: the excerpt, its pace and its colours.
struct ExportSettings {
  int fps = DEFAULT_FPS;
  StageRange stages;
  ColorDepth depth = ColorDepth::MONOCHROME;
};

// What an export came to: the frames handed to the output, and the stop
// signal that ended it early, if one did.
struct ExportResult {
  int frames = 0;
  std::optional<int> stop_signal;
};

// The one loop of every export: takes the frames of `feed` as they come, in
// the show's time at the settings' rate, and hands those of the excerpt to
// `output`, each coloured once in the colours of its stage at the settings'
// depth, with its time, telling it where each stage starts; the tally counts
// them. It reads nothing past the excerpt, since the rest of a stream may
// never come, nor past the frame that completes an output that needs no
// more. It
// stops early, leaving the output unfinished, once `destination` (what the
// output writes to) has failed or a stop signal of `signals` arrives;
// otherwise it finishes an output that was handed a frame. A failed
// destination is no stop, even where the failed write raised SIGPIPE: the
// failure is for the caller to report.
ExportResult export_frames(FrameFeed& feed, const StagePlan& plan, const ExportSettings& settings,
                           FrameOutput& output, const std::ostream& destination, ShowTally& tally,
                           const StopSignals* signals);

}  // namespace textshow::play
