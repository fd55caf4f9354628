/*
 * Tests key_press, which turns a curses key code and a flag into a KeyPress holding a KeyAction
 * and, for digit keys, a stage index. The first test walks a table covering both cases of letters,
 * the unshifted plus, arrows, digits and unmapped keys. With the flag set, every key, NONE ones
 * included, must give QUIT. The second test ties the digits to StagePlan::of_show, so that '1' + s
 * selects stage s for each stage before after_show().
 */
#include "play/terminal/key_action.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "play/timeline/stage_plan.hpp"

namespace textshow::play {
namespace {

// Curses's codes of the keys beyond one byte.
constexpr int ARROW_DOWN = 0402;
constexpr int ARROW_LEFT = 0404;
constexpr int ARROW_RIGHT = 0405;
constexpr int HOME = 0406;

TEST(KeyPress, MapsEachKeyAndEndsALoopOnAny) {
  struct Case {
    std::string_view name;
    int key;
    KeyAction action;
  };
  // Escape has no curses constant here, so its raw byte 27 is used.
  constexpr int ESCAPE = 27;
  const Case cases[] = {
      {"q", 'q', KeyAction::QUIT},
      {"Q", 'Q', KeyAction::QUIT},
      {"Esc", ESCAPE, KeyAction::QUIT},
      {"space", ' ', KeyAction::PAUSE},
      {"+", '+', KeyAction::FASTER},
      {"= (+ without shift)", '=', KeyAction::FASTER},
      {"-", '-', KeyAction::SLOWER},
      {"arrow left", ARROW_LEFT, KeyAction::SECONDS_BACK},
      {"arrow right", ARROW_RIGHT, KeyAction::SECONDS_ON},
      {",", ',', KeyAction::FRAME_BACK},
      {".", '.', KeyAction::FRAME_ON},
      {"1", '1', KeyAction::STAGE},
      {"7", '7', KeyAction::STAGE},
      {"p", 'p', KeyAction::PREVIOUS_STAGE},
      {"P", 'P', KeyAction::PREVIOUS_STAGE},
      {"n", 'n', KeyAction::NEXT_STAGE},
      {"N", 'N', KeyAction::NEXT_STAGE},
      {"Home", HOME, KeyAction::START},
      {"?", '?', KeyAction::SHOW_KEYS},
      {"x", 'x', KeyAction::NONE},
      {"Enter", '\r', KeyAction::NONE},
      {"0", '0', KeyAction::NONE},
      {"8", '8', KeyAction::NONE},
      {"no code", 0, KeyAction::NONE},
      {"arrow down", ARROW_DOWN, KeyAction::NONE},
  };
  for (const Case& c : cases) {
    // True stands for a run with --loop, as the failure message names it; there any key must quit.
    EXPECT_EQ(key_press(c.key, false).action, c.action) << c.name;
    EXPECT_EQ(key_press(c.key, true).action, KeyAction::QUIT) << c.name << " with --loop";
  }
}

// The digits go to the show's stages, 1 to the first, one for each stage.
TEST(KeyPress, NumbersEachStageOfTheShow) {
  const StagePlan plan = StagePlan::of_show();
  // after_show() serves as the count of numbered stages. With after_show() at 7, as the '7' and
  // '8' cases above imply, keys '1' to '7' give stages 0 to 6.
  for (int stage = 0; stage < plan.after_show(); ++stage) {
    const KeyPress press = key_press('1' + stage, false);
    EXPECT_EQ(press.action, KeyAction::STAGE) << plan.stage(stage).name;
    EXPECT_EQ(press.stage, stage) << plan.stage(stage).name;
  }
  // The digit just past the last numbered stage must map to nothing.
  EXPECT_EQ(key_press('1' + plan.after_show(), false).action, KeyAction::NONE) << "the after-show has no number";
}

}  // namespace
}  // namespace textshow::play
