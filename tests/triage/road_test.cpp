// The road's rows choose their inputs: which files go together into one step, what the step's
// command line is, and how the files an earlier step wrote reach the rows after it.
#include "triage/road.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace triage;

Available file(const std::string& path, InputKind kind, const std::string& origin = "",
               Generation generation = Generation::current) {
  return {{path, {kind, -1, "", generation}, 1}, "/dump/" + path, origin};
}

// Each planned step as "program args... [inputs] on subject".
std::vector<std::string> planned(const std::vector<Available>& pool, const RoadSettings& settings = {}) {
  std::vector<std::string> steps;
  for (const RoadRow& row : road_rows()) {
    for (const StepPlan& plan : row.choose(pool, settings)) {
      std::string text(row.program);
      for (const std::string& word : row.arguments) text += " " + word;
      for (const std::string& word : plan.extra_arguments) text += " " + word;
      text += " [";
      for (const Available* input : plan.inputs) text += (text.back() == '[' ? "" : " ") + input->file.path;
      steps.push_back(text + "] on " + plan.subject);
    }
  }
  return steps;
}

TEST(Road, EachKindOfDumpTakesItsRoad) {
  const std::vector<Available> pool = {
      file("CACHE0001.lzh", InputKind::lha_archive),
      file("CACHE0002.lzh", InputKind::lha_archive),
      file("CACHE00.DMP", InputKind::web_dump),
      file("fd/GIJI0000.DMP", InputKind::fd_giji_block),
      file("fd/TRC00.DMP", InputKind::fd_trace_block),
      file("fd/LCD000.dmp", InputKind::fd_message_dump),
      file("TRAC0.DMP", InputKind::auto_trace_dump),
      file("TRAC1.DMP", InputKind::auto_trace_dump),
      file("ctlfdump.00", InputKind::area_dump),
      file("ctlfdump.01", InputKind::area_dump),
      file("VRS0.DMP", InputKind::backend_error_area),
      file("early/c0-hcmd.00", InputKind::early_trace, "", Generation::first),
      file("early/c0-err.00", InputKind::early_trace, "", Generation::unknown),
      file("old/c1-hcmd.01", InputKind::early_trace, "", Generation::second),
  };
  EXPECT_EQ(planned(pool), (std::vector<std::string>{
                               "packjoin [CACHE0001.lzh CACHE0002.lzh] on dump folder",
                               "dumpcarve -w [CACHE00.DMP] on CACHE00.DMP",
                               "dumpcarve -f [fd/GIJI0000.DMP fd/TRC00.DMP fd/LCD000.dmp] on fd/",
                               // Each automatic trace dump alone, so that both are cut.
                               "dumpcarve -z [TRAC0.DMP] on TRAC0.DMP",
                               "dumpcarve -z [TRAC1.DMP] on TRAC1.DMP",
                               "autocarve [CACHE00.DMP] on CACHE00.DMP",
                               "autocarve [ctlfdump.00 ctlfdump.01] on dump folder",
                               // A ring of unknown generation fails with the first generation.
                               "ringweave c0-hcmd.00 c0-err.00 [early/c0-hcmd.00 early/c0-err.00] on early/",
                               "ringweave -qz220 c1-hcmd.01 [old/c1-hcmd.01] on old/",
                               "loopdiag [VRS0.DMP] on VRS0.DMP",
                           }));
  const std::vector<std::string> one_path = planned({file("VRS", InputKind::backend_error_area)}, {true});
  EXPECT_EQ(one_path, std::vector<std::string>{"loopdiag2 [VRS] on VRS"});
}

// What the splitter wrote in its step folder is merged per folder, the step's and the dump's
// own cut areas apart; ringview takes at most 64 files a run. Each folder of trace areas has its
// hardware flag checked, with what hardware-status files it holds.
TEST(Road, TraceAreasAreMergedPerFolderSixtyFourAtMost) {
  std::vector<Available> pool = {
      file("s1host.00", InputKind::trace_area, "01-dumpcarve"),
      file("s1err.01", InputKind::trace_area, "01-dumpcarve"),
      file("s1hard.00", InputKind::hardware_status, "01-dumpcarve"),
      file("s1hard.01", InputKind::hardware_status, "01-dumpcarve"),
      file("s1host.00", InputKind::trace_area),
  };
  EXPECT_EQ(planned(pool), (std::vector<std::string>{
                               "ringview s1host.00 s1err.01 [s1host.00 s1err.01] on work/01-dumpcarve/",
                               "ringview s1host.00 [s1host.00] on dump folder",
                               "hardflag [s1hard.00 s1hard.01] on work/01-dumpcarve/",
                               // Trace areas without hardware-status files: the flag is missing.
                               "hardflag [] on dump folder",
                           }));
  std::vector<Available> bench;
  for (int ring = 0; ring < 70; ++ring) bench.push_back(file("bench/s1drv." + std::to_string(ring), InputKind::trace_area));
  const auto& rows = road_rows();
  const auto ringview = std::find_if(rows.begin(), rows.end(), [](const RoadRow& row) { return row.program == "ringview"; });
  ASSERT_NE(ringview, rows.end());
  std::vector<std::size_t> sizes;
  for (const StepPlan& plan : ringview->choose(bench, {})) sizes.push_back(plan.inputs.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{64, 6}));
}

}  // namespace
