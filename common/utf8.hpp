// Text that must be UTF-8 on its way out (into JSON) but comes from outside the programs, such
// as the file names typed on a command line.
#pragma once

#include <string>
#include <string_view>

namespace common {

// True when bytes is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool is_utf8(std::string_view bytes);

// The bytes with each one that is no part of a well-formed sequence replaced by U+FFFD.
std::string repaired_utf8(std::string_view bytes);

}  // namespace common
