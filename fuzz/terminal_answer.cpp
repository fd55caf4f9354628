// Feeds TerminalAnswer what a terminal sends at the start, its answers and
// keys pressed meanwhile in any mix, cut into pieces of a size the input
// chooses: what it reads must not depend on the cut or on when the keys are
// taken out, no more keys may come out than bytes came in, and once the
// device attributes have come every byte is a key, as it came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "play/terminal/terminal_answer.hpp"

namespace {

using textshow::play::PixelSize;
using textshow::play::TerminalAnswer;
using textshow::play::TerminalReport;

bool same_size(const PixelSize& a, const PixelSize& b) { return a.width == b.width && a.height == b.height; }

bool same_report(const TerminalReport& a, const TerminalReport& b) {
  return a.synchronizes == b.synchronizes && a.kitty_graphics == b.kitty_graphics && a.sixel == b.sixel &&
         same_size(a.text_area, b.text_area) && same_size(a.cell, b.cell);
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the entry libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t piece = 1 + data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  TerminalAnswer whole;
  whole.take(bytes);
  whole.finish();
  const std::string whole_keys = whole.take_keys();

  TerminalAnswer cut;
  std::string keys;
  for (std::size_t start = 0; start < bytes.size(); start += piece) {
    const bool was_complete = cut.complete();
    const std::string_view part = bytes.substr(start, piece);
    cut.take(part);
    const std::string taken = cut.take_keys();
    if (was_complete && taken != part) {
      std::abort();
    }
    keys += taken;
  }
  cut.finish();
  keys += cut.take_keys();
  if (keys != whole_keys || keys.size() > bytes.size() || cut.complete() != whole.complete() ||
      !same_report(cut.report(), whole.report())) {
    std::abort();
  }
  return 0;
}
