// The Debian package as Debian's own checker judges it, and the hardening of its programs. Built
// only in hardened build trees: the package is made from this tree, and `make package` makes
// the one that ships from a Release tree with the same flags.
#include <gtest/gtest.h>

#include <map>

#include "tests/release/package_fixture.hpp"
#include "tests/release/suite_programs.hpp"
#include "tests/support/run_program.hpp"

namespace {

using Package = release::PackageTest;

TEST_F(Package, PassesLintianWithoutErrorOrWarning) {
  const auto lintian =
      test_support::run_program(LINTIAN_PROGRAM, {"--fail-on", "error,warning", "--display-info", deb_}, "");
  EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
}

// Stack canaries, checked libc calls, a position-independent program, read-only relocations
// bound at start. Where the compiler had nothing to guard, the tool cannot tell the flag: keycode
// keeps no array on its stack, and every buffer hardflag passes to libc is proven large enough
// when it is compiled.
TEST_F(Package, ProgramsAreHardened) {
  const std::map<std::string, std::vector<std::string>> nothing_to_guard = {
      {"hardflag", {"--nofortify"}},
      {"keycode", {"--nostackprotector"}},
  };
  const std::string bin = extract() + "/usr/bin/";
  for (const std::string& program : release::program_names()) {
    std::vector<std::string> args = {"--nocfprotection"};
    if (const auto found = nothing_to_guard.find(program); found != nothing_to_guard.end()) {
      args.insert(args.end(), found->second.begin(), found->second.end());
    }
    args.push_back(bin + program);
    const auto check = test_support::run_program(HARDENING_CHECK_PROGRAM, args, "");
    EXPECT_EQ(check.status, 0) << check.out << check.err;
  }
}

}  // namespace
