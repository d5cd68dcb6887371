// The generator's commands: each kind of sample dump registers one, by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// Writes sample files into folder; args are the words after the command and the folder.
using Command = int (*)(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args);

struct Registration {
  Registration(const char* name, const char* help, Command command);
};

// Runs "dumpgen COMMAND FOLDER [--seed N] [ARGS...]"; returns the exit status.
int run_command_line(int argc, char** argv);

}  // namespace gen
