// The table of options that the pages are held to must be the programs' own: every letter a
// program takes is in it, and every letter in it is taken. A program that gains or loses an
// option fails here until its page and the table follow.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/release/suite_programs.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using test_support::RunResult;

// How to ask one program whether it takes an option: the argument that tries it, and what a
// refusal looks like.
struct Probe {
  std::string program;
  std::vector<std::string> candidates;
  std::string (*argument)(const std::string& option);
  bool (*refused)(const RunResult& result);
  std::vector<std::string> alike_refused;  // options whose whole effect is the refusal's output
};

std::vector<std::string> dash_letters(bool upper_case_too) {
  std::vector<std::string> options;
  for (char c = 'a'; c <= 'z'; ++c) options.push_back(std::string("-") + c);
  if (upper_case_too) {
    for (char c = 'A'; c <= 'Z'; ++c) options.push_back(std::string("-") + c);
  }
  return options;
}

std::vector<std::string> with(std::vector<std::string> options, const std::vector<std::string>& extra) {
  options.insert(options.end(), extra.begin(), extra.end());
  return options;
}

std::string as_typed(const std::string& option) { return option; }
std::string with_value_zero(const std::string& option) { return option + "0"; }

// ringview's -p needs a value; an empty one is an error of its own.
std::string ringview_argument(const std::string& option) { return option == "-p" ? "-p1" : option; }

// ringweave's -p needs a range and -o a report name.
std::string ringweave_argument(const std::string& option) {
  if (option == "-p") return "-p1";
  if (option == "-o") return "-oreport.txt";
  return option;
}

bool says_invalid_on_stdout(const RunResult& result) {
  return result.out.find("Invalid option --") != std::string::npos;
}
bool says_invalid_on_stderr(const RunResult& result) {
  return result.err.find("Invalid option --") != std::string::npos;
}
bool prints_loopdiag_usage(const RunResult& result) { return result.status == 1 && result.err.rfind("Usage : ", 0) == 0; }
bool prints_dumpcarve_usage(const RunResult& result) { return result.out.rfind("dumpcarve -[wfz]\n", 0) == 0; }

// Letters of ringview and ringweave count in either case, so the lower case stands for both;
// loopdiag's -h prints the usage text exactly as an unknown letter does.
const std::vector<Probe> probes = {
    {"ringview", dash_letters(false), &ringview_argument, &says_invalid_on_stdout, {}},
    {"ringweave",
     with(dash_letters(false), {"-qz220", "--help", "--version", "--encoding", "--json", "--kind", "--from", "--to"}),
     &ringweave_argument, &says_invalid_on_stderr, {}},
    {"loopdiag", dash_letters(true), &with_value_zero, &prints_loopdiag_usage, {"-h"}},
    {"loopdiag2", dash_letters(true), &with_value_zero, &prints_loopdiag_usage, {"-h"}},
    {"dumpcarve", dash_letters(true), &as_typed, &prints_dumpcarve_usage, {}},
};

const release::SuiteProgram* program_named(const std::string& name) {
  const auto& programs = release::suite_programs();
  const auto found = std::find_if(programs.begin(), programs.end(), [&](const auto& p) { return p.name == name; });
  return found == programs.end() ? nullptr : &*found;
}

// The pages and packages are checked for the programs of the table; a program that the build
// makes without a row would go unchecked.
TEST(OptionTable, HasARowForEveryProgramTheBuildInstalls) {
  std::vector<std::string> names;
  for (const release::SuiteProgram& program : release::suite_programs()) names.push_back(program.name);
  EXPECT_EQ(names, release::program_names());
}

TEST(OptionTable, IsWhatEachProgramTakes) {
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.program);
    const release::SuiteProgram* program = program_named(probe.program);
    ASSERT_NE(program, nullptr);
    test_support::TempDir work;  // empty: the programs find no dump and stop after their options
    std::vector<std::string> taken;
    for (const std::string& option : probe.candidates) {
      const RunResult result =
          test_support::run_program(test_support::program_path(probe.program), {probe.argument(option)}, work.path());
      if (!probe.refused(result)) taken.push_back(option);
    }
    // Long options count where the probe tries them; main_entry answers --help and --version
    // before any program reads its options.
    std::vector<std::string> expected;
    for (const std::string& option : program->options) {
      const bool tried = option.rfind("--", 0) != 0 ||
                         std::find(probe.candidates.begin(), probe.candidates.end(), option) != probe.candidates.end();
      if (tried && std::find(probe.alike_refused.begin(), probe.alike_refused.end(), option) == probe.alike_refused.end()) {
        expected.push_back(option);
      }
    }
    EXPECT_EQ(release::sorted(taken), release::sorted(expected));
  }
}

}  // namespace
