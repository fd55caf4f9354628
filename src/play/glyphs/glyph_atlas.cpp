#include "play/glyphs/glyph_atlas.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace textshow::play {

namespace {

constexpr char FIRST_CHARACTER = ' ';
constexpr char LAST_CHARACTER = '~';
constexpr char UNKNOWN_CHARACTER = '?';
constexpr int CHARACTER_COUNT = LAST_CHARACTER - FIRST_CHARACTER + 1;

// The most a cell may measure either way, in ems of the size asked for. A
// monospaced font's cell is about 0.6 em wide and 1.2 em tall; past this a
// font's measures are broken or hostile, and its pictures would take
// gigabytes.
constexpr int MAX_CELL_EMS = 3;

// FreeType's measures are in 64ths of a pixel.
constexpr long SUBPIXELS = 64;
int whole_pixels_up(long subpixels) { return static_cast<int>((subpixels + SUBPIXELS - 1) / SUBPIXELS); }

struct LibraryDone {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDone>;

// A bitmap FreeType allocates and this side frees.
class Bitmap {
 public:
  explicit Bitmap(FT_Library library) : library_(library) { FT_Bitmap_Init(&bitmap_); }
  ~Bitmap() { FT_Bitmap_Done(library_, &bitmap_); }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  FT_Bitmap* get() { return &bitmap_; }

 private:
  FT_Library library_;
  FT_Bitmap bitmap_{};
};

std::runtime_error unusable(const std::string& font_file, const std::string& why) {
  return std::runtime_error("cannot use font " + font_file + ": " + why);
}

// What a file that is not a regular one is, as a message names it.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a directory";
  }
  if (S_ISFIFO(mode)) {
    return "a FIFO";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  return "a device";
}

// FreeType opens the file itself and would wait for ever on a FIFO that
// nobody writes; what is not a regular file is refused before it does.
void check_font_file(const std::string& font_file) {
  if (font_file.empty()) {
    throw std::runtime_error("no font file named: the name given is empty");
  }
  const int descriptor = ::open(font_file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot read font " + font_file);
  }
  struct stat status {};
  const bool stated = ::fstat(descriptor, &status) == 0;
  ::close(descriptor);
  if (stated && !S_ISREG(status.st_mode)) {
    throw std::runtime_error(font_file + " is " + kind_of(status.st_mode) + ", not a font");
  }
}

Face open_face(FT_Library library, const std::string& font_file, int pixel_size) {
  check_font_file(font_file);
  FT_Face face = nullptr;
  if (FT_New_Face(library, font_file.c_str(), 0, &face) != 0) {
    throw unusable(font_file, "not a font FreeType can read");
  }
  Face owned(face);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
    throw unusable(font_file, "it has no size " + std::to_string(pixel_size));
  }
  return owned;
}

// The widest advance of the characters, so that a font of uneven widths
// still gives every character a cell of its own.
int widest_advance(FT_Face face) {
  long widest = 0;
  for (char c = FIRST_CHARACTER; c <= LAST_CHARACTER; ++c) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT) == 0) {
      widest = std::max(widest, face->glyph->advance.x);
    }
  }
  return whole_pixels_up(widest);
}

// The characters from FIRST_CHARACTER to LAST_CHARACTER that `face` has no
// glyph for, the space aside, which needs none.
std::string characters_without_glyph(FT_Face face) {
  std::string missing;
  for (char c = FIRST_CHARACTER + 1; c <= LAST_CHARACTER; ++c) {
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) == 0) {
      missing.push_back(c);
    }
  }
  return missing;
}

// Refuses, from its measures alone and before a glyph is drawn, a font whose
// cell would be empty or beyond MAX_CELL_EMS, or that has none of the
// characters a frame holds.
void check_cell(const std::string& font_file, int pixel_size, int width, int height, const std::string& missing) {
  if (width <= 0 || height <= 0) {
    throw unusable(font_file, "its characters take no room (" + std::to_string(width) + " x " +
                                  std::to_string(height) + " px)");
  }
  const int most = MAX_CELL_EMS * pixel_size;
  if (width > most || height > most) {
    throw unusable(font_file, "its characters take " + std::to_string(width) + " x " + std::to_string(height) +
                                  " px at size " + std::to_string(pixel_size) + ", more than " +
                                  std::to_string(MAX_CELL_EMS) + " em either way");
  }
  if (std::ssize(missing) == CHARACTER_COUNT - 1) {
    throw unusable(font_file, std::string("it has no glyph for any character from ") +
                                  static_cast<char>(FIRST_CHARACTER + 1) + " to " + LAST_CHARACTER);
  }
}

