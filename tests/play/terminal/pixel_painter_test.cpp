/*
 * Tests PixelPainter, which turns coloured character frames into terminal images by sixel or by
 * kitty graphics, either editing an image already sent or resending it whole. Each paint appends
 * to a stream. The tests parse that stream with read_sixels and read_kitty, and Screen replays it
 * onto a pixel grid the size of the terminal. This lets streams be compared by what they leave on
 * screen rather than by their bytes. Frames come from the show's own stages through stage_frames,
 * and a painter paints nothing until it is fitted to a PixelArea.
 */
#include "play/terminal/pixel_painter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "play/glyphs/font_file.hpp"
#include "play/timeline/stage_plan.hpp"
#include "support/frames.hpp"
#include "play/terminal/pixel_reading.hpp"

namespace textshow::play {
namespace {

using testing::KittyCommand;
using testing::read_kitty;
using testing::read_sixels;
using testing::ReadPicture;
using testing::SixelRead;
using testing::the_show;

// Most tests fit to this 80 by 24 terminal of 7 by 15 pixel cells, with one line kept free.
constexpr PixelArea TERMINAL{.lines = 24, .columns = 80, .cell_width = 7, .cell_height = 15};

// The frames of the show's stage `name`, in colour.
std::vector<ColoredFrame> stage_frames(const std::string& name, int most) {
  const StagePlan plan = StagePlan::of_show();
  for (int s = 0; s < plan.count(); ++s) {
    const PlannedStage& stage = plan.stage(s);
    if (stage.name == name) {
      std::vector<ColoredFrame> frames;
      // Takes at most `most` frames from the start of the named stage, fewer if the stage is
      // shorter. Each frame is coloured with the stage's colours at 256-colour depth.
      for (int f = stage.first_frame; f < stage.first_frame + std::min(most, stage.frames); ++f) {
        frames.emplace_back(the_show()[static_cast<std::size_t>(f)], stage.colors, ColorDepth::COLORS_256);
      }
      return frames;
    }
  }
  // An unknown name fails the calling test without stopping it, and gives an empty list.
  ADD_FAILURE() << "no stage " << name;
  return {};
}

// Builds a painter with the default font and fits it with one line kept free, the setup most tests
// share.
PixelPainter fitted(PixelProtocol protocol, const PixelArea& area = TERMINAL) {
  PixelPainter painter(protocol, default_font_file());
  painter.fit(area, 1);
  return painter;
}

// Paints one frame into a fresh string, so the result holds only that paint's output.
std::string painted(PixelPainter& painter, const ColoredFrame& frame) {
  std::string out;
  painter.paint(frame, out);
  return out;
}

// The terminal's pixels, as the images sent leave them.
class Screen {
 public:
  // The grid covers every cell of the terminal, lines kept free included, and starts with every
  // pixel at Rgb{}.
  explicit Screen(const PixelArea& area)
      : area_(area),
        picture_{.width = area.columns * area.cell_width,
                 .height = area.lines * area.cell_height,
                 .pixels = std::vector<Rgb>(static_cast<std::size_t>(area.columns * area.cell_width * area.lines *
                                                                     area.cell_height)),
                 .set = {}} {}

  // Each sixel image lands at its cursor move, converted from cells to pixels by the cell size.
  void show_sixels(const std::string& stream) {
    for (const SixelRead& image : read_sixels(stream)) {
      copy(image.picture, image.column * area_.cell_width, image.line * area_.cell_height);
    }
  }

  // Kitty's image as sent and edited, then drawn where it was placed.
  void show_kitty(const std::string& stream) {
    // A T command replaces the held image and its place. An f command overwrites part of the held
    // image at pixel offsets x and y. Other actions, deletes among them, leave the held image as
    // it is.
    for (const KittyCommand& command : read_kitty(stream)) {
      const std::string action = command.keys.at("a");
      if (action == "T") {
        image_ = picture_of(command);
        image_line_ = command.line;
        image_column_ = command.column;
      } else if (action == "f") {
        copy_into(image_, picture_of(command), command.number("x"), command.number("y"));
      }
    }
    // The held image is drawn once, after the whole stream, so a run of edits is judged by the
    // image they leave.
    copy(image_, image_column_ * area_.cell_width, image_line_ * area_.cell_height);
  }

