#pragma once

#include <cstdint>
#include <string_view>

namespace textshow::play {

// A 64-bit FNV-1a hash of what is fed to it, the same on every platform, so
// that an SVG's names depend on nothing but what it draws.
class ContentHash {
 public:
  ContentHash& add(std::string_view bytes);
  ContentHash& add(std::uint64_t number);

  std::uint64_t value() const { return value_; }

 private:
  static constexpr std::uint64_t OFFSET_BASIS = 0xcbf29ce484222325;
  static constexpr std::uint64_t PRIME = 0x100000001b3;

  std::uint64_t value_ = OFFSET_BASIS;
};

}  // namespace textshow::play
