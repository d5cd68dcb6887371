// The folder that the archives are unpacked into and the pieces joined in.
#pragma once

#include <cstdio>
#include <string>

#include "common/output.hpp"

namespace packjoin {

// Makes sure the folder named on the command line exists, asking the engineer on `answers`
// before creating it. False after the message that stops the run.
bool settle_target_folder(const std::string& folder, std::FILE* answers, common::Output& out);

// The path handed to the archiver and made current for the join: the folder and a "/".
std::string target_path_of(const std::string& folder);

// One word typed by the engineer: leading blanks skipped, then every character up to the next
// blank or the end of input, however long.
std::string read_word(std::FILE* answers);

}  // namespace packjoin
