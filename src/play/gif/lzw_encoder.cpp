#include "play/gif/lzw_encoder.hpp"

#include "play/signals/stop_signals.hpp"

namespace textshow::play {

namespace {

constexpr int MAX_CODE_WIDTH = 12;
constexpr int CODES = LzwDictionary::CODES;
constexpr std::size_t BLOCK_SIZE = 255;
constexpr int BYTE_BITS = 8;
constexpr std::uint32_t BYTE_MASK = 0xFF;
// How many codes a full table is judged over before it is kept or started again.
constexpr int WINDOW_CODES = 256;
// How many pixels are encoded between two looks for a stop signal: a few
// hundredths of a second's work, and a picture at the largest font size holds
// eighteen times as many.
constexpr std::size_t PIXELS_BETWEEN_STOP_LOOKS = std::size_t{1} << 20;

}  // namespace

std::string LzwEncoder::encode(std::span<const std::uint8_t> pixels, int code_size) {
  start(code_size);
  int prefix = pixels.empty() ? 0 : pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    if (i % PIXELS_BETWEEN_STOP_LOOKS == 0) {
      StopSignals::stop_if_arrived();
    }
    if (const int longer = strings_.find(prefix, pixels[i]); longer != 0) {
      prefix = longer;
      continue;
    }
    put_code(prefix);
    grow_or_clear(prefix, pixels[i], i);
    prefix = pixels[i];
  }
  put_code(prefix);
  // The reader adds an entry for the last code too, which may widen the end code.
  grow_or_clear(-1, 0, pixels.size());
  put_code(alphabet_ + 1);
  if (bit_count_ > 0) {
    block_.push_back(static_cast<char>(bits_ & BYTE_MASK));
  }
  if (!block_.empty()) {
    out_.push_back(static_cast<char>(block_.size()));
    out_ += block_;
  }
  out_.push_back(0);
  clear_table(0);
  return std::move(out_);
}

void LzwEncoder::start(int code_size) {
  code_size_ = code_size;
  alphabet_ = 1 << code_size;
  strings_.start(alphabet_);
  out_.clear();
  out_.push_back(static_cast<char>(code_size));
  block_.clear();
  bits_ = 0;
  bit_count_ = 0;
  next_code_ = alphabet_ + 2;
  code_width_ = code_size + 1;
  put_code(alphabet_);
}

void LzwEncoder::clear_table(std::size_t at) {
  strings_.clear();
  next_code_ = alphabet_ + 2;
  code_width_ = code_size_ + 1;
  table_start_ = at;
}

// After each code the reader adds an entry, the string before and the first
// pixel of the next, until the table is full. A full table is kept while its
// strings serve, since those of a picture that repeats itself serve on; it
// is started again on a clear code once a window of codes covers fewer
// pixels than codes did on average while it filled.
void LzwEncoder::grow_or_clear(int prefix, int symbol, std::size_t at) {
  if (next_code_ == CODES) {
    if (prefix >= 0 && ++window_codes_ == WINDOW_CODES) {
      judge_window(at);
    }
    return;
  }
  if (prefix >= 0) {
    strings_.add(prefix, symbol, next_code_);
  }
  ++next_code_;
  if (next_code_ > (1 << code_width_) && code_width_ < MAX_CODE_WIDTH) {
    ++code_width_;
  }
  if (next_code_ == CODES) {
    fill_pixels_ = at - table_start_;
    start_window(at);
  }
}

void LzwEncoder::start_window(std::size_t at) {
  window_start_ = at;
  window_codes_ = 0;
}

void LzwEncoder::judge_window(std::size_t at) {
  const auto fill_codes = static_cast<std::size_t>(CODES - alphabet_ - 2);
  if ((at - window_start_) * fill_codes < static_cast<std::size_t>(WINDOW_CODES) * fill_pixels_) {
    put_code(alphabet_);
    clear_table(at);
  } else {
    start_window(at);
  }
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
