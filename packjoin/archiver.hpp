// Starting the LHA archiver on one archive.
#pragma once

#include <string>
#include <vector>

namespace packjoin {

// The archiver program, looked up on the search path.
inline constexpr const char* kArchiverProgram = "lhasa";

// The archiver's arguments: extract, overwriting without a question, into the target path
// when there is one.
std::vector<std::string> archiver_arguments(const std::string& archive, const std::string& target_path);

// Runs the archiver with those arguments, passed as a list so that no character of a name
// means anything to a shell, and waits for it. Its exit status is not looked at: it prints
// its own complaints. False only when it could not be started at all.
bool run_archiver(const std::string& archive, const std::string& target_path);

}  // namespace packjoin
