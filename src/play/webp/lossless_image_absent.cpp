#include <stdexcept>
#include <string>

#include "play/webp/lossless_image.hpp"

// Built in place of lossless_image.cpp where libwebp's development files are
// missing, so that the player still builds on such a machine: everything but
// --webp works, and --webp says what it lacks.

namespace textshow::play {

namespace {

constexpr const char* ABSENT = "--webp needs libwebp, which this textshow-play was built without";

}  // namespace

void start_lossless_encoder() { throw std::runtime_error(ABSENT); }

std::string lossless_image(const WebpFrame& /*frame*/) { throw std::runtime_error(ABSENT); }

}  // namespace textshow::play
