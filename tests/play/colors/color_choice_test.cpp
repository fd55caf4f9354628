/*
 * Checks how a colour depth is chosen. color_mode_asked combines a ColorMode with a NO_COLOR
 * value, and choose_depth weighs that against the colours and colour pairs the terminal reports.
 * export_depth decides for a recording or a picture without the terminal, and color_mode_named
 * reads a mode's name.
 */
#include "play/colors/color_choice.hpp"

#include <gtest/gtest.h>

#include <string>

namespace textshow::play {
namespace {

TEST(ChooseDepth, FollowsTheOptionTheEnvironmentAndTheTerminal) {
  struct Case {
    const char* no_color;
    ColorMode mode;
    int colors;
    int pairs;
    ColorDepth depth;
  };
  // A count the terminal did not report. Even the ALWAYS case with it comes out monochrome.
  constexpr int NOT_GIVEN = -1;
  // Under AUTO, a non-empty NO_COLOR gives monochrome, and 256 colours need enough pairs as well:
  // 64 pairs drop to 8 colours. ALWAYS overrides NO_COLOR but never the terminal's counts.
  const Case cases[] = {
      {nullptr, ColorMode::AUTO, 256, 65536, ColorDepth::COLORS_256},
      {nullptr, ColorMode::AUTO, 8, 64, ColorDepth::COLORS_8},
      {nullptr, ColorMode::AUTO, 256, 64, ColorDepth::COLORS_8},  // too few pairs for 256
      {"1", ColorMode::AUTO, 256, 65536, ColorDepth::MONOCHROME},
      {"no", ColorMode::AUTO, 8, 64, ColorDepth::MONOCHROME},
      {"", ColorMode::AUTO, 256, 65536, ColorDepth::COLORS_256},  // set but empty: as if not set
      {nullptr, ColorMode::AUTO, NOT_GIVEN, NOT_GIVEN, ColorDepth::MONOCHROME},
      {nullptr, ColorMode::AUTO, 2, 2, ColorDepth::MONOCHROME},
      {"1", ColorMode::ALWAYS, 256, 65536, ColorDepth::COLORS_256},
      {nullptr, ColorMode::ALWAYS, 8, 64, ColorDepth::COLORS_8},
      {nullptr, ColorMode::ALWAYS, NOT_GIVEN, NOT_GIVEN, ColorDepth::MONOCHROME},
      {nullptr, ColorMode::NEVER, 256, 65536, ColorDepth::MONOCHROME},
  };
  for (const Case& c : cases) {
    // The mode prints as its number, and a null NO_COLOR prints as "unset".
    EXPECT_EQ(choose_depth(color_mode_asked(c.mode, c.no_color), c.colors, c.pairs), c.depth)
        << "mode " << static_cast<int>(c.mode) << ", NO_COLOR " << (c.no_color != nullptr ? c.no_color : "unset")
        << ", " << c.colors << " colours, " << c.pairs << " pairs";
  }
}

TEST(ExportDepth, KeepsARecordingPlainUnlessAskedAndAPictureColouredUnlessAskedNot) {
  struct Case {
    ExportKind kind;
    const char* no_color;
    ColorMode mode;
    ColorDepth depth;
  };
  constexpr ExportKind RECORDING = ExportKind::RECORDING;
  constexpr ExportKind PICTURE = ExportKind::PICTURE;
  // A recording takes 256 colours only under ALWAYS. A picture takes them unless asked NEVER or,
  // under AUTO, given a non-empty NO_COLOR.
  const Case cases[] = {
      {RECORDING, nullptr, ColorMode::ALWAYS, ColorDepth::COLORS_256},
      {RECORDING, "1", ColorMode::ALWAYS, ColorDepth::COLORS_256},
      {RECORDING, nullptr, ColorMode::AUTO, ColorDepth::MONOCHROME},
      {RECORDING, nullptr, ColorMode::NEVER, ColorDepth::MONOCHROME},
      {PICTURE, nullptr, ColorMode::AUTO, ColorDepth::COLORS_256},
      {PICTURE, "", ColorMode::AUTO, ColorDepth::COLORS_256},
      {PICTURE, "1", ColorMode::AUTO, ColorDepth::MONOCHROME},
      {PICTURE, "1", ColorMode::ALWAYS, ColorDepth::COLORS_256},
      {PICTURE, nullptr, ColorMode::NEVER, ColorDepth::MONOCHROME},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(export_depth(c.kind, color_mode_asked(c.mode, c.no_color)), c.depth)
        << (c.kind == RECORDING ? "recording" : "picture") << ", mode " << static_cast<int>(c.mode)
        << ", NO_COLOR " << (c.no_color != nullptr ? c.no_color : "unset");
  }
}

TEST(ColorModeNamed, KnowsTheThreeNames) {
  EXPECT_EQ(color_mode_named("auto"), ColorMode::AUTO);
  EXPECT_EQ(color_mode_named("always"), ColorMode::ALWAYS);
  EXPECT_EQ(color_mode_named("never"), ColorMode::NEVER);
  // Any other name, the empty one included, gives no mode.
  EXPECT_EQ(color_mode_named("yes"), std::nullopt);
  EXPECT_EQ(color_mode_named(""), std::nullopt);
}

}  // namespace
}  // namespace textshow::play
