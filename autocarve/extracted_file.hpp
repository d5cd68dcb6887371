// The files autocarve writes into its folder, and the line that reports each.
#pragma once

#include <string>

#include "common/folder.hpp"
#include "common/output.hpp"
#include "common/output_file.hpp"

namespace autocarve {

// Starts the file; prints "%s : file create error" and gives a closed file when it cannot be
// created (a folder at the name, or the name of a dump, which no extracted file may replace).
// known holds the folder's entries as the run knows them.
common::OutputFile create_output(const common::Folder& folder, const std::string& name, common::Output& out,
                                 common::KnownEntries& known);

// Puts the file in place and prints "%s : Complete", or "%s : write error" when the data did
// not all reach it (written false, or the final flush failed); nothing is put in place then.
void finish_output(common::OutputFile& file, const std::string& name, bool written, common::Output& out);

// "%s : %s read error" for an output whose data the source lacks. A file already created is
// put in place as it is, empty.
void report_read_error(common::OutputFile* file, const std::string& name, const char* source, common::Output& out);

}  // namespace autocarve
