// Why a file named on the command line takes no part, or no further part, in the merge.
#pragma once

#include <string_view>

namespace ringview {

enum class InputFailure { name, too_many, open, read, no_trace, entry_size };

// What the listing says after the file's name: "File open error", "read error", ...
std::string_view failure_text(InputFailure failure);

}  // namespace ringview
