// Copies of the dump's files for the steps to work on, so that the dump folder itself is only
// ever read.
#pragma once

#include <optional>
#include <string>

namespace triage {

// A reflink shares the file's blocks until one side changes them; a copy writes them anew.
enum class CopyMethod { reflink, copy };

// Copies the file `from` to the new file `to` (which must not exist): a reflink where the file
// system offers one, else a copy of every byte. On failure the message is in error and no
// partial `to` is left.
std::optional<CopyMethod> copy_file(const std::string& from, const std::string& to, std::string& error);

}  // namespace triage
