/*
 * Rebuilds what an SVG from the SVG output shows, by reading it with expat's streaming callbacks
 * into a shared Reader. Inside the defs, a `g` starts a picture, `text` elements draw rows once,
 * `use` elements repeat earlier rows, and an optional isolated layer of paths over a black ground
 * gives cells their fills. Outside the defs, the first `g` is the strip, later ones are groups,
 * and each `use` places a picture in the strip. After parsing, read_svg turns fills into colours,
 * falling back to the root's style fill, and read_animation reads the strip's keyframes into
 * changes of picture. Shapes the reader does not expect throw std::runtime_error.
 */
#include "play/svg/svg_reading.hpp"

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "play/svg/svg_geometry.hpp"

namespace textshow::play::testing {

namespace {

using textshow::FRAME_HEIGHT;
using textshow::FRAME_WIDTH;

// A cell as the elements give it: its character and the fill it is drawn in,
// "" for the SVG's own.
struct ClassedCell {
  // A space marks an empty cell; read_svg gives spaces Rgb{} whatever their fill.
  char character = ' ';
  std::string fill;
};
using ClassedCells = std::vector<ClassedCell>;

// A row as drawn once: its cells, and the y it was drawn at in its picture.
struct ReadRow {
  // A fresh row is FRAME_WIDTH blank cells, so cells before a text's starting x, and cells under
  // spaces, stay blank.
  ClassedCells cells = ClassedCells(FRAME_WIDTH);
  int y = 0;
};

// State shared by the callbacks through expat's user-data pointer; start_element sets flags and
// end_element clears them.
struct Reader {
  // Rows are kept by id for the whole document, so a `use` may name a row drawn in an earlier
  // picture.
  std::map<std::string, ReadRow> rows;
  std::map<std::string, ClassedCells> pictures_by_id;
  // Points into pictures_by_id; std::map does not move its nodes on insert, so the pointer
  // survives later pictures being added.
  ClassedCells* picture = nullptr;
  // The depth of the picture being read (0 outside one), whether it stands
  // isolated on a black ground, and the cells its layer of colours covers.
  int picture_depth = 0;
  bool isolated = false;
  bool grounded = false;
  bool in_layer = false;
  std::vector<bool> covered;
  // Copies taken in strip order as each picture is placed, so a picture placed twice appears
  // twice.
  std::vector<ClassedCells> pictures;
  bool in_defs = false;
  ReadSvg svg;
  std::string style;
  bool in_style = false;
  // Holds "title" or "desc" while inside one, empty otherwise.
  std::string in_title;
  // Nesting depth, raised on every start tag and lowered on every end tag; picture_depth is
  // compared with it to tell when a picture's `g` closes.
  int depth = 0;
  // The row being read, where its next character goes and the classes it
  // lies in.
  std::string row_id;
  ReadRow row;
  int column = 0;
  // A stack of fills: the text's own at the bottom, one per open tspan; characters take the
  // innermost.
  std::vector<std::string> classes;
};

// Expat passes attributes as a flat, null-ended list of name and value pairs; an absent attribute
// reads as an empty string.
std::string attribute(const XML_Char** attributes, std::string_view name) {
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    if (name == attributes[i]) {
      return attributes[i + 1];
    }
  }
  return {};
}

// An absent or empty attribute reads as 0.
int number(const XML_Char** attributes, std::string_view name) {
  const std::string value = attribute(attributes, name);
  return value.empty() ? 0 : std::stoi(value);
}

// Within a picture, row r lies at y = r * SVG_CELL_HEIGHT, since the picture's origin is the
// baseline of row 0. Any other y is refused. A later row at the same y overwrites an earlier one.
void put_row(ClassedCells& picture, const ReadRow& row, int y) {
  if (y % SVG_CELL_HEIGHT != 0 || y < 0 || y >= SVG_HEIGHT) {
    throw std::runtime_error("a row is off the grid at y " + std::to_string(y));
  }
  std::copy(row.cells.begin(), row.cells.end(),
            picture.begin() + (static_cast<std::ptrdiff_t>(y / SVG_CELL_HEIGHT) * FRAME_WIDTH));
}

// The id must be new; operator[] then inserts the picture, and resize fills it with blank cells.
// picture_depth takes the already raised depth of this `g`.
void start_picture(Reader& reader, const XML_Char** attributes) {
  const std::string id = attribute(attributes, "id");
  if (id.empty() || reader.pictures_by_id.contains(id)) {
    throw std::runtime_error("a picture is drawn without an id of its own: " + id);
  }
  reader.picture = &reader.pictures_by_id[id];
  reader.picture->resize(static_cast<std::size_t>(FRAME_WIDTH) * FRAME_HEIGHT);
  reader.picture_depth = reader.depth;
  reader.isolated = attribute(attributes, "style") == "isolation:isolate";
  reader.grounded = false;
  reader.covered.assign(reader.picture->size(), false);
}

// The black ground of a picture coloured by a layer: all of it, from the top
// of its first row.
void start_ground(Reader& reader, const XML_Char** attributes) {
  // The ground's y is -SVG_BASELINE because the top of row 0 lies that far above the picture's
  // origin. A picture_depth of 0 means the rect is outside any picture.
  if (reader.picture_depth == 0 || attribute(attributes, "fill") != "#000" ||
      number(attributes, "y") != -SVG_BASELINE || number(attributes, "width") != SVG_WIDTH ||
      number(attributes, "height") != SVG_HEIGHT) {
    throw std::runtime_error("a picture's ground is not black under all of it");
  }
  reader.grounded = true;
}

void start_layer(Reader& reader, const XML_Char** attributes) {
  // The ground must come before the layer, since start_picture resets grounded for each picture.
  if (attribute(attributes, "style") != "mix-blend-mode:multiply" || !reader.isolated || !reader.grounded) {
    throw std::runtime_error("a layer of colours is not multiplied into a black ground of its picture's own");
  }
  reader.in_layer = true;
}

// Reads the next number of a path's data from `at`.
int path_number(std::string_view data, std::size_t& at) {
  // Digits and '-' are taken as one number, and one following space is skipped. For "M0 -12h",
  // reading from 1 gives 0, then reading from 3 gives -12, stopping at 'h'.
  std::size_t end = at;
  while (end < data.size() && (data[end] == '-' || (data[end] >= '0' && data[end] <= '9'))) {
    ++end;
  }
  if (end == at) {
    throw std::runtime_error("a path's data lacks a number at " + std::to_string(at));
  }
  const int value = std::stoi(std::string(data.substr(at, end - at)));
  at = end + (end < data.size() && data[end] == ' ' ? 1 : 0);
  return value;
}

void expect_command(std::string_view data, std::size_t& at, char command) {
  if (at >= data.size() || data[at] != command) {
    throw std::runtime_error(std::string("a path's data lacks '") + command + "' at " + std::to_string(at));
  }
  ++at;
}

// A path of the layer: rectangles of whole cells ("M x y h w v h h -w z",
// each after the first placed by "m" from where the one before began), all
// in the path's colour. No cell is coloured twice.
void read_path(Reader& reader, const XML_Char** attributes) {
  // The x and y carry over from one rectangle to the next. After "h w v h h -w z" the current
  // point is back at the rectangle's start, so "m" offsets are added to the previous start.
  if (!reader.in_layer) {
    throw std::runtime_error("a path outside a layer of colours");
  }
  const std::string fill = attribute(attributes, "fill");
  const std::string data = attribute(attributes, "d");
  int x = 0;
  int y = 0;
  for (std::size_t at = 0; at < data.size();) {
    // For example "M0 -10h20v30h-20zm20 0h20v30h-20z" puts the second rectangle's start at x 20, y
    // -10.
    const bool relative = data[at] == 'm';
    expect_command(data, at, relative ? 'm' : 'M');
    x = path_number(data, at) + (relative ? x : 0);
    y = path_number(data, at) + (relative ? y : 0);
    expect_command(data, at, 'h');
    const int width = path_number(data, at);
    expect_command(data, at, 'v');
    const int height = path_number(data, at);
    expect_command(data, at, 'h');
    if (path_number(data, at) != -width) {
      throw std::runtime_error("a path's rectangle does not close");
    }
    expect_command(data, at, 'z');
    // The baseline shift is undone so that the rectangle's top falls on the cell grid.
    const int top = y + SVG_BASELINE;
    if (x % SVG_CELL_WIDTH != 0 || top % SVG_CELL_HEIGHT != 0 || width <= 0 || height <= 0 ||
        width % SVG_CELL_WIDTH != 0 || height % SVG_CELL_HEIGHT != 0 || x < 0 || top < 0 || x + width > SVG_WIDTH ||
        top + height > SVG_HEIGHT) {
      throw std::runtime_error("a path's rectangle is off the grid: " + data.substr(0, at));
    }
    // The rows run from top / H up to, but not including, (top + height) / H, and columns
    // likewise. A height of 2H from top 0 covers rows 0 and 1.
    for (int r = top / SVG_CELL_HEIGHT; r < (top + height) / SVG_CELL_HEIGHT; ++r) {
      for (int c = x / SVG_CELL_WIDTH; c < (x + width) / SVG_CELL_WIDTH; ++c) {
        const std::size_t cell = (static_cast<std::size_t>(r) * FRAME_WIDTH) + static_cast<std::size_t>(c);
        if (reader.covered[cell]) {
          throw std::runtime_error("a layer colours a cell twice");
        }
        reader.covered[cell] = true;
        (*reader.picture)[cell].fill = fill;
      }
    }
  }
}

// The strip shows the pictures drawn, one below the other, each row on its
// baseline.
void place_picture(Reader& reader, const XML_Char** attributes) {
  // The n-th picture placed must sit at n * SVG_HEIGHT + SVG_BASELINE, compared as exact text, so
  // a different number format is refused.
  const long long top = (static_cast<long long>(reader.pictures.size()) * SVG_HEIGHT) + SVG_BASELINE;
  if (attribute(attributes, "y") != std::to_string(top)) {
    throw std::runtime_error("a picture is out of its place in the strip");
  }
  const std::string href = attribute(attributes, "href");
  // Taking substr from min(1, size) drops the '#' without throwing when href is empty.
  const auto picture = reader.pictures_by_id.find(href.substr(std::min<std::size_t>(1, href.size())));
  if (href.empty() || href[0] != '#' || picture == reader.pictures_by_id.end()) {
    throw std::runtime_error("the strip names no picture drawn: " + href);
  }
  reader.pictures.push_back(picture->second);
  // Records the group opened most recently in the strip, or -1 if none yet, because the strip's
  // own `g` is never pushed to groups.
  reader.svg.group_of.push_back(static_cast<int>(reader.svg.groups.size()) - 1);
}

// Every text element is counted, including those outside the defs. x fixes the column of the first
// character.
void start_text(Reader& reader, const XML_Char** attributes) {
  ++reader.svg.text_elements;
  reader.row_id = attribute(attributes, "id");
  reader.row = ReadRow{};
  reader.row.y = number(attributes, "y");
  const int x = number(attributes, "x");
  if (x % SVG_CELL_WIDTH != 0) {
    throw std::runtime_error("row " + reader.row_id + " is off the grid");
  }
  reader.column = x / SVG_CELL_WIDTH;
  // A text with no fill leaves "" here, which read_svg resolves to the root's fill.
  reader.classes = {attribute(attributes, "fill")};
}

// A piece of a row in a colour of its own.
void start_tspan(Reader& reader, const XML_Char** attributes) {
  reader.classes.push_back(attribute(attributes, "fill"));
}

// Inside the defs, a use repeats a row in the current picture at the row's own y plus the use's y
// offset. Outside them, it places a picture in the strip.
void place_use(Reader& reader, const XML_Char** attributes) {
  if (!reader.in_defs) {
    place_picture(reader, attributes);
    return;
  }
  ++reader.svg.use_elements;
  const std::string href = attribute(attributes, "href");
  const auto row = reader.rows.find(href.substr(std::min<std::size_t>(1, href.size())));
  if (href.empty() || href[0] != '#' || row == reader.rows.end()) {
    throw std::runtime_error("a use names no row drawn before: " + href);
  }
  put_row(*reader.picture, row->second, row->second.y + number(attributes, "y"));
}

// The order of the branches matters. A `g` in the defs starts a picture if none is open, and
// otherwise a layer. A `rect` in the defs is a ground. Outside the defs, the first `g` is the
// strip and later ones are groups. A `path` is taken anywhere, and read_path refuses one outside a
// layer.
void start_element(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& reader = *static_cast<Reader*>(data);
  const std::string_view element = name;
  ++reader.depth;
  if (element == "svg") {
    reader.svg.width = number(attributes, "width");
    reader.svg.height = number(attributes, "height");
    reader.svg.root_id = attribute(attributes, "id");
    reader.svg.role = attribute(attributes, "role");
  } else if (element == "defs") {
    reader.in_defs = true;
  } else if (element == "g" && reader.in_defs && reader.picture_depth == 0) {
    start_picture(reader, attributes);
  } else if (element == "g" && reader.in_defs) {
    start_layer(reader, attributes);
  } else if (element == "rect" && reader.in_defs) {
    start_ground(reader, attributes);
  } else if (element == "path") {
    read_path(reader, attributes);
  } else if (element == "g" && reader.svg.strip_class.empty()) {
    reader.svg.strip_class = attribute(attributes, "class");
  } else if (element == "g") {
    reader.svg.groups.push_back(attribute(attributes, "class"));
  } else if (element == "text") {
    start_text(reader, attributes);
  } else if (element == "tspan") {
    start_tspan(reader, attributes);
  } else if (element == "use") {
    place_use(reader, attributes);
  } else if (element == "style") {
    reader.in_style = true;
  } else if (element == "title" || element == "desc") {
    reader.in_title = element;
  }
}

// Expat may split one text across several calls, so text is appended and column carries on between
// calls. A space advances the column without writing, leaving that cell blank.
void take_characters(void* data, const XML_Char* text, int length) {
  auto& reader = *static_cast<Reader*>(data);
  if (reader.in_style) {
    reader.style.append(text, static_cast<std::size_t>(length));
    return;
  }
  if (!reader.in_title.empty()) {
    (reader.in_title == "title" ? reader.svg.title : reader.svg.description).append(text, static_cast<std::size_t>(length));
    return;
  }
  if (reader.row_id.empty()) {
    return;
  }
  for (int i = 0; i < length; ++i, ++reader.column) {
    if (reader.column >= FRAME_WIDTH) {
      throw std::runtime_error("row " + reader.row_id + " is too long");
    }
    if (text[i] != ' ') {
      reader.row.cells[static_cast<std::size_t>(reader.column)] = {text[i], reader.classes.back()};
    }
  }
}

// Row ids must be unique in the whole document, not just within one picture.
void end_text(Reader& reader) {
  if (reader.rows.contains(reader.row_id)) {
    throw std::runtime_error("row " + reader.row_id + " is drawn twice");
  }
  reader.rows[reader.row_id] = reader.row;
  put_row(*reader.picture, reader.row, reader.row.y);
  reader.row_id.clear();
}

void end_element(void* data, const XML_Char* name) {
  auto& reader = *static_cast<Reader*>(data);
  const std::string_view element = name;
  --reader.depth;
  // A layer's `g` closes first. A picture's `g` closes when depth drops below the depth it opened
  // at: a picture opened at depth 3 ends when its end tag brings depth to 2.
  if (element == "g" && reader.in_layer) {
    reader.in_layer = false;
  } else if (element == "g" && reader.depth < reader.picture_depth) {
    reader.picture_depth = 0;
  } else if (element == "text") {
    end_text(reader);
  } else if (element == "tspan") {
    reader.classes.pop_back();
  } else if (element == "style") {
    reader.in_style = false;
  } else if (element == "defs") {
    reader.in_defs = false;
  } else if (element == "title" || element == "desc") {
    reader.in_title.clear();
  }
}

// Reads "#rrggbb"; read_svg checks the length and '#' before calling this.
Rgb rgb_of(const std::string& hex) {
  const auto channel = [&hex](int at) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16));
  };
  return {channel(1), channel(3), channel(5)};
}

