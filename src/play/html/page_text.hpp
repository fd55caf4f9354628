#pragma once

#include <string_view>

namespace textshow::play {

// The style sheet and the script of the page, kept in page_style.css and
// page_script.js beside this header and built into the program.
extern const std::string_view PAGE_STYLE;
extern const std::string_view PAGE_SCRIPT;

}  // namespace textshow::play
