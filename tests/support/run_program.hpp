// Runs one of the suite's programs as an engineer would, and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct RunResult {
  int status = -1;       // exit status, or 128 + signal number when killed by a signal
  std::string out;       // standard output, as bytes
  std::string err;       // standard error, as bytes
};

// Path of a program in the build's bin folder.
std::string program_path(const std::string& name);

// Starts program (a path) with args (argv[1..]) in folder cwd, feeding stdin_text, and waits
// for it at most timeout_seconds (then kills it and reports status 128 + SIGKILL).
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& cwd, const std::string& stdin_text = "",
                      int timeout_seconds = 60);

}  // namespace test_support
