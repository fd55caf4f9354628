#include "play/webp/encoded_changes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "effects/tunnel/tunnel_colors.hpp"

namespace textshow::play {
namespace {

ColoredFrame picture(char name) {
  Frame frame;
  frame.set_row(0, std::string(1, name));
  return ColoredFrame(frame, color_tunnel_row, ColorDepth::COLORS_256);
}

// Shows the pictures named by `names` in turn, and checks that each change
// handed out is the one from the picture before to this one; returns how
// many were encoded.
int encodes_showing(std::string_view names, EncodedChanges& changes) {
  int encodes = 0;
  std::string before = "nothing";
  for (const char name : names) {
    std::string change = before + ">" + name;
    const std::string& handed = changes.change_to(picture(name), [&] {
      ++encodes;
      return change;
    });
    EXPECT_EQ(handed, change) << "showing " << names;
    before = std::string(1, name);
  }
  return encodes;
}

// A change comes out as it was encoded, whoever asks for it again; the
// first frame's, and any from a picture forgotten, is encoded each time.
// Past its bounds it forgets everything and still hands out only the change
// asked for.
TEST(EncodedChanges, EncodesEachChangeOfPictureOnceWithinItsBounds) {
  struct Case {
    const char* what;
    std::string_view names;
    std::size_t max_pictures;
    std::size_t max_bytes;
    int encodes;
  };
  const Case cases[] = {
      {"changes that come again", "ABABABA", 8, 1000, 3},
      {"a picture that comes back after others", "ABCDBCDB", 8, 1000, 5},
      // C finds the two pictures remembered full: all are forgotten, and the
      // changes from C to A and from A to B are new again.
      {"past the pictures remembered", "ABABCAB", 2, 1000, 6},
      // Each change is 3 bytes ("A>B"): the second would pass 5.
      {"past the bytes kept", "ABABA", 8, 5, 5},
  };
  for (const Case& c : cases) {
    EncodedChanges changes(c.max_pictures, c.max_bytes);
    EXPECT_EQ(encodes_showing(c.names, changes), c.encodes) << c.what;
  }
}

// The colours of a picture are part of it: the same characters in other
// colours are another picture.
TEST(EncodedChanges, TellsPicturesApartByTheirColours) {
  EncodedChanges changes;
  Frame frame;
  frame.set_row(0, "#");
  const ColoredFrame tunnel(frame, color_tunnel_row, ColorDepth::COLORS_256);
  const ColoredFrame plain(frame, color_tunnel_row, ColorDepth::MONOCHROME);
  int encodes = 0;
  const auto encode = [&encodes] { return std::to_string(++encodes); };
  changes.change_to(tunnel, encode);
  changes.change_to(plain, encode);
  EXPECT_EQ(changes.change_to(tunnel, encode), "3");
  EXPECT_EQ(changes.change_to(plain, encode), "2");
}

}  // namespace
}  // namespace textshow::play
