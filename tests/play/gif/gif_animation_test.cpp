/*
 * Tests GifAnimation, which draws text frames as GIF images through a GlyphAtlas, and GifWriter.
 * animate() sizes a GifWriter from the atlas, adds each picture with the same DELAY, finishes the
 * writer and decodes the bytes back. picture_after gives the whole picture seen after an image,
 * which tests compare with reference_picture, drawn cell by cell straight from the atlas. The
 * cases check the size taken from the font cell, ink in each cell's xterm colour, images kept to
 * the rectangle that changed with transparency only where it pays, byte-for-byte repeatable
 * output, and a refusal of sizes a GIF cannot state.
 */
#include "play/gif/gif_animation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "play/gif/gif_reading.hpp"
#include "play/glyphs/font_file.hpp"

namespace textshow::play {
namespace {

using testing::DecodedGif;
using testing::decode_gif;
using testing::default_atlas;
using testing::GifOutput;
using testing::picture_after;

// One delay for every frame, so each image's delay can be checked against a single value.
constexpr int DELAY = 4;
constexpr int STRIPE_ROWS = 4;
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb LIGHT_GREY{229, 229, 229};

struct Picture {
  Frame frame;
  std::vector<std::uint8_t> colors;  // empty: monochrome, light grey
};

// Colours are copied from the front into FrameColors, one xterm index per cell in row-major order;
// an empty list gives a monochrome frame with no colour table.
ColoredFrame colored_frame(const Picture& picture) {
  if (picture.colors.empty()) {
    return {picture.frame, nullptr, ColorDepth::MONOCHROME};
  }
  FrameColors colors{};
  std::copy(picture.colors.begin(), picture.colors.end(), colors.begin());
  return {picture.frame, colors, ColorDepth::COLORS_256};
}

DecodedGif animate(const std::vector<Picture>& frames, const GlyphAtlas& atlas = default_atlas()) {
  GifOutput out;
  // finish() must follow the last add() so the stream is complete before decoding.
  GifWriter writer(out.stream(), "memory", GifAnimation::width(atlas), GifAnimation::height(atlas));
  GifAnimation animation(atlas, writer);
  for (const Picture& colored : frames) {
    animation.add(colored_frame(colored), DELAY);
  }
  writer.finish();
  return decode_gif(out.bytes());
}

// Works on a copy: each (row, column, character) replaces one cell of its row.
Frame with_characters(Frame frame, std::initializer_list<std::tuple<int, int, char>> cells) {
  for (const auto& [r, c, character] : cells) {
    std::string row(frame.row(r));
    row[static_cast<std::size_t>(c)] = character;
    frame.set_row(r, row);
  }
  return frame;
}

// Row-major index, so cell_index(FRAME_HEIGHT, 0) is the count of cells, used below as the size of
// a colour list.
std::size_t cell_index(int r, int c) {
  return (static_cast<std::size_t>(r) * FRAME_WIDTH) + static_cast<std::size_t>(c);
}

// The pixels of cell (r, c) in a picture of `gif`.
std::vector<Rgb> cell_pixels(const DecodedGif& gif, const std::vector<Rgb>& picture, int r, int c) {
  // The picture is FRAME_WIDTH cells wide and FRAME_HEIGHT high, so dividing gives one cell's size
  // in pixels.
  const int cell_width = gif.width / FRAME_WIDTH;
  const int cell_height = gif.height / FRAME_HEIGHT;
  std::vector<Rgb> pixels;
  for (int y = r * cell_height; y < (r + 1) * cell_height; ++y) {
    for (int x = c * cell_width; x < (c + 1) * cell_width; ++x) {
      pixels.push_back(picture[(static_cast<std::size_t>(y) * static_cast<std::size_t>(gif.width)) +
                               static_cast<std::size_t>(x)]);
    }
  }
  return pixels;
}

bool all_black(const std::vector<Rgb>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [](Rgb pixel) { return pixel == BLACK; });
}

// Ink of `full` over black at one of the ink levels.
bool is_ink_of(Rgb pixel, Rgb full) {
  for (int level = 0; level < INK_LEVELS; ++level) {
    // A level scales each channel by level / (INK_LEVELS - 1), truncated: level 0 is black and the
    // top level the full colour, as in reference_picture.
    const auto blend = [level](std::uint8_t channel) {
      return static_cast<std::uint8_t>(channel * level / (INK_LEVELS - 1));
    };
    if (pixel == Rgb{blend(full.red), blend(full.green), blend(full.blue)}) {
      return true;
    }
  }
  return false;
}

TEST(GifAnimation, TakesItsSizeFromTheFontsCell) {
  // The default size and two others, so the cell size must follow the font size rather than be
  // fixed.
  for (const int size : {DEFAULT_FONT_SIZE, 16, 30}) {
    const GlyphAtlas atlas(default_font_file(), size);
    const DecodedGif gif = animate({{Frame(), {}}}, atlas);
    EXPECT_EQ(gif.width, FRAME_WIDTH * atlas.cell_width()) << "size " << size;
    EXPECT_EQ(gif.height, FRAME_HEIGHT * atlas.cell_height()) << "size " << size;
    // A monospace cell is about 0.6 em wide and 1.2 em high.
    EXPECT_GE(atlas.cell_width(), size / 2) << "size " << size;
    EXPECT_LE(atlas.cell_width(), size) << "size " << size;
    EXPECT_GE(atlas.cell_height(), size) << "size " << size;
    EXPECT_LE(atlas.cell_height(), size * 2) << "size " << size;
  }
}

TEST(GifAnimation, ShowsInkWhereACellHoldsACharacterAndNoneWhereItIsBlank) {
  // One character sits in the last cell so that the last row and column must be drawn too.
  const DecodedGif gif = animate({{with_characters(Frame(), {{10, 20, '#'}, {49, 99, '.'}}), {}}});
  ASSERT_EQ(gif.images.size(), 1U);
  EXPECT_TRUE(gif.loops);
  const std::vector<Rgb> picture = picture_after(gif, 0);
  const std::vector<Rgb> hash = cell_pixels(gif, picture, 10, 20);
  // At least one pixel at full ink, and every pixel at some ink level of light grey.
  EXPECT_NE(std::find(hash.begin(), hash.end(), LIGHT_GREY), hash.end()) << "a '#' has full ink in light grey";
  EXPECT_TRUE(std::all_of(hash.begin(), hash.end(), [](Rgb pixel) { return is_ink_of(pixel, LIGHT_GREY); }));
  EXPECT_FALSE(all_black(cell_pixels(gif, picture, 49, 99))) << "the last cell is drawn too";
  // The four neighbours of the '#' and the far corner stay black: a glyph stays inside its own
  // cell.
  for (const auto& [r, c] : {std::pair{10, 19}, {10, 21}, {9, 20}, {11, 20}, {0, 0}}) {
    EXPECT_TRUE(all_black(cell_pixels(gif, picture, r, c))) << "blank cell " << r << ", " << c;
  }
}

TEST(GifAnimation, DrawsEachCellInItsXtermColour) {
  const Frame frame = with_characters(Frame(), {{3, 4, '#'}, {3, 6, '#'}, {3, 8, ' '}, {3, 10, 'A'}});
  // Every cell starts at colour 7; the cases then set the cells tested.
  std::vector<std::uint8_t> colors(cell_index(FRAME_HEIGHT, 0), 7);
  struct ColoredCell {
    int c = 0;
    std::uint8_t color = 0;
    Rgb rgb;
  };
  const ColoredCell cases[] = {{4, 196, {255, 0, 0}}, {6, 21, {0, 0, 255}}, {10, 244, {128, 128, 128}}};
  for (const auto& cell : cases) {
    colors[cell_index(3, cell.c)] = cell.color;
  }
  colors[cell_index(3, 8)] = 46;  // a blank shows none of its colour

  const DecodedGif gif = animate({{frame, colors}});
  const std::vector<Rgb> picture = picture_after(gif, 0);
  for (const auto& cell : cases) {
    const std::vector<Rgb> pixels = cell_pixels(gif, picture, 3, cell.c);
    EXPECT_NE(std::find(pixels.begin(), pixels.end(), cell.rgb), pixels.end()) << "colour " << int{cell.color};
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [&](Rgb pixel) { return is_ink_of(pixel, cell.rgb); }))
        << "colour " << int{cell.color};
  }
  EXPECT_TRUE(all_black(cell_pixels(gif, picture, 3, 8)));
  // The other cells hold colour 7 but are blank, so the table may hold only shades of the three
  // colours shown.
  for (const Rgb color : gif.images[0].colors) {
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const auto& cell) { return is_ink_of(color, cell.rgb); }))
        << "a colour in the table that no cell has: " << int{color.red} << "," << int{color.green} << ","
        << int{color.blue};
  }
}

