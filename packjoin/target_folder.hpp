// The folder that the archives are unpacked into and the pieces joined in.
#pragma once

#include <cstdio>
#include <string>

#include "common/folder.hpp"
#include "common/output.hpp"

namespace packjoin {

// Makes sure the folder named on the command line exists in (or, by an absolute path, beside)
// the working folder, asking the engineer on `answers` before creating it. False after the
// message that stops the run.
bool settle_target_folder(const common::Folder& working, const std::string& name, std::FILE* answers,
                          common::Output& out);

// The target path of the messages: the folder and a "/".
std::string target_path_of(const std::string& name);

// How the folder leads the names of the archiver's progress lines: "day1/" for "day1" or
// "day1/", "/" for the root.
std::string shown_prefix_of(const std::string& name);

// One word typed by the engineer: leading blanks skipped, then every character up to the next
// blank or the end of input, however long.
std::string read_word(std::FILE* answers);

}  // namespace packjoin
