// The generator's triage folders hold what their facts say, as the suite's own programs read
// them: the planted messages and obstacles, the hardware flag, and the failures of the damaged
// copies. The triage's end-to-end tests rest on these facts.
#include "tools/gen/triage_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::RunResult;

RunResult program(const std::string& name, const std::vector<std::string>& args, const std::string& cwd) {
  return test_support::run_program(test_support::program_path(name), args, cwd);
}

std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// Cuts the dump as the engineer would and merges the error and obstacle rings of one block.
std::string errors_and_obstacles(const std::string& folder, const char* cut_option, int block) {
  EXPECT_EQ(program("dumpcarve", {cut_option}, folder).status, 0);
  const std::string suffix = block == 0 ? ".00" : ".01";
  return program("ringview", {"s1err" + suffix, "s1fail" + suffix}, folder).out;
}

TEST(TriageFolders, PlantedEntriesAndFlagsAreWhatTheProgramsRead) {
  struct Case {
    const char* kind;
    std::vector<std::string> dumps;  // the dump files whose blocks the cut areas come from
    const char* cut_option;
  };
  const std::vector<Case> cases = {
      {"web", {"CACHE00.DMP"}, "-w"},
      {"fd", {"TRC00.DMP", "TRC10.DMP"}, "-f"},
      {"trac", {"TRAC1.DMP"}, "-z"},  // with TRAC0.DMP gone, the split cuts TRAC1.DMP
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    test_support::TempDir dir;
    const std::optional<gen::TriageFolder> facts = gen::write_triage_folder(c.kind, dir.path(), 4);
    ASSERT_TRUE(facts);
    fs::remove(dir.file("TRAC0.DMP"));
    const auto ours = [&](const std::string& dump) {
      return std::find(c.dumps.begin(), c.dumps.end(), dump) != c.dumps.end();
    };
    for (int block = 0; block < 2; ++block) {
      const std::string listing = errors_and_obstacles(dir.path(), c.cut_option, block);
      std::size_t messages = 0, obstacles = 0;
      for (const gen::PlantedMessages& m : facts->messages) {
        if (!ours(m.dump) || m.block != block) continue;
        EXPECT_EQ(occurrences(listing, "[[ " + m.code + " "), m.count) << m.code << " in block " << block;
        messages += m.count;
      }
      for (const gen::PlantedObstacles& o : facts->planted_obstacles) {
        if (ours(o.dump) && o.block == block) obstacles += o.count;
      }
      EXPECT_EQ(occurrences(listing, "Trace Kind = ERRTRC"), messages) << "block " << block;
      EXPECT_EQ(occurrences(listing, "Trace Kind = OBSTRC"), obstacles) << "block " << block;
    }
    ASSERT_FALSE(facts->hard_flags.empty());
    const int flagged = facts->hard_flags.front().flag == gen::HardFlag::flagged ? 1 : 0;
    EXPECT_EQ(program("hardflag", {}, dir.path()).status, flagged);
  }
}

TEST(TriageFolders, DamagedCopiesMakeTheirProgramsFail) {
  struct Case {
    const char* kind;
    const char* program;
    std::vector<std::string> args;
    const char* complaint;  // on standard output or error
  };
  const std::vector<Case> cases = {
      {"damaged-web", "dumpcarve", {"-w"}, "TRC READ ERR\n"},
      {"damaged-web", "autocarve", {}, "CACHE00.DMP : read error\n"},
      {"damaged-fd", "dumpcarve", {"-f"}, "TRC READ ERR\n"},
      {"damaged-trac", "dumpcarve", {"-z"}, "TRAC0.DMP : read error\n"},
      {"damaged-areas", "autocarve", {}, "ctlfdump.00 : read error\n"},
      {"damaged-vrs", "loopdiag", {}, "Cannot be read to data.\n"},
      {"damaged-cut", "ringview", {"s1host.00", "s1err.01"}, "s1host.00 : read error\ns1err.01 : read error\n"},
      {"damaged-early", "ringweave", {"c0-hcmd.00"}, "c0-hcmd.00 : read error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.program);
    test_support::TempDir dir;
    const std::optional<gen::TriageFolder> facts = gen::write_triage_folder(c.kind, dir.path(), 4);
    ASSERT_TRUE(facts);
    EXPECT_NE(std::find(facts->failing_programs.begin(), facts->failing_programs.end(), c.program),
              facts->failing_programs.end());
    const RunResult run = program(c.program, c.args, dir.path());
    EXPECT_NE((run.out + run.err).find(c.complaint), std::string::npos) << run.out << run.err;
  }
}

}  // namespace
