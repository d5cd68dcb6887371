// One entry and one exit path for every program of the suite.
//
// Each program's library exposes run(arguments, streams, folder) with the signature below; its
// main.cpp only hands the process to main_entry. A program that runs the others in-process
// (the triage of a whole dump folder) calls run_program with streams and a folder of its own.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder.hpp"
#include "common/output.hpp"

namespace common {

// The words of a command line, the program name first (as argv).
using Arguments = std::vector<std::string>;

// Where a run reads the engineer's answers and prints.
struct Streams {
  std::FILE* in;  // packjoin's question, keycode's key
  Output& out;
  Output& err;
};

using Entry = int (*)(const Arguments& args, Streams& io, const Folder& folder);

// One row per program.
struct Program {
  std::string_view name;
  Entry run;
  // What --help prints: the usage and the options the program takes, ending in a newline.
  std::string_view help;
  // The exit status when standard output could not be written (stated in the manual page).
  int failed_output_status;
};

// The suite's version, printed by --version.
std::string_view suite_version();

// Printed on standard error, by every program, when standard output could not be written.
inline constexpr std::string_view kOutputWriteError = "standard output : write error\n";

// The line that reports a file: "NAME : text\n".
void file_message(Output& out, std::string_view name, std::string_view text);

// Runs program in folder and settles its standard output: when what it printed could not all
// be written, kOutputWriteError goes to io.err and the status is the program's
// failed_output_status.
int run_program(const Program& program, const Arguments& args, Streams& io, const Folder& folder);

// The whole process: "--help" and "--version", as whole arguments anywhere on the line, are
// answered before the program reads its own options; otherwise the program runs in the
// current folder on the process's standard streams.
int main_entry(const Program& program, int argc, char** argv);

// A long option of the suite's own: "--NAME" or "--NAME=VALUE".
struct LongOption {
  std::string name;   // with its dashes: "--json"
  std::string value;  // after "=", empty when there is none
  bool has_value = false;
};

// Takes every whole argument "--NAME" or "--NAME=VALUE" whose "--NAME" is one of names out of
// args (args[0], the program name, stays) and returns them in order, so that the program then
// reads the rest of its command line exactly as before.
std::vector<LongOption> take_long_options(Arguments& args, std::span<const std::string_view> names);

}  // namespace common
