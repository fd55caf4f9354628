#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "play/export/frame_output.hpp"

namespace textshow::play {

// Writes frames as one web page that holds everything it shows: the picture
// that another output draws into it, then controls and a small script that
// play, pause, seek, step, speed up and loop the picture's animations, with
// one chapter for each stage.
class HtmlOutput : public FrameOutput {
 public:
  // Makes the output that draws the picture into the page, writing to the stream it is given.
  using PictureMaker = std::function<std::unique_ptr<FrameOutput>(std::ostream& out)>;

  // Writes the head of the page to `out`, then has `make_picture` make the
  // picture's output, which writes there too.
  HtmlOutput(std::ostream& out, const PictureMaker& make_picture);

  void start_stage(std::string_view name, Duration at) override;
  void add(const ColoredFrame& frame, Duration at) override;
  void finish(Duration end) override;

 private:
  // A stage of the page: when it starts, and how long each of its frames stays.
  struct Chapter {
    std::string name;
    Duration start{};
    Duration step{};
    int frames = 0;
  };

  Duration still(Duration end) const;
  Duration length_of(std::size_t chapter, Duration end) const;
  Duration step_of(std::size_t chapter, Duration end) const;
  void write_chapters(Duration end) const;

  std::ostream& out_;
  std::unique_ptr<FrameOutput> picture_;
  std::vector<Chapter> chapters_;
};

}  // namespace textshow::play
