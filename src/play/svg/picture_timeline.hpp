#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "play/svg/content_hash.hpp"
#include "play/timeline/pacer.hpp"

namespace textshow::play {

// The most changes of picture an SVG holds: they are kept until the end,
// since a CSS animation places each as a share of the whole length. At 25
// frames a second that is over five hours of pictures that all differ, in
// about 6 MB.
inline constexpr int MAX_PICTURE_CHANGES = 500'000;

// Which picture of a strip of pictures, each SVG_HEIGHT tall, shows when.
class PictureTimeline {
 public:
  // Picture `picture` (from 0, the top of the strip) shows from `at` on.
  // Throws std::runtime_error past MAX_PICTURE_CHANGES.
  void show(int picture, Duration at);

  // Feeds which picture shows when to `hash`.
  void add_to(ContentHash& hash) const;

  // Writes the CSS that moves the strip, the elements `strip` selects, so
  // that each picture shows in its time, over and over, `end` being the
  // length of one round: an animation with keyframes called `name`, which
  // under reduced motion leaves the strip still at the picture that shows
  // longest. Nothing if one picture shows throughout.
  void write_animation(std::ostream& out, std::string_view strip, std::string_view name, Duration end) const;

 private:
  void write_keyframes(std::ostream& out, std::string_view name, Duration end) const;
  int longest_shown(Duration end) const;

  std::vector<int> pictures_;
  std::vector<Duration> starts_;
};

}  // namespace textshow::play