// The rules of a style sheet in order: each selector with its declarations.
// Read by hand rather than with <regex>, inside which GCC 12 warns under the
// sanitizers.
std::vector<std::pair<std::string, std::string>> rules_of(std::string_view sheet) {
  // Splits at each '{' and the next '}', so nested blocks are flattened. "a{b:1}c{d:2}" gives
  // ("a","b:1") and ("c","d:2"). A block's closing brace then begins the next selector, which
  // group_shown uses to stop.
  std::vector<std::pair<std::string, std::string>> rules;
  for (std::size_t open = sheet.find('{'); open != std::string_view::npos; open = sheet.find('{')) {
    const std::size_t close = sheet.find('}', open);
    if (close == std::string_view::npos) {
      break;
    }
    rules.emplace_back(sheet.substr(0, open), sheet.substr(open + 1, close - open - 1));
    sheet.remove_prefix(close + 1);
  }
  return rules;
}

// The value of `property` in `declarations` ("a:1;b:2"), empty if none.
std::string value_of(std::string_view declarations, std::string_view property) {
  // The first declaration that starts with the property and a colon wins. With "a:1;b:2" and "b",
  // the result is "2".
  const std::string key = std::string(property) + ":";
  for (std::size_t at = 0; at <= declarations.size();) {
    std::size_t end = declarations.find(';', at);
    end = end == std::string_view::npos ? declarations.size() : end;
    const std::string_view declaration = declarations.substr(at, end - at);
    if (declaration.starts_with(key)) {
      return std::string(declaration.substr(key.size()));
    }
    at = end + 1;
  }
  return {};
}

