// bash completion of every program, as bash-completion runs it: the options each program takes,
// the values of those that take one, and the files or folders of its operands.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/release/suite_programs.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

struct CompletionRow {
  std::string line;  // the command line, the cursor at its end
  std::vector<std::string> offered;
  bool no_space = false;  // the word is incomplete: bash must add no blank after it
};

std::vector<std::string> all_of(std::vector<std::string> options) {
  options.push_back("--help");
  options.push_back("--version");
  return options;
}

const std::vector<std::string> loopdiag_values = {"-C0", "-C1", "-C2", "-L0", "-L1", "-L2", "-c0", "-c1",
                                                  "-c2", "-a0", "-a1", "-a2", "-o",  "-h",  "--json"};

std::vector<std::string> with_path_values(std::vector<std::string> options) {
  for (const char* value : {"-P0", "-P1", "-P2"}) options.push_back(value);
  return options;
}

const std::vector<std::string> early_kinds = {"DCMDTRC", "HCMDTRC", "INTTRC",  "MODUTRC", "JOBTRC",
                                              "SSBTRC",  "ERRTRC",  "OBSTRC",  "DOWNTRC", "LUCTRC"};

const std::vector<CompletionRow> rows = {
    // Every option of every program.
    {"autocarve -", all_of({})},
    {"dumpcarve -", all_of({"-w", "-f", "-z"})},
    {"dumptriage -", all_of({"-o", "--one-path", "-q", "--force"})},
    {"hardflag -", all_of({})},
    {"keycode -", all_of({})},
    {"loopdiag -", all_of(with_path_values(loopdiag_values))},
    {"loopdiag2 -", all_of(loopdiag_values)},
    {"packjoin -", all_of({"--encoding="})},
    {"ringview -", all_of({"-c", "-t", "-s", "-e", "-p", "--encoding=", "--json", "--kind=", "--from=", "--to="})},
    {"ringweave -",
     all_of({"-c", "-t", "-p", "-qz220", "-o", "--encoding=", "--json", "--kind=", "--from=", "--to="})},
    // Part of an option; an option whose value follows in the same word.
    {"keycode --v", {"--version"}},
    {"loopdiag -C", {"-C0", "-C1", "-C2"}},
    {"loopdiag2 -P", {}},
    {"ringview --enc", {"--encoding="}, true},
    {"ringweave --k", {"--kind="}, true},
    // Option values, only for the programs that take the option.
    {"packjoin --encoding=", {"utf-8", "cp932"}},
    {"ringweave --encoding=u", {"utf-8"}},
    {"loopdiag --encoding=", {}},
    {"ringview --kind=FC", {"FCINTTRC", "FCMODU"}},
    {"ringview --kind=HCMDTRC,ER", {"HCMDTRC,ERRTRC"}},
    {"ringweave --kind=", early_kinds},
    {"ringweave --kind=FC", {}},
    {"ringview --from=", {}},
    // Operands and output files, in a folder holding s1host.00, s1err.00, a.lzh and dump/.
    {"ringview s1", {"s1host.00", "s1err.00"}},
    {"ringweave -qz220 s1e", {"s1err.00"}},
    {"ringweave -o s1h", {"s1host.00"}},
    {"dumptriage -o s1h", {"s1host.00"}},
    {"packjoin ", {"dump"}},
    {"dumptriage ", {"dump"}},
    {"keycode ", {}},
    {"dumpcarve ", {}},
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Completion, OffersEachProgramsOptionsValuesAndFiles) {
  test_support::TempDir work;
  for (const char* name : {"s1host.00", "s1err.00", "a.lzh"}) work.write(name, "");
  std::filesystem::create_directory(work.file("dump"));
  const std::string harness = std::string(SUITE_SOURCE_DIR) + "/tests/release/complete_line.bash";
  const std::string script = std::string(SUITE_SOURCE_DIR) + "/tools/completion/dumpsuite.bash";
  for (const CompletionRow& row : rows) {
    SCOPED_TRACE(row.line);
    const auto result =
        test_support::run_program(BASH_PROGRAM, {harness, BASH_COMPLETION_SCRIPT, script, row.line}, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::vector<std::string> offered = lines_of(result.out);
    const bool no_space = !offered.empty() && offered.back() == "(no space)";
    if (no_space) offered.pop_back();
    EXPECT_EQ(release::sorted(offered), release::sorted(row.offered));
    EXPECT_EQ(no_space, row.no_space);
  }
}

}  // namespace
