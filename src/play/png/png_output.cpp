#include "play/png/png_output.hpp"

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "play/pixels/picture_changes.hpp"
#include "play/png/png_writer.hpp"
#include "play/signals/stop_signals.hpp"

namespace textshow::play {

namespace {

using Hundredths = std::chrono::duration<int, std::centi>;

constexpr int CHANNELS = 3;

std::string seconds_of(Duration duration) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.2f", std::chrono::duration<double>(duration).count());
  return text.data();
}

// The seconds of `duration` to the last digit that is not 0, at least two.
std::string exact_seconds_of(Duration duration) {
  constexpr std::int64_t NANOSECONDS = 1'000'000'000;
  constexpr std::size_t SHORTEST_FRACTION = 2;
  const std::int64_t count = duration.count();
  std::string fraction = std::to_string(NANOSECONDS + (count % NANOSECONDS)).substr(1);
  while (fraction.size() > SHORTEST_FRACTION && fraction.back() == '0') {
    fraction.pop_back();
  }
  return std::to_string(count / NANOSECONDS) + "." + fraction;
}

}  // namespace

PngOutput::PngOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas, Duration at)
    : out_(out),
      name_(std::move(name)),
      atlas_(atlas),
      at_(at),
      schedule_([this](const ColoredFrame& frame, int delay) { consider(frame, delay); }) {}

void PngOutput::add(const ColoredFrame& frame, Duration at) { schedule_.add(frame, at); }

// Keeps `frame` if it is the one on show at the moment. The first frame is
// on show at 0 even if it stays too short to count, as a lone frame at a
// high rate does.
void PngOutput::consider(const ColoredFrame& frame, int delay) {
  shown_until_ += delay;
  if (!chosen_ && (at_ < Hundredths(shown_until_) || at_ == Duration::zero())) {
    chosen_ = frame;
  }
}

void PngOutput::finish(Duration end) {
  if (!chosen_) {
    schedule_.finish(end);
  }
  if (!chosen_) {
    throw std::runtime_error("--at " + exact_seconds_of(at_) + " s is too late: the frames written end at " +
                             seconds_of(Hundredths(shown_until_)) + " s");
  }
  PictureChanges picture(atlas_);
  picture.draw(*chosen_);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * CHANNELS);
  for (int y = 0; y < picture.height(); ++y) {
    StopSignals::stop_if_arrived();
    const PixelKey* row = picture.drawn_at(0, y);
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb color = rgb_of(row[x]);
      rgb.insert(rgb.end(), {color.red, color.green, color.blue});
    }
  }
  write_png(out_, name_, picture.width(), picture.height(), rgb);
}

}  // namespace textshow::play
