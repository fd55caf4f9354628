/*
 * Finds bytes in the show by walking the stage table in order. Each stage spans its frames times
 * its frame_bytes, and stages follow each other with no gap. same_stream uses where_in_show to
 * name the stage, frame and byte of the first difference between two streams.
 */
#include "support/show_stream.hpp"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "show/show_stages.hpp"

namespace textshow::testing {

namespace {

std::span<const Stage> show_stages() { return {SHOW_STAGES, static_cast<std::size_t>(SHOW_STAGE_COUNT)}; }

std::size_t stage_bytes(const Stage& stage) {
  return static_cast<std::size_t>(stage.frames) * static_cast<std::size_t>(stage.frame_bytes);
}

// A byte shown with its value, so that a CR, an LF or a 0 can be told apart.
std::string described(std::string_view stream, std::size_t at) {
  // The shorter stream has run out at this byte.
  if (at >= stream.size()) {
    return "its end";
  }
  const auto byte = static_cast<unsigned char>(stream[at]);
  std::string text = "byte " + std::to_string(byte);
  if (byte >= ' ' && byte < 127) {
    text += " '" + std::string(1, static_cast<char>(byte)) + "'";
  }
  return text;
}

}  // namespace

std::string where_in_show(std::size_t offset) {
  std::size_t start = 0;
  for (const Stage& stage : show_stages()) {
    // Example: a stage starting at 500 with 100-byte frames holds offset 734, so `into` is 234,
    // which is frame 2, byte 34.
    if (offset < start + stage_bytes(stage)) {
      const std::size_t into = offset - start;
      const auto frame_bytes = static_cast<std::size_t>(stage.frame_bytes);
      return "stage \"" + std::string(stage.name) + "\", frame " + std::to_string(into / frame_bytes) +
             ", byte " + std::to_string(into % frame_bytes);
    }
    start += stage_bytes(stage);
  }
  // An offset just past the last stage is the closing byte 0 that ends the stream.
  return offset == start ? "the final byte 0" : "past the end of the show";
}

const Stage& show_stage(std::string_view name) {
  for (const Stage& stage : show_stages()) {
    if (stage.name == name) {
      return stage;
    }
  }
  throw std::invalid_argument("the show has no stage " + std::string(name));
}

std::size_t stage_offset(std::string_view name) {
  std::size_t start = 0;
  for (const Stage& stage : show_stages()) {
    if (stage.name == name) {
      return start;
    }
    start += stage_bytes(stage);
  }
  throw std::invalid_argument("the show has no stage " + std::string(name));
}

::testing::AssertionResult same_stream(std::string_view actual, std::string_view expected,
                                       std::size_t show_offset) {
  // `at` is the index of the first differing byte. If one stream is a prefix of the other, it is
  // the shorter stream's length.
  const auto at = static_cast<std::size_t>(std::ranges::mismatch(actual, expected).in1 - actual.begin());
  // `at` reaching actual's end alone only means actual is a prefix of expected. The streams match
  // only when the sizes are equal as well.
  if (at == actual.size() && actual.size() == expected.size()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the streams differ first at byte " << at << " (" << where_in_show(show_offset + at)
         << "): " << described(actual, at) << " where " << described(expected, at)
         << " was expected; " << actual.size() << " bytes against " << expected.size();
}

}  // namespace textshow::testing
