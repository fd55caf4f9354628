#include "play/terminal/block_characters.hpp"

#include <array>

namespace textshow::play {

namespace {

constexpr int QUADRANT_ROWS = 2;
constexpr int SEXTANT_ROWS = 3;

constexpr char32_t BLANK = U' ';
constexpr char32_t FULL_BLOCK = U'\u2588';
constexpr char32_t LEFT_HALF_BLOCK = U'\u258C';
constexpr char32_t RIGHT_HALF_BLOCK = U'\u2590';

// The quadrants by their pattern: upper left, upper right, lower left and
// lower right are bits 0 to 3.
constexpr std::array<char32_t, 16> QUADRANTS = {
    BLANK,     U'\u2598', U'\u259D',      U'\u2580', U'\u2596', LEFT_HALF_BLOCK,  U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', RIGHT_HALF_BLOCK, U'\u259C', U'\u2584', U'\u2599',        U'\u259F', FULL_BLOCK,
};

// The sextants follow their patterns in order from U+1FB00, leaving out
// those that older blocks already hold: the left and the right column.
constexpr char32_t FIRST_SEXTANT = U'\U0001FB00';
constexpr DotPattern LEFT_COLUMN = 0b010101;
constexpr DotPattern RIGHT_COLUMN = 0b101010;
constexpr DotPattern ALL_SIX = 0b111111;

char32_t sextant(DotPattern pattern) {
  switch (pattern) {
    case 0:
      return BLANK;
    case LEFT_COLUMN:
      return LEFT_HALF_BLOCK;
    case RIGHT_COLUMN:
      return RIGHT_HALF_BLOCK;
    case ALL_SIX:
      return FULL_BLOCK;
    default: {
      const DotPattern skipped = (pattern > LEFT_COLUMN ? 1 : 0) + (pattern > RIGHT_COLUMN ? 1 : 0);
      return FIRST_SEXTANT + pattern - 1 - skipped;
    }
  }
}

}  // namespace

int dot_rows(CellKind kind) { return kind == CellKind::SEXTANT ? SEXTANT_ROWS : QUADRANT_ROWS; }

char32_t block_character(CellKind kind, DotPattern pattern) {
  if (kind == CellKind::SEXTANT) {
    return sextant(pattern & ALL_SIX);
  }
  return QUADRANTS[pattern % QUADRANTS.size()];
}

}  // namespace textshow::play
