// How packjoin recognises archives and dump pieces by name: without regard to letter case, as
// the engineers' file system compared names.
#pragma once

#include <string>
#include <string_view>

#include "common/ascii_case.hpp"

namespace packjoin {

using common::equal_ignoring_case;
using common::lower_ascii;

// A name ending in ".lzh" in any case.
bool is_archive_name(std::string_view name);

// A name made of the prefix, any two characters and ".DMP", compared without regard to case.
bool is_piece_name(std::string_view name, std::string_view prefix);

// The prefix of the pieces that an archive starts to join: its base name (up to its last ".",
// or the whole name less its last character when it has none) without the final "01".
// Empty result and false when the base name does not end in "01".
bool piece_prefix(std::string_view archive_name, std::string& prefix);

}  // namespace packjoin
