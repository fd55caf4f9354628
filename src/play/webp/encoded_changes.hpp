#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "play/colors/colored_frame.hpp"

namespace textshow::play {

// The frames of an animation encoded so far, each kept under the picture
// shown before it and its own: the show goes from one picture to another in
// the same way again and again (its 980 frames make 120 changes of picture),
// and a change encoded once is handed out again rather than encoded again.
// A frame's pixels follow from how its cells look, so a change is known by
// how the two pictures' cells look.
class EncodedChanges {
 public:
  // How many pictures, and how many bytes of changes, are remembered. Past
  // either, all are forgotten and kept afresh: a stream of any length then
  // still takes bounded memory, at the cost of encoding some changes twice.
  // The whole show in colour has 136 pictures and 2.5 MB of changes.
  static constexpr std::size_t MAX_PICTURES = 1 << 10;
  static constexpr std::size_t MAX_BYTES = std::size_t{32} << 20;

  explicit EncodedChanges(std::size_t max_pictures = MAX_PICTURES, std::size_t max_bytes = MAX_BYTES)
      : max_pictures_(max_pictures), max_bytes_(max_bytes) {}

  // The change from the picture shown before to `frame`, which is shown from
  // now on: the one kept, or what `encode` makes of it, kept.
  const std::string& change_to(const ColoredFrame& frame, const std::function<std::string()>& encode);

 private:
  std::optional<std::uint64_t> picture_number(const ColoredFrame& frame);
  void forget_all();

  std::size_t max_pictures_;
  std::size_t max_bytes_;
  std::unordered_map<std::string, std::uint64_t> pictures_;
  // The changes kept, under the numbers of the pictures before and after.
  std::unordered_map<std::uint64_t, std::string> changes_;
  std::size_t kept_bytes_ = 0;
  // The number of the picture shown, if it is remembered.
  std::optional<std::uint64_t> shown_;
  std::string key_;
  // A change not kept: the first frame's, or one from a picture forgotten.
  std::string unkept_;
};

}  // namespace textshow::play
