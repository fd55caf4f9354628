/*
 * Rejects a picture too large for its format before any drawing starts, with a message that names
 * the output and suggests a smaller font.
 */
#include "play/pixels/picture_size.hpp"

#include <stdexcept>

namespace textshow::play {

void check_picture_size(const std::string& name, std::string_view format, int most, int width, int height) {
  // A side of exactly `most` pixels still passes.
  if (width > most || height > most) {
    throw std::runtime_error("cannot write " + name + ": its picture would be " + std::to_string(width) + " x " +
                             std::to_string(height) + " px, and " + std::string(format) + " holds at most " +
                             std::to_string(most) + " px a side; choose a smaller --font-size or font");
  }
}

}  // namespace textshow::play
