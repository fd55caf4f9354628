#include "play/webp/webp_writer.hpp"

#include <cerrno>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "play/pixels/picture_size.hpp"

namespace textshow::play {

namespace {

constexpr std::size_t CHUNK_HEADER = 8;
constexpr std::size_t SIZE_AT = 4;
constexpr std::uint32_t VP8X_SIZE = 10;
constexpr std::uint32_t ANIM_SIZE = 6;
constexpr std::uint32_t ANMF_HEADER = 16;
constexpr std::uint8_t ANIMATION_FLAG = 0x02;
constexpr std::uint8_t ALPHA_FLAG = 0x10;
// libwebp encodes an image of at most 16383 pixels a side.
constexpr int MAX_SIDE = 16383;
constexpr int MAX_DURATION = (1 << 24) - 1;  // milliseconds of a frame, 4.6 hours
constexpr int BYTE_BITS = 8;
constexpr unsigned BYTE_MASK = 0xFF;
// The most of a WebP held for an output that cannot be sought back, so that
// an endless stream piped in cannot take all memory: the whole show in colour
// is under 4 MB.
constexpr std::uint64_t MAX_HELD_SIZE = std::uint64_t{64} << 20;
// A RIFF file holds less than 4 GiB.
constexpr std::uint64_t MAX_RIFF_SIZE = std::numeric_limits<std::uint32_t>::max() - 1;
// `value` as `bytes` little-endian bytes.
void put_number(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>((value >> (BYTE_BITS * i)) & BYTE_MASK));
  }
}

void put_chunk_header(std::string& out, std::string_view fourcc, std::uint64_t size) {
  out += fourcc;
  put_number(out, size, 4);
}

std::string header(int width, int height) {
  std::string out;
  put_chunk_header(out, "RIFF", 0);  // the size comes at the end
  out += "WEBP";
  put_chunk_header(out, "VP8X", VP8X_SIZE);
  put_number(out, ANIMATION_FLAG | ALPHA_FLAG, 4);
  put_number(out, static_cast<std::uint64_t>(width - 1), 3);
  put_number(out, static_cast<std::uint64_t>(height - 1), 3);
  put_chunk_header(out, "ANIM", ANIM_SIZE);
  put_number(out, 0, 4);  // background: transparent black, drawn over by the first frame
  put_number(out, 0, 2);  // loops for ever
  return out;
}

// The image of one transparent pixel, encoded once. libwebp may write to
// the pixels of a transparent image, so they are not in read-only memory.
const std::string& transparent_pixel() {
  static std::uint32_t pixel = 0;
  static const std::string image =
      lossless_image({.rect = {.left = 0, .top = 0, .width = 1, .height = 1}, .pixels = {&pixel, 1}});
  return image;
}

}  // namespace

WebpWriter::WebpWriter(std::ostream& out, std::string name, int width, int height)
    : out_(out), name_(std::move(name)), start_(out.tellp()) {
  check_picture_size(name_, "a WebP", MAX_SIDE, width, height);
  if (start_ < 0) {
    out_.clear();
  }
  start_lossless_encoder();
  put_out(header(width, height));
}

void WebpWriter::add(const PixelRect& rect, std::string_view image, int milliseconds) {
  put_waiting();
  waiting_ = image;
  waiting_rect_ = rect;
  waiting_duration_ = milliseconds;
}

void WebpWriter::finish() {
  put_waiting();
  if (size_ - CHUNK_HEADER > MAX_RIFF_SIZE) {
    throw std::runtime_error(name_ + ": the animation is too long for a WebP");
  }
  std::string size;
  put_number(size, size_ - CHUNK_HEADER, 4);
  if (start_ < 0) {
    std::string file = std::move(held_).str();
    file.replace(SIZE_AT, size.size(), size);
    start_ = 0;  // the file goes out now
    held_ = std::ostringstream();
    size_ = 0;
    put_out(file);
    return;
  }
  errno = 0;
  if (!out_.seekp(start_ + static_cast<std::streamoff>(SIZE_AT)) ||
      !out_.write(size.data(), static_cast<std::streamsize>(size.size())) || !out_.seekp(0, std::ios::end)) {
    throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), "cannot write " + name_);
  }
}

// Writes the frame waiting, now that its duration is known. One that stays
// longer than a WebP frame can is followed by frames of one transparent
// pixel, which change nothing, for the rest of its time, as the GIF does.
void WebpWriter::put_waiting() {
  if (waiting_.empty()) {
    return;
  }
  while (waiting_duration_ > MAX_DURATION) {
    put_frame(MAX_DURATION);
    waiting_duration_ -= MAX_DURATION;
    waiting_rect_ = {.left = 0, .top = 0, .width = 1, .height = 1};
    waiting_ = transparent_pixel();
  }
  put_frame(static_cast<int>(waiting_duration_));
  waiting_.clear();
}

// Writes the frame waiting, to stay `milliseconds`.
void WebpWriter::put_frame(int milliseconds) {
  std::string out;
  put_chunk_header(out, "ANMF", ANMF_HEADER + waiting_.size());
  put_number(out, static_cast<std::uint64_t>(waiting_rect_.left / 2), 3);
  put_number(out, static_cast<std::uint64_t>(waiting_rect_.top / 2), 3);
  put_number(out, static_cast<std::uint64_t>(waiting_rect_.width - 1), 3);
  put_number(out, static_cast<std::uint64_t>(waiting_rect_.height - 1), 3);
  put_number(out, static_cast<std::uint64_t>(milliseconds), 3);
  out.push_back(0);  // blended over the picture, then left in place
  out += waiting_;
  put_out(out);
}

void WebpWriter::put_out(std::string_view bytes) {
  size_ += bytes.size();
  if (start_ < 0 && size_ > MAX_HELD_SIZE) {
    throw std::runtime_error(name_ + ": a WebP written to a pipe is held until its end, and this one grew past 64 MiB;"
                                     " write it to a file");
  }
  std::ostream& out = start_ < 0 ? static_cast<std::ostream&>(held_) : out_;
  errno = 0;
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), "cannot write " + name_);
  }
}

}  // namespace textshow::play
