#include "play/png/png_writer.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "play/signals/stop_signals.hpp"

namespace textshow::play {

namespace {

constexpr int BIT_DEPTH = 8;
constexpr int CHANNELS = 3;

struct Destination {
  std::ostream* out = nullptr;
  const char* message = nullptr;  // why libpng stopped, when it did
  int write_error = 0;            // the errno of a write that failed
  bool stopped = false;           // a stop signal cut it short
};

void write_bytes(png_structp png, png_bytep bytes, png_size_t size) {
  auto* destination = static_cast<Destination*>(png_get_io_ptr(png));
  errno = 0;
  if (!destination->out->write(reinterpret_cast<const char*>(bytes),  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
                               static_cast<std::streamsize>(size))) {
    destination->write_error = errno != 0 ? errno : EIO;
    png_error(png, "cannot write");
  }
}

void flush_bytes(png_structp /*png*/) {}

// Compressing a large picture takes seconds: a stop cuts it short after a row.
void row_written(png_structp png, png_uint_32 /*row*/, int /*pass*/) {
  if (StopSignals::stop_arrived()) {
    static_cast<Destination*>(png_get_io_ptr(png))->stopped = true;
    png_error(png, "stopped");
  }
}

// libpng reports an error by jumping back to where png_jmpbuf was set.
void keep_error(png_structp png, png_const_charp message) {
  auto* destination = static_cast<Destination*>(png_get_error_ptr(png));
  destination->message = message;
  png_longjmp(png, 1);
}

void ignore_warning(png_structp /*png*/, png_const_charp /*message*/) {}

// The PNG of the rows, or false with destination.message set. Holds no
// object with a destructor, since libpng leaves it by longjmp.
bool write_rows(png_structp png, png_infop info, Destination& destination, int width, int height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) {  // NOLINT(cert-err52-cpp): libpng's one way to report an error
    return false;
  }
  png_set_write_fn(png, &destination, write_bytes, flush_bytes);
  png_set_write_status_fn(png, row_written);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), BIT_DEPTH,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

void write_png(std::ostream& out, const std::string& name, int width, int height,
               std::span<const std::uint8_t> rgb) {
  Destination destination{.out = &out};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &destination, keep_error, ignore_warning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot write " + name + ": libpng cannot start");
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  const std::size_t row_bytes = static_cast<std::size_t>(width) * CHANNELS;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // libpng only reads the rows it writes.
    rows[y] = const_cast<png_bytep>(&rgb[y * row_bytes]);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  }
  const bool written = write_rows(png, info, destination, width, height, rows.data());
  png_destroy_write_struct(&png, &info);
  if (destination.stopped) {
    throw StopArrived();
  }
  if (destination.write_error != 0) {
    throw std::system_error(destination.write_error, std::generic_category(), "cannot write " + name);
  }
  if (!written) {
    throw std::runtime_error("cannot write " + name + ": " + destination.message);
  }
}

}  // namespace textshow::play