  const ReadPicture& picture() const { return picture_; }

 private:
  // s and v give the width and height. The data is read as three bytes per pixel, in red, green,
  // blue order, and one or two trailing bytes are dropped.
  static ReadPicture picture_of(const KittyCommand& command) {
    ReadPicture picture{.width = command.number("s"), .height = command.number("v"), .pixels = {}, .set = {}};
    for (std::size_t i = 0; i + 2 < command.data.size(); i += 3) {
      picture.pixels.push_back({static_cast<std::uint8_t>(command.data[i]),
                                static_cast<std::uint8_t>(command.data[i + 1]),
                                static_cast<std::uint8_t>(command.data[i + 2])});
    }
    return picture;
  }

  // A failed ASSERT returns only from this function, so an image that would overflow the target
  // fails the test and is not copied.
  static void copy_into(ReadPicture& to, const ReadPicture& from, int left, int top) {
    ASSERT_LE(left + from.width, to.width);
    ASSERT_LE(top + from.height, to.height);
    for (int y = 0; y < from.height; ++y) {
      for (int x = 0; x < from.width; ++x) {
        to.pixels[to.index_of(left + x, top + y)] = from.at(x, y);
      }
    }
  }

  void copy(const ReadPicture& from, int left, int top) { copy_into(picture_, from, left, top); }

