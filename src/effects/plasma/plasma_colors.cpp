#include "effects/plasma/plasma_colors.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "effects/plasma/plasma_effect.hpp"

namespace textshow {

namespace {

// The plasma's characters, from the blank level to the peak, as a gradient.
constexpr std::array<Hue, 7> PLASMA_GRADIENT = {{{4, 17}, {4, 56}, {5, 92}, {1, 162}, {1, 203}, {3, 214}, {7, 227}}};

// Each of the plasma's characters once, in the order its palette rises
// through them from the blank level: one for every step of the gradient.
struct PlasmaRamp {
  std::array<char, PLASMA_LEVELS> characters{};
  std::size_t size = 0;
};
consteval PlasmaRamp plasma_ramp() {
  PlasmaRamp ramp;
  for (const char c : PLASMA_PALETTE) {
    const std::string_view met(ramp.characters.data(), ramp.size);
    if (met.find(c) == std::string_view::npos) {
      ramp.characters[ramp.size++] = c;
    }
  }
  return ramp;
}
constexpr PlasmaRamp PLASMA_RAMP = plasma_ramp();
static_assert(PLASMA_RAMP.size == PLASMA_GRADIENT.size(), "one hue for each of the plasma's characters");

// The hue of every character of seven bits.
using HueByCharacter = std::array<Hue, 128>;
consteval HueByCharacter hue_by_character() {
  HueByCharacter hues{};
  hues.fill(PLAIN_HUE);
  for (std::size_t level = 0; level < PLASMA_RAMP.size; ++level) {
    hues[static_cast<unsigned char>(PLASMA_RAMP.characters[level])] = PLASMA_GRADIENT[level];
  }
  return hues;
}
constexpr HueByCharacter HUE_BY_CHARACTER = hue_by_character();

}  // namespace

void color_plasma_row(std::string_view text, int /*row*/, RowHues hues) {
  for (int c = 0; c < FRAME_WIDTH; ++c) {
    const auto character = static_cast<unsigned char>(text[static_cast<std::size_t>(c)]);
    hues[static_cast<std::size_t>(c)] = HUE_BY_CHARACTER[character & 127U];
  }
}

}  // namespace textshow
