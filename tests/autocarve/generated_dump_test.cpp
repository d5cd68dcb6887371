// autocarve on the dumps the generator writes for the demo and the benchmark.
#include <gtest/gtest.h>

#include <string>

#include "tests/autocarve/autodump_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/autodump_area.hpp"

namespace {

// The controller's own files come first, in content order, then its two fixed names: for
// controller 1 the text ends with the DMPSTAT1.TXT line and the DMPCNT1.DAT line.
std::string complete_lines(const gen::AutodumpContent& content, int controller) {
  std::string lines;
  for (const gen::AutodumpFile& file : content.files) lines += file.name + " : Complete\n";
  const std::string k = std::to_string(controller);
  return lines + "DMPSTAT" + k + ".TXT : Complete\nDMPCNT" + k + ".DAT : Complete\n";
}

}  // namespace

TEST(AutocarveGenerated, AreaDumpsGiveBackEveryFileTheyHold) {
  test_support::TempDir dir;
  ASSERT_EQ(test_support::run_program(test_support::program_path("dumpgen"), {"areas", ".", "--seed", "5"}, dir.path())
                .status,
            0);
  // The same seed as on the dumpgen command line rebuilds the expected content here. Both samples
  // draw on one random state, so controller 0 has to be sampled before controller 1.
  gen::Random random(5);
  const gen::AutodumpContent ctl0 = gen::sample_autodump(0, random);
  const gen::AutodumpContent ctl1 = gen::sample_autodump(1, random);
  const auto result = test_support::run_program(test_support::program_path("autocarve"), {}, dir.path());
  // The whole output is compared, so an extra line, or controller 1 reported before controller 0,
  // fails too.
  EXPECT_EQ(result.out, complete_lines(ctl0, 0) + complete_lines(ctl1, 1));
  EXPECT_EQ(result.status, 0);
  for (const gen::AutodumpContent* content : {&ctl0, &ctl1}) {
    for (const gen::AutodumpFile& file : content->files) {
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing the file contents; the message
      // gives the file name instead.
      EXPECT_TRUE(dir.read(file.name) == autocarve_test::text(file.data)) << file.name;
    }
  }
  EXPECT_TRUE(dir.read("DMPCNT1.DAT") == autocarve_test::directory_copy(1, ctl1));
}

TEST(AutocarveGenerated, AWebDumpGivesBothControllersFiles) {
  test_support::TempDir dir;
  ASSERT_EQ(test_support::run_program(test_support::program_path("dumpgen"), {"web-dump", "."}, dir.path()).status, 0);
  const auto result = test_support::run_program(test_support::program_path("autocarve"), {}, dir.path());
  EXPECT_EQ(result.status, 0);
  // No seed is passed here and no content is rebuilt, so the test looks for a few names from both
  // controllers, wherever their lines stand in the output.
  for (const char* name : {"TRACE0.BIN", "PANELLOG_CTL1.TX", "DMPSTAT0.TXT", "DMPCNT1.DAT"}) {
    EXPECT_NE(result.out.find(std::string(name) + " : Complete\n"), std::string::npos) << name;
  }
  EXPECT_EQ(result.out.find("error"), std::string::npos) << result.out;
  // More than 1048576 bytes have to come back, so a file reported complete but nearly empty would
  // fail.
  EXPECT_GT(dir.read("TRACE0.BIN").size(), std::size_t{1} << 20);
}