  PixelArea area_;
  ReadPicture picture_;
  ReadPicture image_;
  int image_line_ = 0;
  int image_column_ = 0;
};

// The three protocols tested throughout.
const PixelProtocol PROTOCOLS[] = {PixelProtocol::SIXEL, PixelProtocol::KITTY, PixelProtocol::KITTY_WHOLE};
// Those that send only what changed.
const PixelProtocol EDITING[] = {PixelProtocol::SIXEL, PixelProtocol::KITTY};

std::string name_of(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::SIXEL:
      return "sixel";
    case PixelProtocol::KITTY:
      return "kitty";
    case PixelProtocol::KITTY_WHOLE:
      return "kitty, whole";
  }
  // Reached only for values outside the listed cases.
  return {};
}

void show(Screen& screen, PixelProtocol protocol, const std::string& stream) {
  if (protocol == PixelProtocol::SIXEL) {
    screen.show_sixels(stream);
  } else {
    screen.show_kitty(stream);
  }
}

// The pixels of the images or the edits sent, all told.
int sent_area(PixelProtocol protocol, const std::string& stream) {
  // Sums width times height for each image or command, so two changes sent apart count only their
  // own areas, not the rows between them.
  int area = 0;
  if (protocol == PixelProtocol::SIXEL) {
    for (const SixelRead& image : read_sixels(stream)) {
      area += image.picture.width * image.picture.height;
    }
  } else {
    for (const KittyCommand& command : read_kitty(stream)) {
      area += command.number("s") * command.number("v");
    }
  }
  return area;
}

TEST(PixelPainter, PaintsNothingBeforeItIsFittedOrWhereThereIsNoRoom) {
  const ColoredFrame frame = testing::monochrome(testing::frame_of({{0, "hello"}}));
  for (const PixelProtocol protocol : PROTOCOLS) {
    PixelPainter painter(protocol, default_font_file());
    EXPECT_EQ(painted(painter, frame), "");
    // One line with one kept free leaves no room, so even a fitted painter paints nothing and
    // covers no cells.
    painter.fit({.lines = 1, .columns = 80, .cell_width = 7, .cell_height = 15}, 1);
    EXPECT_EQ(painted(painter, frame), "");
    EXPECT_TRUE(painter.cells().empty());
  }
}

// Changes sent frame after frame leave the terminal showing what the last
// frame sent whole shows, for the marquee, which moves a little, and the
// tunnel, which changes all over.
TEST(PixelPainter, ChangesSentAddUpToTheFrameSentWhole) {
  for (const PixelProtocol protocol : PROTOCOLS) {
    for (const std::string stage : {"marquee", "tunnel"}) {
      SCOPED_TRACE(stage + " in " + name_of(protocol));
      // The painter takes twelve frames in order into one stream. Replaying that stream must equal
      // a fresh painter's single paint of the last frame.
      const std::vector<ColoredFrame> frames = stage_frames(stage, 12);
      PixelPainter painter = fitted(protocol);
      Screen changed(TERMINAL);
      std::string stream;
      for (const ColoredFrame& frame : frames) {
        painter.paint(frame, stream);
      }
      show(changed, protocol, stream);
      PixelPainter fresh = fitted(protocol);
      Screen whole(TERMINAL);
      show(whole, protocol, painted(fresh, frames.back()));
      // Comparing the whole grid catches any pixel an edit missed or any change drawn in the wrong
      // place.
      EXPECT_TRUE(changed.picture().pixels == whole.picture().pixels);
    }
  }
}

TEST(PixelPainter, SendsTheWholePictureFirstAndOnlyWhatChangedThen) {
  const std::vector<ColoredFrame> frames = stage_frames("marquee", 40);
  for (const PixelProtocol protocol : EDITING) {
    SCOPED_TRACE(name_of(protocol));
    PixelPainter painter = fitted(protocol);
    const CellRect cells = painter.cells();
    const std::string first = painted(painter, frames[0]);
    EXPECT_EQ(painted(painter, frames[0]), "") << "nothing changed";
    std::string changes;
    for (std::size_t f = 1; f < frames.size(); ++f) {
      painter.paint(frames[f], changes);
    }
    // The pixel area of the whole fitted picture: its cells times the cell size.
    const int picture = (cells.right - cells.left) * (cells.bottom - cells.top) * TERMINAL.cell_width *
                        TERMINAL.cell_height;
    // All the changes together must come to less than half of sending the picture whole for every
    // frame after the first.
    EXPECT_LT(sent_area(protocol, changes), picture * static_cast<int>(frames.size() - 1) / 2)
        << "the marquee's frames change in a few rows";
    // Only sixel's placement of the first paint is checked here; kitty's is checked in
    // SendsKittyAnImageOnceThenEditsIt.
    if (protocol == PixelProtocol::SIXEL) {
      const std::vector<SixelRead> images = read_sixels(first);
      ASSERT_EQ(images.size(), 1U);
      EXPECT_EQ(images[0].line, cells.top);
      EXPECT_EQ(images[0].column, cells.left);
      EXPECT_EQ(images[0].picture.width, (cells.right - cells.left) * TERMINAL.cell_width);
      EXPECT_EQ(images[0].picture.height, (cells.bottom - cells.top) * TERMINAL.cell_height);
    }
  }
}

TEST(PixelPainter, SendsTheWholePictureAgainAfterRemovalOrFitting) {
  const std::vector<ColoredFrame> frames = stage_frames("marquee", 2);
  for (const PixelProtocol protocol : PROTOCOLS) {
    SCOPED_TRACE(name_of(protocol));
    PixelPainter painter = fitted(protocol);
    // The first paint is the reference. After remove, and after fitting to the same area again,
    // painting the same frame must give exactly these bytes.
    const std::string whole = painted(painter, frames[0]);
    std::string removal;
    painter.remove(removal);
    EXPECT_EQ(painted(painter, frames[0]), whole);
    painter.fit(TERMINAL, 1);
    EXPECT_EQ(painted(painter, frames[0]), whole);
    painter.fit({.lines = 48, .columns = 160, .cell_width = 7, .cell_height = 15}, 1);
    // Twice the lines and columns give a larger picture, so the whole paint is longer.
    EXPECT_GT(painted(painter, frames[0]).size(), whole.size()) << "a larger picture";
    painter.remove(removal);
    // Sixel's removal appends nothing, while both kitty protocols append a command.
    EXPECT_EQ(removal.empty(), protocol == PixelProtocol::SIXEL);
  }
}

// Changes far apart go as images apart: the rows of cells between them,
// which did not change, are not sent again.
TEST(PixelPainter, SendsChangesFarApartApart) {
  // Between before and after only the letter case of the two texts changes; everything between
  // them stays the same.
  const ColoredFrame before = testing::monochrome(testing::frame_of({{0, "at the top"}, {45, "at the bottom"}}));
  const ColoredFrame after = testing::monochrome(testing::frame_of({{0, "AT THE TOP"}, {45, "AT THE BOTTOM"}}));
  for (const PixelProtocol protocol : EDITING) {
    SCOPED_TRACE(name_of(protocol));
    PixelPainter painter = fitted(protocol);
    painted(painter, before);
    const std::string changes = painted(painter, after);
    const CellRect cells = painter.cells();
    const int picture = (cells.right - cells.left) * (cells.bottom - cells.top) * TERMINAL.cell_width *
                        TERMINAL.cell_height;
    // Under a quarter of the picture: two strips for the changed rows, rather than one image
    // spanning them.
    EXPECT_LT(sent_area(protocol, changes), picture / 4);
    if (protocol == PixelProtocol::SIXEL) {
      // Two images for sixel and two edit commands for kitty, one for each changed region.
      EXPECT_EQ(read_sixels(changes).size(), 2U);
    } else {
      EXPECT_EQ(read_kitty(changes).size(), 2U);
    }
  }
}

// Images never reach beyond the picture's cells; the picture grows with
// the terminal.
TEST(PixelPainter, PaintsWithinItsCells) {
  const std::vector<ColoredFrame> frames = stage_frames("tunnel", 3);
  const PixelArea large{.lines = 60, .columns = 200, .cell_width = 10, .cell_height = 20};
  for (const PixelArea& area : {TERMINAL, large}) {
    PixelPainter painter = fitted(PixelProtocol::SIXEL, area);
    const CellRect cells = painter.cells();
    std::string stream;
    for (const ColoredFrame& frame : frames) {
      painter.paint(frame, stream);
    }
    for (const SixelRead& image : read_sixels(stream)) {
      EXPECT_GE(image.line, cells.top);
      EXPECT_GE(image.column, cells.left);
      // The cells' bottom and right are exclusive bounds, so each image's far edge in pixels must
      // not pass them.
      EXPECT_LE((image.line * area.cell_height) + image.picture.height, cells.bottom * area.cell_height);
      EXPECT_LE((image.column * area.cell_width) + image.picture.width, cells.right * area.cell_width);
      EXPECT_EQ(image.picture.height % area.cell_height, 0) << "whole cells";
      EXPECT_EQ(image.picture.width % area.cell_width, 0) << "whole cells";
    }
  }
}

// Kitty's image is sent once, in chunks, placed where the picture goes, then
// edited; the terminal is asked for no replies and to keep its cursor.
TEST(PixelPainter, SendsKittyAnImageOnceThenEditsIt) {
  const std::vector<ColoredFrame> frames = stage_frames("marquee", 10);
  PixelPainter painter = fitted(PixelProtocol::KITTY);
  std::string stream;
  for (const ColoredFrame& frame : frames) {
    painter.paint(frame, stream);
  }
  // remove appends to the same stream, so the last command read is the removal's.
  painter.remove(stream);
  const std::vector<KittyCommand> commands = read_kitty(stream);
  // At least the opening delete, the T upload, one edit and the final delete.
  ASSERT_GE(commands.size(), 4U);
  EXPECT_EQ(commands.front().keys.at("a"), "d") << "an earlier picture's image deleted first";
  const KittyCommand& sent = commands[1];
  EXPECT_EQ(sent.keys.at("a"), "T");
  EXPECT_EQ(sent.keys.at("C"), "1");
  // The image is split across several chunks, each payload at most 4096 bytes, as read_kitty
  // checks.
  EXPECT_GT(sent.chunks, 1);
  EXPECT_EQ(sent.line, painter.cells().top);
  EXPECT_EQ(sent.column, painter.cells().left);
  EXPECT_EQ(sent.number("s"), (painter.cells().right - painter.cells().left) * TERMINAL.cell_width);
  // Every command between the upload and the final delete must be an f edit that stays inside the
  // uploaded image's width and height.
  for (std::size_t i = 2; i + 1 < commands.size(); ++i) {
    EXPECT_EQ(commands[i].keys.at("a"), "f");
    EXPECT_EQ(commands[i].keys.at("r"), "1") << "the image itself edited";
    EXPECT_EQ(commands[i].keys.at("i"), sent.keys.at("i"));
    EXPECT_LE(commands[i].number("x") + commands[i].number("s"), sent.number("s"));
    EXPECT_LE(commands[i].number("y") + commands[i].number("v"), sent.number("v"));
  }
  EXPECT_EQ(commands.back().keys.at("a"), "d");
  EXPECT_EQ(commands.back().keys.at("d"), "I") << "its data deleted with it";
  // Every command, deletes included, carries q=2 and the same image id.
  for (const KittyCommand& command : commands) {
    EXPECT_EQ(command.keys.at("q"), "2") << "no replies";
    EXPECT_EQ(command.keys.at("i"), sent.keys.at("i"));
  }
}

// A terminal that cannot edit kitty's pictures is sent the whole picture,
// where it was, in place of the one before, at each frame that changes it.
TEST(PixelPainter, SendsKittyTheWholePictureAtEachChangeWhereItCannotEdit) {
  const std::vector<ColoredFrame> frames = stage_frames("marquee", 10);
  PixelPainter painter = fitted(PixelProtocol::KITTY_WHOLE);
  // The first paint is a delete followed by a T upload: two commands.
  const std::vector<KittyCommand> first = read_kitty(painted(painter, frames[0]));
  ASSERT_EQ(first.size(), 2U);
  EXPECT_EQ(painted(painter, frames[0]), "") << "nothing changed";
  int changes = 0;
  for (std::size_t f = 1; f < frames.size(); ++f) {
    const std::vector<KittyCommand> commands = read_kitty(painted(painter, frames[f]));
    // Frames where the marquee did not change send nothing and are skipped; the count below
    // requires at least one frame that did change.
    if (commands.empty()) {
      continue;
    }
    ++changes;
    ASSERT_EQ(commands.size(), 2U);
    EXPECT_EQ(commands[0].keys.at("a"), "d") << "the picture before deleted";
    EXPECT_EQ(commands[1].keys.at("a"), "T");
    // A resent picture keeps the first one's width, height, id and cell position.
    for (const char* key : {"s", "v", "i"}) {
      EXPECT_EQ(commands[1].keys.at(key), first[1].keys.at(key)) << key;
    }
    EXPECT_EQ(commands[1].line, first[1].line);
    EXPECT_EQ(commands[1].column, first[1].column);
  }
  EXPECT_GT(changes, 0);
}

// Without colour the picture is in the plain colour's levels only.
TEST(PixelPainter, PaintsAMonochromeFrameInThePlainColour) {
  // Only the characters of a coloured tunnel frame are kept, repainted in monochrome.
  const ColoredFrame coloured = stage_frames("tunnel", 1).front();
  PixelPainter painter = fitted(PixelProtocol::SIXEL);
  Screen screen(TERMINAL);
  screen.show_sixels(painted(painter, testing::monochrome(coloured.characters())));
  std::vector<Rgb> plain;
  plain.reserve(INK_LEVELS);
  // The plain colour at each of its INK_LEVELS levels; these are the only colours allowed on
  // screen.
  for (int level = 0; level < INK_LEVELS; ++level) {
    plain.push_back(rgb_of(key_of(PLAIN_COLOR, level)));
  }
  int ink = 0;
  for (const Rgb& pixel : screen.picture().pixels) {
    const bool is_plain = std::ranges::any_of(plain, [pixel](Rgb p) {
      // Each channel may differ by 2, which allows for sixel's percent colours being rounded back
      // to the 0 to 255 range by channel().
      return std::abs(p.red - pixel.red) <= 2 && std::abs(p.green - pixel.green) <= 2 &&
             std::abs(p.blue - pixel.blue) <= 2;
    });
    ASSERT_TRUE(is_plain);
    // Pixels other than Rgb{} count as ink; more than 1000 of them shows the frame was not drawn
    // blank.
    ink += pixel == Rgb{} ? 0 : 1;
  }
  EXPECT_GT(ink, 1000);
}

}  // namespace
}  // namespace textshow::play