// The fill the root gives the text, which its rows take when they name none.
std::string root_fill(const std::string& style, const std::string& root_id) {
  // Only a rule whose selector is exactly "#" and the root id counts.
  for (const auto& [selector, declarations] : rules_of(style)) {
    if (selector == "#" + root_id) {
      return value_of(declarations, "fill");
    }
  }
  return {};
}

// The picture that a keyframe's transform ("none" or "translateY(-Npx)")
// moves the strip to.
int picture_of_transform(std::string_view transform) {
  // std::stoll stops at "px", so a shift of two heights yields 2. Any transform not starting with
  // the prefix, such as "none", yields 0.
  constexpr std::string_view UP = "translateY(-";
  if (!transform.starts_with(UP)) {
    return 0;
  }
  return static_cast<int>(std::stoll(std::string(transform.substr(UP.size()))) / SVG_HEIGHT);
}

// Whether group `group` shows at each moment of its keyframes, as shares
// of the length in percent.
std::map<double, bool> group_shown(const std::string& style, const ReadSvg& svg, const std::string& group) {
  // Both the keyframes and the rule applying them under the root must be present.
  const std::string keyframes = "@keyframes " + group + "{";
  const std::string animation = "#" + svg.root_id + " ." + group + "{animation:" + group + " ";
  const std::size_t first = style.find(keyframes);
  if (first == std::string::npos || style.find(animation) == std::string::npos) {
    throw std::runtime_error("group " + group + " has no animation");
  }
  const std::size_t from = first + keyframes.size();
  std::map<double, bool> shown;
  for (const auto& [moments, declarations] : rules_of(std::string_view(style).substr(from))) {
    if (moments.starts_with('}')) {
      break;  // past the keyframes' end
    }
    // A selector like "0,50%" sets two moments; std::stod reads each leading number. The loop
    // breaks once no comma is left, because npos + 1 would wrap to 0 and start over.
    for (std::size_t at = 0; at < moments.size(); at = moments.find(',', at) + 1) {
      shown[std::stod(moments.substr(at))] = value_of(declarations, "visibility") == "visible";
      if (moments.find(',', at) == std::string::npos) {
        break;
      }
    }
  }
  return shown;
}