// The picture of `colored` drawn straight from the atlas: each pixel the ink
// of its cell's colour at its level, over black.
std::vector<Rgb> reference_picture(const Picture& colored, const GlyphAtlas& atlas = default_atlas()) {
  const int width = GifAnimation::width(atlas);
  std::vector<Rgb> picture(static_cast<std::size_t>(width) * static_cast<std::size_t>(GifAnimation::height(atlas)));
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      const Rgb full = xterm_rgb(colored.colors.empty() ? 7 : colored.colors[cell_index(r, c)]);
      // A glyph is cell_height by cell_width levels in row-major order, walked by the ink
      // iterator.
      const std::span<const std::uint8_t> glyph = atlas.glyph(colored.frame.row(r)[static_cast<std::size_t>(c)]);
      auto ink = glyph.begin();
      for (int y = 0; y < atlas.cell_height(); ++y) {
        for (int x = 0; x < atlas.cell_width(); ++x, ++ink) {
          const int level = *ink;
          const auto blend = [level](std::uint8_t channel) {
            return static_cast<std::uint8_t>(channel * level / (INK_LEVELS - 1));
          };
          // The pixel's row is the cell's top row plus y, and its column the cell's left column
          // plus x.
          const std::size_t at = (static_cast<std::size_t>((r * atlas.cell_height()) + y) * static_cast<std::size_t>(width)) +
                                 static_cast<std::size_t>((c * atlas.cell_width()) + x);
          picture[at] = {blend(full.red), blend(full.green), blend(full.blue)};
        }
      }
    }
  }
  return picture;
}

