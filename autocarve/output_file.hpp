// The files autocarve writes into the current folder, and the line that reports each.
#pragma once

#include <cstdio>
#include <string>

#include "common/output.hpp"

namespace autocarve {

// Creates (or empties) the file; prints "%s : file create error" and gives null when it cannot.
std::FILE* create_output(const std::string& name, common::Output& out);

// Closes the file and prints "%s : Complete", or "%s : write error" when the data did not all
// reach it (written false, or the final flush failed).
void finish_output(std::FILE* file, const std::string& name, bool written, common::Output& out);

// "%s : %s read error" for an output whose data the source lacks; the file is closed and
// stays as it is.
void report_read_error(std::FILE* file, const std::string& name, const char* source, common::Output& out);

}  // namespace autocarve
