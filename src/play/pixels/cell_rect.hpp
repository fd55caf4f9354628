#pragma once

namespace textshow::play {

// A rectangle of cells, of a frame or of a terminal, its ends excluded.
struct CellRect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  bool empty() const { return bottom <= top || right <= left; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

}  // namespace textshow::play
