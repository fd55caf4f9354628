#pragma once

#include "console/console.hpp"
#include "show/stage.hpp"
#include "show/work_area.hpp"

namespace textshow {

// Plays one stage into the console, waiting its own multiple of the speed
// setting after each of its frames.
void play_stage(const Stage& stage, const Console& console, WorkArea& work);

// Plays every stage of the show once, in order, into the console.
void play_show(const Console& console, WorkArea& work);

// Ends the run with the byte 0 and makes sure every byte has left; throws
// std::system_error if one could not be written.
void finish_show(const Console& console);

}  // namespace textshow
