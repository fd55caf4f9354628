/*
 * Folds input into the FNV-1a value: text byte by byte, and a number as its eight bytes lowest
 * first, whatever the platform's byte order.
 */
#include "play/svg/content_hash.hpp"

namespace textshow::play {

ContentHash& ContentHash::add(std::string_view bytes) {
  for (const char byte : bytes) {
    value_ = (value_ ^ static_cast<unsigned char>(byte)) * PRIME;
  }
  return *this;
}

ContentHash& ContentHash::add(std::uint64_t number) {
  constexpr int BYTE_BITS = 8;
  constexpr std::uint64_t BYTE_MASK = 0xff;
  for (int shift = 0; shift < 64; shift += BYTE_BITS) {
    value_ = (value_ ^ ((number >> shift) & BYTE_MASK)) * PRIME;
  }
  return *this;
}

}  // namespace textshow::play
