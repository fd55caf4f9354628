#include "play/gif/lzw_encoder.hpp"

#include <algorithm>
#include <cstdlib>

namespace textshow::play {

namespace {

constexpr int MAX_CODE_WIDTH = 12;
constexpr int CODES = 1 << MAX_CODE_WIDTH;
constexpr std::size_t BLOCK_SIZE = 255;
constexpr int BYTE_BITS = 8;
constexpr std::uint32_t BYTE_MASK = 0xFF;

}  // namespace

std::string LzwEncoder::encode(std::span<const std::uint8_t> pixels, int code_size) {
  start(code_size);
  int prefix = pixels.empty() ? 0 : pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const int symbol = pixels[i];
    if (const int as_drawn = child(prefix, symbol); as_drawn != 0) {
      prefix = as_drawn;
    } else {
      put_code(prefix);
      const int next = symbol;
      grow_or_clear(prefix, next);
      prefix = next;
    }
  }
  put_code(prefix);
  // The reader adds an entry for the last code too, which may widen the end code.
  grow_or_clear(-1, 0);
  put_code(alphabet_ + 1);
  if (bit_count_ > 0) {
    block_.push_back(static_cast<char>(bits_ & BYTE_MASK));
  }
  if (!block_.empty()) {
    out_.push_back(static_cast<char>(block_.size()));
    out_ += block_;
  }
  out_.push_back(0);
  clear_table();
  return std::move(out_);
}

void LzwEncoder::start(int code_size) {
  code_size_ = code_size;
  alphabet_ = 1 << code_size;
  // The table is left all zero after each image, so only growing it costs.
  children_.resize(std::max(children_.size(), static_cast<std::size_t>(CODES) * static_cast<std::size_t>(alphabet_)));
  out_.clear();
  out_.push_back(static_cast<char>(code_size));
  block_.clear();
  bits_ = 0;
  bit_count_ = 0;
  next_code_ = alphabet_ + 2;
  code_width_ = code_size + 1;
  put_code(alphabet_);
}

void LzwEncoder::clear_table() {
  std::fill(children_.begin(), children_.begin() + (static_cast<std::ptrdiff_t>(next_code_) * alphabet_), 0);
  next_code_ = alphabet_ + 2;
  code_width_ = code_size_ + 1;
}

// After each code the reader adds an entry, the string before and the first
// pixel of the next; once the table is full it starts again on a clear code.
void LzwEncoder::grow_or_clear(int prefix, int symbol) {
  if (next_code_ == CODES) {
    put_code(alphabet_);
    clear_table();
    return;
  }
  if (prefix >= 0) {
    children_[(static_cast<std::size_t>(prefix) * static_cast<std::size_t>(alphabet_)) +
              static_cast<std::size_t>(symbol)] = static_cast<std::uint16_t>(next_code_);
  }
  ++next_code_;
  if (next_code_ > (1 << code_width_) && code_width_ < MAX_CODE_WIDTH) {
    ++code_width_;
  }
}

int LzwEncoder::child(int prefix, int symbol) const {
  return children_[(static_cast<std::size_t>(prefix) * static_cast<std::size_t>(alphabet_)) +
                   static_cast<std::size_t>(symbol)];
}

void LzwEncoder::put_code(int code) {
  bits_ |= static_cast<std::uint32_t>(code) << bit_count_;
  bit_count_ += code_width_;
  while (bit_count_ >= BYTE_BITS) {
    block_.push_back(static_cast<char>(bits_ & BYTE_MASK));
    bits_ >>= BYTE_BITS;
    bit_count_ -= BYTE_BITS;
    if (block_.size() == BLOCK_SIZE) {
      out_.push_back(static_cast<char>(BLOCK_SIZE));
      out_ += block_;
      block_.clear();
    }
  }
}

}  // namespace textshow::play
