/*
 * Fills the plasma table from four parabolic waves, two across the rows and two across the
 * columns, and draws a loading-bar frame after each row.
 */
#include "effects/plasma/plasma_table.hpp"

#include "effects/loading_bar/loading_bar.hpp"
#include "console/parabolic_wave.hpp"

namespace textshow {

int plasma_level(int row, int column) {
  const int row_wave = parabolic_wave(4 * (row % 25) + 1);      // period 25 rows
  const int slow_row_wave = parabolic_wave(row + 1);            // half a period over the screen
  const int column_wave = parabolic_wave(3 * (column % 33) + 1);  // period 33 columns
  const int fast_column_wave = parabolic_wave(4 * (column % 25) + 1);  // period 25 columns
  const int first_term = row_wave * column_wave / 13;
  const int second_term = slow_row_wave * fast_column_wave / 13;
  // At row 1, column 1 the waves are 27, 22, 25 and 27. This gives terms 51 and 45, so the level
  // is 96 / 18 + 1 = 6.
  return (first_term + second_term) / 18 + 1;
}

void build_plasma_table(const Console& console, PlasmaTable& table) {
  for (int rows_left = FRAME_HEIGHT; rows_left != 0; --rows_left) {
    auto& levels = table[rows_left - 1];
    for (int column = FRAME_WIDTH; column >= 1; --column) {
      levels[column - 1] = plasma_level(rows_left, column);
    }
    // rows_left counts down, so the bar grows from no ink at row 50 to 98 columns at row 1.
    draw_loading_bar(console, rows_left);
  }
}

}  // namespace textshow