// Each change of picture shows the group that holds the picture and hides
// every other group; under reduced motion no group moves.
void check_groups(const std::string& style, const ReadSvg& svg) {
  // At each change, the latest keyframe at or before that moment decides (upper_bound, then the
  // one before). A moment before every keyframe counts as hidden. Exactly the group holding the
  // shown picture must be visible.
  for (std::size_t g = 0; g < svg.groups.size(); ++g) {
    const std::map<double, bool> shown = group_shown(style, svg, svg.groups[g]);
    for (const auto& [moment, picture] : svg.changes) {
      const auto keyframe = shown.upper_bound(moment);
      const bool is_shown = keyframe != shown.begin() && std::prev(keyframe)->second;
      if (is_shown != (svg.group_of.at(static_cast<std::size_t>(picture)) == static_cast<int>(g))) {
        throw std::runtime_error("at " + std::to_string(moment) + "% group " + svg.groups[g] +
                                 (is_shown ? " shows, without" : " is hidden, with") + " the picture shown");
      }
    }
    // The group may stand still either by a rule of its own or by sharing a comma-joined selector.
    if (style.find("." + svg.groups[g] + "{animation:none}") == std::string::npos &&
        style.find("." + svg.groups[g] + ",") == std::string::npos) {
      throw std::runtime_error("group " + svg.groups[g] + " moves under reduced motion");
    }
  }
}

