#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace textshow::play {

// The pixels of a GIF image as the GIF holds them: LZW codes in sub-blocks
// after the code size, the table of strings started again once full.
class LzwEncoder {
 public:
  // The data of `pixels`, each below 2 to the `code_size` (2 to 8).
  std::string encode(std::span<const std::uint8_t> pixels, int code_size);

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
