/*
 * Maps xterm colour numbers to RGB: a table of all 256 is built at compile time from computed_rgb,
 * and xterm_rgb only indexes it, so a lookup costs no arithmetic.
 */
#include "play/colors/xterm_colors.hpp"

#include <array>

namespace textshow::play {

namespace {

constexpr std::array<Rgb, 16> SYSTEM_COLORS = {{
    {0, 0, 0},       {205, 0, 0},     {0, 205, 0},     {205, 205, 0},
    {0, 0, 238},     {205, 0, 205},   {0, 205, 205},   {229, 229, 229},
    {127, 127, 127}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {92, 92, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

constexpr int CUBE_START = 16;
constexpr int CUBE_SIDE = 6;
// The cube takes numbers 16 to 231, so the greys start at 232 and run to 255.
constexpr int GREYS_START = CUBE_START + (CUBE_SIDE * CUBE_SIDE * CUBE_SIDE);
constexpr std::array<std::uint8_t, CUBE_SIDE> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};
constexpr int FIRST_GREY = 8;
constexpr int GREY_STEP = 10;

constexpr std::uint8_t cube_level(int step) { return CUBE_LEVELS[static_cast<std::size_t>(step)]; }

// For 196, cube = 180, giving levels 180 / 36 = 5, 180 / 6 % 6 = 0 and 180 % 6 = 0, which is (255,
// 0, 0).
constexpr Rgb computed_rgb(int number) {
  if (number < CUBE_START) {
    return SYSTEM_COLORS[static_cast<std::size_t>(number)];
  }
  if (number < GREYS_START) {
    const int cube = number - CUBE_START;
    return {cube_level(cube / (CUBE_SIDE * CUBE_SIDE)), cube_level(cube / CUBE_SIDE % CUBE_SIDE),
            cube_level(cube % CUBE_SIDE)};
  }
  // For 255, this is 8 + 10 × 23 = 238, so every grey fits in a byte.
  const auto grey = static_cast<std::uint8_t>(FIRST_GREY + (GREY_STEP * (number - GREYS_START)));
  return {grey, grey, grey};
}

// Worked out once: drawing in block characters asks for colours by the
// hundred for each cell.
constexpr int COLORS = 256;
constexpr std::array<Rgb, COLORS> XTERM_RGB = [] {
  std::array<Rgb, COLORS> table{};
  for (int number = 0; number < COLORS; ++number) {
    table[static_cast<std::size_t>(number)] = computed_rgb(number);
  }
  return table;
}();

}  // namespace

Rgb xterm_rgb(std::uint8_t number) { return XTERM_RGB[number]; }

}  // namespace textshow::play
