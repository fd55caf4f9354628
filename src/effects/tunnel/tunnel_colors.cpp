#include "effects/tunnel/tunnel_colors.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "effects/tunnel/tunnel_table.hpp"

namespace textshow {

namespace {

// A ring ends before the tunnel's radius given.
struct Ring {
  int end_radius;
  Hue hue;
};
constexpr Ring TUNNEL_RINGS[] = {
    {2, {4, 19}},   {3, {4, 20}},   {4, {4, 21}},   {5, {4, 26}},   {6, {4, 27}},
    {8, {5, 33}},   {10, {5, 39}},  {13, {5, 45}},  {16, {6, 51}},  {20, {6, 87}},
    {25, {6, 123}}, {31, {7, 159}}, {39, {7, 195}}, {FRAME_WIDTH, {7, 231}},
};

// The ring of a cell, by the tunnel's radius at its screen position (counted from 1).
Hue tunnel_ring(int r, int c) {
  const int radius = tunnel_radius(c + 1, r + 1);
  const Ring* ring = std::find_if(std::begin(TUNNEL_RINGS), std::end(TUNNEL_RINGS),
                                  [radius](const Ring& ring) { return radius < ring.end_radius; });
  return ring->hue;
}

}  // namespace

void color_tunnel_row(std::string_view /*text*/, int row, RowHues hues) {
  for (int c = 0; c < FRAME_WIDTH; ++c) {
    hues[static_cast<std::size_t>(c)] = tunnel_ring(row, c);
  }
}

}  // namespace textshow
