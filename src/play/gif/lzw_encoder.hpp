#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "play/gif/lzw_dictionary.hpp"

namespace textshow::play {

// The pixels of a GIF image as the GIF holds them: LZW codes in sub-blocks
// after the code size, the table of strings kept once full while it serves.
class LzwEncoder {
 public:
  // The data of `pixels`, each below 2 to the `code_size` (2 to 8). Throws
  // StopArrived if a stop signal arrives meanwhile.
  std::string encode(std::span<const std::uint8_t> pixels, int code_size);

 private:
  void start(int code_size);
  void clear_table(std::size_t at);
  void put_code(int code);
  void grow_or_clear(int prefix, int symbol, std::size_t at);
  void start_window(std::size_t at);
  void judge_window(std::size_t at);

  LzwDictionary strings_;
  std::string out_;
  std::string block_;
  std::uint32_t bits_ = 0;
  int bit_count_ = 0;
  int code_size_ = 0;
  int alphabet_ = 0;
  int next_code_ = 0;
  int code_width_ = 0;
  // Where the table was last started and how many pixels it took to fill;
  // where the window of codes judging a full table began, and its codes.
  std::size_t table_start_ = 0;
  std::size_t fill_pixels_ = 0;
  std::size_t window_start_ = 0;
  int window_codes_ = 0;
};

}  // namespace textshow::play
