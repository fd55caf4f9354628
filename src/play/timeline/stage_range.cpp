/*
 * Turns a stage given as a name or as a number from 1 into an index of the plan, and lists the
 * stages offered. after_show() marks the stage that follows the numbered ones.
 */
#include "play/timeline/stage_range.hpp"

#include <charconv>

namespace textshow::play {

std::optional<int> find_stage(const StagePlan& plan, std::string_view name) {
  for (int stage = 0; stage < plan.count(); ++stage) {
    if (plan.stage(stage).name == name) {
      return stage;
    }
  }
  // The text is read as a number only when no name matches. It must be digits only and between 1
  // and after_show(): with after_show() 7, "3" gives index 2 and "8" gives nothing.
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error == std::errc{} && end == name.data() + name.size() && number >= 1 && number <= plan.after_show()) {
    return number - 1;
  }
  return std::nullopt;
}

std::string stage_names(const StagePlan& plan) {
  std::string names;
  for (int stage = 0; stage < plan.after_show(); ++stage) {
    names += plan.stage(stage).name + ", ";
  }
  // The trailing ", " is cut before the numbering note, and the after-show stage is offered by
  // name only.
  return names.substr(0, names.size() - 2) + " (or their numbers, 1 to " + std::to_string(plan.after_show()) +
         "), " + plan.stage(plan.after_show()).name;
}

}  // namespace textshow::play
