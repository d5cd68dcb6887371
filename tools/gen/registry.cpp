/*
 * Keeps a table of commands by name, which static Registration objects fill as they are
 * constructed, and runs the one named by the first argument.
 */
#include "tools/gen/registry.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace gen {

namespace {

struct Entry {
  const char* help;
  Command command;
};

// Built on the first call, so registrations from other source files work in whatever order their
// static objects are initialised.
std::map<std::string, Entry>& commands() {
  static std::map<std::string, Entry> table;
  return table;
}

int usage(const char* self) {
  std::fprintf(stderr, "Usage : %s COMMAND FOLDER [--seed N] [ARGS...]\n", self);
  for (const auto& [name, entry] : commands()) std::fprintf(stderr, "  %-12s %s\n", name.c_str(), entry.help);
  return 1;
}

}  // namespace

// A second registration under the same name replaces the first.
Registration::Registration(const char* name, const char* help, Command command) {
  commands()[name] = Entry{help, command};
}

int run_command_line(int argc, char** argv) {
  if (argc < 3) return usage(argv[0]);
  const auto found = commands().find(argv[1]);
  if (found == commands().end()) return usage(argv[0]);
  std::uint32_t seed = 1;
  std::vector<std::string> args;
  for (int i = 3; i < argc; ++i) {
    // A final --seed without a value goes to args like any other word.
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 0));
    } else {
      args.emplace_back(argv[i]);
    }
  }
  return found->second.command(argv[2], seed, args);
}

}  // namespace gen