// The moments of the keyframes of the strip's animation, each with the
// picture the strip shows from then on, and the picture that shows still
// under reduced motion.
void read_animation(const std::string& style, ReadSvg& svg) {
  // If any of these pieces is missing, the strip is read as still. There is then one change, at 0,
  // to picture 0; length keeps its default, and groups go unchecked.
  const std::string animation = "#" + svg.root_id + " ." + svg.strip_class + "{animation:" + svg.strip_class + " ";
  const std::string keyframes = "@keyframes " + svg.strip_class + "{";
  const std::string still = "@media (prefers-reduced-motion:reduce){#" + svg.root_id + " ." + svg.strip_class +
                            "{animation:none;";
  const std::size_t at = style.find(animation);
  const std::size_t first = style.find(keyframes);
  const std::size_t last = style.find("}" + still);
  if (at == std::string::npos || first == std::string::npos || last == std::string::npos || !style.ends_with("}}")) {
    svg.changes[0] = 0;
    return;
  }
  // The duration's leading digits are read as milliseconds.
  svg.length = std::chrono::milliseconds(std::stoll(style.substr(at + animation.size())));
  const std::size_t from = first + keyframes.size();
  // last points at the '}' that closes the keyframes just before the @media, so only the keyframe
  // rules are split.
  for (const auto& [moments, declarations] : rules_of(std::string_view(style).substr(from, last - from))) {
    const int picture = picture_of_transform(value_of(declarations, "transform"));
    for (std::size_t at = 0; at < moments.size(); at = moments.find(',', at) + 1) {
      svg.changes[std::stod(moments.substr(at))] = picture;
      if (moments.find(',', at) == std::string::npos) {
        break;
      }
    }
  }
  // The remaining text ends in braces, which value_of keeps on the last declaration.
  // picture_of_transform still reads the number, or gives 0 for "none".
  svg.still_picture = picture_of_transform(value_of(style.substr(last + 1 + still.size()), "transform"));
  check_groups(style, svg);
}

}  // namespace

