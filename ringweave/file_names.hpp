// File names as the engineer types them: folders may be separated by "\" as on the
// controllers' maintenance PCs, or by "/".
#pragma once

#include <string>
#include <string_view>

namespace ringweave {

// The part of a name after its last "\" or "/".
std::string_view base_name(std::string_view name);

// The name with every "\" turned into "/", for the file system.
std::string host_path(std::string_view name);

// True when a relative name stays inside the working folder: no leading "/", no ".." part.
bool stays_in_working_folder(std::string_view name);

}  // namespace ringweave
