#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace textshow::play {

// The strings an LZW encoder has met, each the code of a shorter one and one
// more pixel: a row of codes for each string, one per pixel value.
class LzwDictionary {
 public:
  static constexpr int CODES = 4096;

  // Starts with no strings, for pixels below `alphabet`.
  void start(int alphabet) {
    alphabet_ = static_cast<std::size_t>(alphabet);
    codes_.resize(std::max(codes_.size(), CODES * alphabet_));
  }

  // The code of `prefix` followed by `symbol`, or 0 if not met yet.
  int find(int prefix, int symbol) const { return codes_[slot_of(prefix, symbol)]; }

  // Gives `prefix` followed by `symbol`, not met yet, the code `code` (not 0).
  void add(int prefix, int symbol, int code) {
    codes_[slot_of(prefix, symbol)] = static_cast<std::uint16_t>(code);
    rows_ = std::max(rows_, static_cast<std::size_t>(prefix) + 1);
  }

  // Forgets every string; only the rows written to cost.
  void clear() {
    std::fill(codes_.begin(), codes_.begin() + static_cast<std::ptrdiff_t>(rows_ * alphabet_), 0);
    rows_ = 0;
  }

 private:
  std::size_t slot_of(int prefix, int symbol) const {
    return (static_cast<std::size_t>(prefix) * alphabet_) + static_cast<std::size_t>(symbol);
  }

  std::vector<std::uint16_t> codes_;
  std::size_t alphabet_ = 0;
  std::size_t rows_ = 0;
};

}  // namespace textshow::play