// The time becomes a percent of the length, and the change at or before it gives the picture. With
// a length of 200 ms and at 50 ms, the percent is 25. Given changes {0:0, 20:1, 60:0}, upper_bound
// finds 60, and the one before it gives picture 1.
const DrawnPicture& ReadSvg::picture_at(Duration at) const {
  const double percent =
      length.count() == 0 ? 0 : 100 * std::chrono::duration<double>(at) / std::chrono::duration<double>(length);
  auto change = changes.upper_bound(percent);
  return pictures.at(static_cast<std::size_t>(std::prev(change)->second));
}

ReadSvg read_svg(std::string_view bytes) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                            XML_ParserFree);
  Reader reader;
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), start_element, end_element);
  XML_SetCharacterDataHandler(parser.get(), take_characters);
  // The whole input is parsed in one call marked final.
  if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK) {
    throw std::runtime_error(std::string("not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser.get())));
  }
  // The fill is resolved after parsing, because the style may come after the rows.
  const std::string own_fill = root_fill(reader.style, reader.svg.root_id);
  for (const ClassedCells& cells : reader.pictures) {
    DrawnPicture& picture = reader.svg.pictures.emplace_back();
    for (const ClassedCell& cell : cells) {
      const std::string& fill = cell.fill.empty() ? own_fill : cell.fill;
      // Every character must resolve to a "#rrggbb" fill. Spaces take black whatever they name.
      if (cell.character != ' ' && (fill.size() != 7 || fill[0] != '#')) {
        throw std::runtime_error("a character is drawn in no colour");
      }
      picture.push_back({cell.character, cell.character == ' ' ? Rgb{} : rgb_of(fill)});
    }
  }
  reader.svg.style = reader.style;
  read_animation(reader.style, reader.svg);
  return reader.svg;
}

// Cells are read row by row, FRAME_WIDTH to a row, the same order the reader stores them in.
Frame characters_of(const DrawnPicture& picture) {
  Frame frame;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    std::string row;
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      row += picture[(static_cast<std::size_t>(r) * FRAME_WIDTH) + static_cast<std::size_t>(c)].character;
    }
    frame.set_row(r, row);
  }
  return frame;
}

}  // namespace textshow::play::testing
