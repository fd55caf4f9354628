/*
 * Records which picture of a vertical strip shows from which moment, then writes CSS that moves
 * the strip through them, one round after another. show() stores a change only when the picture
 * differs from the last one. write_animation() then writes a visibility animation for each group,
 * an animation that moves the strip to each picture, and a reduced-motion rule that holds it
 * still. Keyframe places are percentages of one round, written with only as many decimals as a
 * millisecond needs.
 */
#include "play/svg/picture_timeline.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "play/svg/svg_geometry.hpp"

namespace textshow::play {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// Enough decimals that a share of `end` in percent is exact to a millisecond.
int percent_decimals(Duration end) {
  constexpr int MOST_DECIMALS = 9;
  const double hundredths = Milliseconds(end).count() / 100;
  int decimals = 0;
  // One percent of a 10 s round is 100 ms, so steps 1 and 10 pass and two decimals reach 0.01%,
  // one millisecond; nine is the ceiling.
  for (double step = 1; step < hundredths && decimals < MOST_DECIMALS; step *= 10) {
    ++decimals;
  }
  return decimals;
}

void write_percent(std::ostream& out, Duration at, Duration end, int decimals) {
  std::array<char, 32> text{};
  const double percent = 100 * Milliseconds(at).count() / Milliseconds(end).count();
  char* last = std::to_chars(text.begin(), text.end(), percent, std::chars_format::fixed, decimals).ptr;
  // Trailing zeros and then a bare point are trimmed, so 25.50 becomes 25.5 and 25.00 becomes 25;
  // with no decimals there is no point, and trimming would eat the digits of 10.
  if (decimals > 0) {
    while (*(last - 1) == '0') {
      --last;
    }
    if (*(last - 1) == '.') {
      --last;
    }
  }
  out << std::string_view(text.data(), static_cast<std::size_t>(last - text.data())) << '%';
}

// The strip's place that shows `picture`.
void write_position(std::ostream& out, int picture) {
  if (picture == 0) {
    out << "transform:none";
  } else {
    // The product is computed in long long, so a picture far down the strip cannot overflow an
    // int.
    out << "transform:translateY(-" << static_cast<long long>(picture) * SVG_HEIGHT << "px)";
  }
}

}  // namespace

int strip_groups(std::size_t pictures) {
  // Rounds up, so 17 pictures make two groups; a single group counts as none.
  const auto groups = static_cast<int>((pictures + PICTURES_PER_GROUP - 1) / PICTURES_PER_GROUP);
  return groups < 2 ? 0 : groups;
}

std::string strip_group(std::string_view strip, int group) { return std::string(strip) + '-' + std::to_string(group); }

void PictureTimeline::show(int picture, Duration at) {
  // A repeat of the picture already showing is no change and is not stored.
  if (!pictures_.empty() && pictures_.back() == picture) {
    return;
  }
  if (pictures_.size() == MAX_PICTURE_CHANGES) {
    throw std::runtime_error("an SVG holds at most " + std::to_string(MAX_PICTURE_CHANGES) +
                             " changes of picture: take a shorter excerpt");
  }
  pictures_.push_back(picture);
  starts_.push_back(at);
}

void PictureTimeline::add_to(ContentHash& hash) const {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    hash.add(static_cast<std::uint64_t>(pictures_[i])).add(static_cast<std::uint64_t>(starts_[i].count()));
  }
}

void PictureTimeline::write_animation(std::ostream& out, std::string_view scope, std::string_view name, int groups,
                                      Duration end) const {
  if (pictures_.size() < 2) {
    return;
  }
  // The round is at least one millisecond, so a very short end still writes an animation with a
  // nonzero length.
  const auto round_ms = std::max<long long>(1, std::chrono::round<std::chrono::milliseconds>(end).count());
  const auto animate = [&](std::string_view animation) {
    out << scope << " ." << animation << "{animation:" << animation << ' ' << round_ms << "ms step-end infinite}";
  };
  for (int group = 0; group < groups; ++group) {
    animate(strip_group(name, group));
    write_group_keyframes(out, strip_group(name, group), group, end);
  }
  animate(name);
  write_keyframes(out, name, end);
  // Under reduced motion the strip stops at the picture shown longest, and the selector list that
  // follows turns off every group's animation as well.
  out << "@media (prefers-reduced-motion:reduce){" << scope << " ." << name << "{animation:none;";
  write_position(out, longest_shown(end));
  out << '}';
  for (int group = 0; group < groups; ++group) {
    out << (group == 0 ? "" : ",") << scope << " ." << strip_group(name, group);
  }
  // With no groups the selector list is empty, so only the media block is closed.
  out << (groups > 0 ? "{animation:none}}" : "}");
}

// Keyframes that show group `group` from each moment one of its pictures
// comes on, and hide it from each moment one of another group's does.
void PictureTimeline::write_group_keyframes(std::ostream& out, std::string_view name, int group, Duration end) const {
  std::vector<Duration> shown;
  std::vector<Duration> hidden;
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const bool in_group = group_of(pictures_[i]) == group;
    // Only moments where membership in the group flips are kept; the first change always records
    // one, so the group starts either shown or hidden.
    if (i == 0 || in_group != (group_of(pictures_[i - 1]) == group)) {
      (in_group ? shown : hidden).push_back(starts_[i]);
    }
  }
  const int decimals = percent_decimals(end);
  out << "@keyframes " << name << '{';
  // Each list becomes one rule, so shown at 0% and 60% and hidden at 30% gives
  // 0%,60%{visibility:visible}30%{visibility:hidden}.
  for (const auto& [moments, visibility] : {std::pair{&shown, "visible"}, std::pair{&hidden, "hidden"}}) {
    for (std::size_t i = 0; i < moments->size(); ++i) {
      out << (i == 0 ? "" : ",");
      write_percent(out, (*moments)[i], end, decimals);
    }
    if (!moments->empty()) {
      out << "{visibility:" << visibility << '}';
    }
  }
  out << '}';
}

// The picture on screen longest in a round, the first of those if several.
int PictureTimeline::longest_shown(Duration end) const {
  std::vector<Duration> shown;
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const auto picture = static_cast<std::size_t>(pictures_[i]);
    shown.resize(std::max(shown.size(), picture + 1));
    // Each change lasts until the next one, and the last until end; a picture that shows twice
    // adds up both stretches.
    shown[picture] += (i + 1 < pictures_.size() ? starts_[i + 1] : end) - starts_[i];
  }
  // max_element returns the first of equal maxima, which makes the lowest picture win a tie.
  return static_cast<int>(std::max_element(shown.begin(), shown.end()) - shown.begin());
}

// One keyframe rule for each picture, listing every moment it comes on.
void PictureTimeline::write_keyframes(std::ostream& out, std::string_view name, Duration end) const {
  std::vector<std::size_t> order(pictures_.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps each picture's changes in time order, so all the moments of one picture
  // sit side by side.
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return pictures_[a] < pictures_[b];
  });
  const int decimals = percent_decimals(end);
  out << "@keyframes " << name << '{';
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int picture = pictures_[order[i]];
    write_percent(out, starts_[order[i]], end, decimals);
    // Moments of the same picture are joined with commas and share one transform rule.
    if (i + 1 < order.size() && pictures_[order[i + 1]] == picture) {
      out << ',';
      continue;
    }
    out << '{';
    write_position(out, picture);
    out << '}';
  }
  out << '}';
}

}  // namespace textshow::play
