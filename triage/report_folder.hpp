// Where the report goes, and making sure that writing it can never write into the dump.
#pragma once

#include <string>

namespace triage {

// The default report folder: DUMPDIR-triage beside the dump folder, or NAME-triage in the
// current folder when the dump folder is "." (NAME the current folder's own name).
std::string default_report_folder(const std::string& dump_folder, const std::string& current_folder);

// Makes the report folder ready: created when absent, refused when it exists and is not empty
// (unless force, which clears what an earlier triage wrote there), refused when it is the dump
// folder itself. REPORT/work/ and REPORT/steps/ exist afterwards.
bool prepare_report_folder(const std::string& report_folder, const std::string& dump_folder, bool force,
                           std::string& error);

// Writes the file whole under a temporary name in its folder and renames it into place, so that
// no partial file ever stands under the real name.
bool write_whole_file(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace triage
