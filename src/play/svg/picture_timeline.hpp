#pragma once

#include <cstddef>
#include <ostream>
#include <string>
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

// How many pictures of a strip make a group. A browser leaves out none of
// the pictures of a strip it moves, drawn or not, so each group is hidden
// while none of its pictures shows: it then draws a few dozen pictures' text
// a frame, not every picture's.
inline constexpr int PICTURES_PER_GROUP = 16;

// The group that picture `picture` (from 0, the top) of a strip stands in.
constexpr int group_of(int picture) { return picture / PICTURES_PER_GROUP; }

// How many groups a strip of `pictures` pictures stands in: none where they
// make only one.
int strip_groups(std::size_t pictures);

// The name of group `group` of the strip named `strip`.
std::string strip_group(std::string_view strip, int group);

// Which picture of a strip of pictures, each SVG_HEIGHT tall, shows when.
class PictureTimeline {
 public:
  // Picture `picture` (from 0, the top of the strip) shows from `at` on.
  // Throws std::runtime_error past MAX_PICTURE_CHANGES.
  void show(int picture, Duration at);

  // Feeds which picture shows when to `hash`.
  void add_to(ContentHash& hash) const;

  // Writes the CSS that moves the strip of `groups` groups (as
  // strip_groups counts them), named `name`
  // under the root that `scope` selects, so that each picture shows in its
  // time, over and over, `end` being the length of one round: an animation
  // called `name`, and one for each group that shows it only while one of
  // its pictures shows. Under reduced
  // motion the strip stays still at the picture that shows longest, every
  // group shown. Nothing if one picture shows throughout.
  void write_animation(std::ostream& out, std::string_view scope, std::string_view name, int groups,
                       Duration end) const;

 private:
  void write_keyframes(std::ostream& out, std::string_view name, Duration end) const;
  void write_group_keyframes(std::ostream& out, std::string_view name, int group, Duration end) const;
  int longest_shown(Duration end) const;

  std::vector<int> pictures_;
  std::vector<Duration> starts_;
};

}  // namespace textshow::play
