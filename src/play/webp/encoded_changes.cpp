/*
 * Keeps encoded frame changes under the numbers of the pictures before and after them, so a change
 * that comes again is handed out without encoding it again. picture_number numbers each distinct
 * look of the cells. change_to pairs the previous number with the new one to make the key.
 * forget_all drops pictures, changes and the shown number together.
 */
#include "play/webp/encoded_changes.hpp"

#include "console/frame_size.hpp"

namespace textshow::play {

namespace {

constexpr int PICTURE_BITS = 32;

}  // namespace

const std::string& EncodedChanges::change_to(const ColoredFrame& frame, const std::function<std::string()>& encode) {
  const std::optional<std::uint64_t> before = shown_;
  shown_ = picture_number(frame);
  if (!before || !shown_) {
    unkept_ = encode();
    return unkept_;
  }
  // The picture before goes in the high bits and the one after in the low bits, so pictures 3 then
  // 5 make the key 3 << 32 | 5.
  const std::uint64_t change = (*before << PICTURE_BITS) | *shown_;
  if (const auto found = changes_.find(change); found != changes_.end()) {
    return found->second;
  }
  std::string encoded = encode();
  // Past the byte limit the whole cache is emptied, and the change is returned through unkept_,
  // which holds only until the next call.
  if (kept_bytes_ + encoded.size() > max_bytes_) {
    forget_all();
    unkept_ = std::move(encoded);
    return unkept_;
  }
  kept_bytes_ += encoded.size();
  return changes_.emplace(change, std::move(encoded)).first->second;
}

// The number of the picture of `frame`, numbering it if it is new; none once
// the pictures remembered are forgotten to make room for it.
std::optional<std::uint64_t> EncodedChanges::picture_number(const ColoredFrame& frame) {
  key_.clear();
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    frame.append_look(key_, r);
  }
  if (const auto found = pictures_.find(key_); found != pictures_.end()) {
    return found->second;
  }
  if (pictures_.size() == max_pictures_) {
    forget_all();
    return std::nullopt;
  }
  const std::uint64_t number = pictures_.size();
  pictures_.emplace(key_, number);
  return number;
}

void EncodedChanges::forget_all() {
  pictures_.clear();
  changes_.clear();
  kept_bytes_ = 0;
  shown_.reset();
}

}  // namespace textshow::play
