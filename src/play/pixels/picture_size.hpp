#pragma once

#include <string>
#include <string_view>

namespace textshow::play {

// Refuses a `width` × `height` picture that `format` ("a GIF") cannot hold,
// more than `most` pixels a side, before anything is drawn: throws
// std::runtime_error naming the output `name` and giving the size.
void check_picture_size(const std::string& name, std::string_view format, int most, int width, int height);

}  // namespace textshow::play