// The smallest rectangle that holds every pixel that differs between `a` and `b`.
GifRect differing_pixels(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int width) {
  // left starts at width and top at -1, the mark for no difference yet. Scanning in row order, the
  // first differing row is top and the last gives bottom. For example, in width 10, differences at
  // (x 3, y 2) and (x 1, y 5) give left 1, right 4, top 2 and bottom 6, so the rect {1, 2, 3, 4}.
  int left = width;
  int top = -1;
  int right = 0;
  int bottom = 0;
  for (std::size_t at = 0; at < a.size(); ++at) {
    if (a[at] != b[at]) {
      const int x = static_cast<int>(at % static_cast<std::size_t>(width));
      const int y = static_cast<int>(at / static_cast<std::size_t>(width));
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = top < 0 ? y : top;
      bottom = y + 1;
    }
  }
  // No differing pixel gives an empty GifRect.
  return top < 0 ? GifRect{} : GifRect{left, top, right - left, bottom - top};
}

// Frames that change in every way an image can: a few glyphs in a wide box,
// a whole new picture, only a colour, nothing, blanks of another colour,
// colours enough for a table of their own, and back.
std::vector<Picture> changing_frames() {
  Frame full;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    // Rows alternate between '#' and '"', so every cell holds ink.
    full.set_row(r, std::string(FRAME_WIDTH, r % 2 == 0 ? '#' : '"'));
  }
  const Frame sparse = with_characters(Frame(), {{20, 40, '#'}, {21, 41, '\''}});
  const Frame changed = with_characters(sparse, {{5, 7, 'X'}, {8, 30, ','}});
  const std::vector<std::uint8_t> plain(cell_index(FRAME_HEIGHT, 0), 7);
  std::vector<std::uint8_t> recolored = plain;
  recolored[cell_index(30, 60)] = 196;
  std::vector<std::uint8_t> blanks_recolored = recolored;
  blanks_recolored[cell_index(0, 0)] = 21;  // a blank: no pixel changes
  std::vector<std::uint8_t> rainbow(cell_index(FRAME_HEIGHT, 0));
  for (std::size_t cell = 0; cell < rainbow.size(); ++cell) {
    rainbow[cell] = static_cast<std::uint8_t>(16 + ((cell * 7) % 60));  // 181 colours with black
  }
  // In turn: two glyphs, two more far apart, no change, every cell, one cell recoloured, back to
  // sparse with a blank recoloured, a colour per cell, and back.
  return {{sparse, plain}, {changed, plain}, {changed, plain},           {full, plain},
          {full, recolored}, {sparse, blanks_recolored}, {full, rainbow}, {changed, plain}};
}