std::uint8_t ink_level(unsigned value, unsigned grays) {
  const unsigned top = std::max(grays, 2U) - 1;
  return static_cast<std::uint8_t>(((value * (INK_LEVELS - 1)) + (top / 2)) / top);
}

// Renders `c` into `gray` as one byte a pixel; false if the font cannot.
bool render_glyph(FT_Library library, FT_Face face, FT_ULong c, Bitmap& gray) {
  // Hinted as for a screen without grey, so that the strokes sit on whole
  // pixels, then drawn with grey edges: crisp at small sizes, and with fewer
  // grey pixels the images come out smaller (3 in 100 for the show).
  return FT_Load_Char(face, c, FT_LOAD_TARGET_MONO) == 0 &&
         FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
         FT_Bitmap_Convert(library, &face->glyph->bitmap, gray.get(), 1) == 0;
}

// A cell of the atlas: `width` × `height` ink levels from `ink`.
struct CellInk {
  std::uint8_t* ink;
  int width;
  int height;
};

// Copies the ink of `bitmap`, its top-left corner at (left, top) of the cell,
// as far as the cell reaches.
void copy_ink(const FT_Bitmap& bitmap, int left, int top, CellInk cell) {
  for (int by = 0; by < static_cast<int>(bitmap.rows); ++by) {
    const int y = top + by;
    for (int bx = 0; bx < static_cast<int>(bitmap.width); ++bx) {
      const int x = left + bx;
      if (y >= 0 && y < cell.height && x >= 0 && x < cell.width) {
        const unsigned value = bitmap.buffer[(by * bitmap.pitch) + bx];
        cell.ink[(y * cell.width) + x] = ink_level(value, bitmap.num_grays);
      }
    }
  }
}

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& font_file, int pixel_size) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) {
    throw std::runtime_error("cannot start FreeType");
  }
  const Library library(raw_library);
  const Face face = open_face(library.get(), font_file, pixel_size);
  const int baseline = whole_pixels_up(face->size->metrics.ascender);
  cell_width_ = widest_advance(face.get());
  cell_height_ = baseline + whole_pixels_up(-face->size->metrics.descender);
  missing_ = characters_without_glyph(face.get());
  check_cell(font_file, pixel_size, cell_width_, cell_height_, missing_);
  const int cell_size = cell_width_ * cell_height_;
  ink_.assign(static_cast<std::size_t>(cell_size) * CHARACTER_COUNT, 0);
  for (int index = 0; index < CHARACTER_COUNT; ++index) {
    Bitmap gray(library.get());
    if (!render_glyph(library.get(), face.get(), static_cast<FT_ULong>(FIRST_CHARACTER) + static_cast<FT_ULong>(index), gray)) {
      continue;  // a glyph the font cannot draw stays blank
    }
    const FT_GlyphSlotRec_* slot = face->glyph;
    const int left = slot->bitmap_left + ((cell_width_ - whole_pixels_up(slot->advance.x)) / 2);
    std::uint8_t* cell = ink_.data() + (static_cast<std::ptrdiff_t>(index) * cell_size);
    copy_ink(*gray.get(), left, baseline - slot->bitmap_top, {cell, cell_width_, cell_height_});
  }
}

std::span<const std::uint8_t> GlyphAtlas::glyph(char c) const {
  const char shown = c >= FIRST_CHARACTER && c <= LAST_CHARACTER ? c : UNKNOWN_CHARACTER;
  const auto size = static_cast<std::size_t>(cell_width_) * static_cast<std::size_t>(cell_height_);
  return std::span(ink_).subspan(static_cast<std::size_t>(shown - FIRST_CHARACTER) * size, size);
}

}  // namespace textshow::play
