#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace textshow::play {

// The pixels of a GIF image as the GIF holds them: LZW codes in sub-blocks
// after the code size. A pixel that may be written two ways, as when it
// stays as the image before left it and may be its colour or transparent, is
// written the other way where that continues the string being matched.
class LzwEncoder {
 public:
  // The data of `pixels`, each below 2 to the `code_size` (2 to 8); each
  // may be written as its alternative instead, if any are given.
  std::string encode(std::span<const std::uint8_t> pixels, std::span<const std::uint8_t> alternatives,
                     int code_size);

 private:
  void start(int code_size);
  void clear_table();
  void put_code(int code);
  void grow_or_clear(int prefix, int symbol);
  int child(int prefix, int symbol) const;

  std::vector<std::uint16_t> children_;
  std::string out_;
  std::string block_;
  std::uint32_t bits_ = 0;
  int bit_count_ = 0;
  int code_size_ = 0;
  int alphabet_ = 0;
  int next_code_ = 0;
  int code_width_ = 0;
};

}  // namespace textshow::play