TEST(GifAnimation, StoresOnlyThePixelsThatChangedYetShowsEveryFrameWhole) {
  const std::vector<Picture> frames = changing_frames();
  const DecodedGif gif = animate(frames);
  ASSERT_EQ(gif.images.size(), frames.size());
  std::vector<Rgb> before(static_cast<std::size_t>(gif.width) * static_cast<std::size_t>(gif.height));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::vector<Rgb> expected = reference_picture(frames[i]);
    EXPECT_TRUE(picture_after(gif, static_cast<int>(i)) == expected)
        << "image " << i << " over those before it does not show frame " << i;
    // The first image must cover the whole picture; each later one must cover exactly the
    // rectangle that changed from the picture before.
    const GifRect changed = i == 0 ? GifRect{0, 0, gif.width, gif.height} : differing_pixels(before, expected, gif.width);
    const GifRect& rect = gif.images[i].rect;
    // Nothing changed: the image is still stored, as 1 by 1 at the empty rectangle's left and top.
    const bool still = changed.width == 0;
    EXPECT_EQ(rect.left, changed.left) << "image " << i;
    EXPECT_EQ(rect.top, changed.top) << "image " << i;
    EXPECT_EQ(rect.width, still ? 1 : changed.width) << "image " << i;
    EXPECT_EQ(rect.height, still ? 1 : changed.height) << "image " << i;
    EXPECT_EQ(gif.images[i].delay, DELAY) << "image " << i;
    before = expected;
  }
  // transparent is the transparent table index, or -1 when the image has none.
  EXPECT_GE(gif.images[1].transparent, 0) << "two glyphs in a wide box: the rest is left as it was";
  EXPECT_EQ(gif.images[3].transparent, -1) << "every pixel new: nothing is left";
}

// How many pixels in 100 show the same in both pictures.
int same_percent(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
  std::size_t same = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    same += static_cast<std::size_t>(a[i] == b[i]);
  }
  // Integer division truncates, so 87.9 in 100 counts as 87.
  return static_cast<int>(same * 100 / a.size());
}

// Where from 80 to 90 pixels in 100 stay as they were, their being
// transparent pays unless the transparent entry makes the codes wider.
TEST(GifAnimation, LeavesPixelsTransparentInBetweenOnlyWhereTheCodesStayAsNarrow) {
  Frame full;
  Frame striped;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    full.set_row(r, std::string(FRAME_WIDTH, '#'));
    // Every STRIPE_ROWS-th row turns blank, so only its ink pixels change and most of the picture
    // stays as it was.
    striped.set_row(r, std::string(FRAME_WIDTH, r % STRIPE_ROWS == 0 ? ' ' : '#'));
  }
  std::vector<std::uint8_t> four_colors(cell_index(FRAME_HEIGHT, 0));
  for (std::size_t cell = 0; cell < four_colors.size(); ++cell) {
    // Four xterm indexes, 196 to 199, repeating cell by cell.
    four_colors[cell] = static_cast<std::uint8_t>(196 + (cell % 4));
  }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> colors;
    bool transparent;
  };
  const std::vector<Case> cases = {
      {"light grey on black fills two bits; the transparent entry needs a third", {}, false},
      {"four colours at three levels on black need four bits either way", four_colors, true},
  };
  for (const Case& c : cases) {
    const DecodedGif gif = animate({{full, c.colors}, {striped, c.colors}});
    ASSERT_EQ(gif.images.size(), 2U);
    // The range is asserted first so that each case really falls between 80 and 90 in 100.
    const int kept = same_percent(picture_after(gif, 0), picture_after(gif, 1));
    ASSERT_GE(kept, 80) << c.name;
    ASSERT_LT(kept, 90) << c.name;
    EXPECT_EQ(gif.images[1].transparent >= 0, c.transparent) << c.name << ", " << kept << " in 100 kept";
  }
}

// The same frames twice must give the same bytes, so the output depends on nothing but its input.
TEST(GifAnimation, ComesOutTheSameEachTime) {
  GifOutput first;
  GifOutput second;
  for (GifOutput* out : {&first, &second}) {
    GifWriter writer(out->stream(), "memory", GifAnimation::width(default_atlas()), GifAnimation::height(default_atlas()));
    GifAnimation animation(default_atlas(), writer);
    for (const Picture& colored : changing_frames()) {
      animation.add(colored_frame(colored), DELAY);
    }
    writer.finish();
  }
  EXPECT_EQ(first.bytes(), second.bytes());
}

// A GIF gives its sizes in 16 bits: a picture larger is refused before a byte
// is written, not written with its size cut to the rest.
TEST(GifWriter, RefusesAPictureLargerThanAGifHolds) {
  // 72000 is more than 16 bits hold; the constructor must throw before anything is written.
  std::ostringstream out;
  try {
    GifWriter writer(out, "wide.gif", 72000, 100);
    ADD_FAILURE() << "a GIF 72000 px wide";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("72000 x 100 px, and a GIF holds at most 65535 px a side"),
              std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(out.str().empty());
  // 65535 on each side is the largest a GIF holds and must be accepted.
  const GifWriter widest(out, "widest.gif", 65535, 65535);
}

}  // namespace
}  // namespace textshow::play
