// Prints the show's stage table, a stage a line: its first frame (counted
// from 0), its frames, its wait multiplier and its name, for the tests and
// tools not written in C++, so that they find their way in the show by the
// table itself.
#include <cstdio>
#include <cstdlib>

#include "show/show_stages.hpp"

int main() {
  int first_frame = 0;
  for (int s = 0; s < textshow::SHOW_STAGE_COUNT; ++s) {
    const textshow::Stage& stage = textshow::SHOW_STAGES[s];
    std::printf("%d %d %d %.*s\n", first_frame, stage.frames, stage.delay_multiplier,
                static_cast<int>(stage.name.size()), stage.name.data());
    first_frame += stage.frames;
  }
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
