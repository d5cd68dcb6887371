// The names under which the array's dumps reach the engineer. No output of the suite may take
// the place of one of them: a dump lost to a carelessly named output cannot be taken again.
#pragma once

#include <string_view>

namespace common {

// True for a bare name (or the last component of a path) that the suite reads as a dump:
// web dumps, area dumps, FD and automatic trace dumps, message dumps, back-end error areas and
// LHA archives. Letter case does not matter.
bool is_dump_name(std::string_view path);

}  // namespace common
