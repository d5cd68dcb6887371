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

// Every trace area of the folder goes into one merge: the areas a step cut are read where they
// lie, the dump folder's own are copied under their paths. Each folder of trace areas has its
// hardware flag checked, with what hardware-status files it holds.
TEST(Road, EveryTraceAreaOfEveryDumpIsMergedAtOnce) {
  std::vector<Available> pool = {
      file("s1host.00", InputKind::trace_area, "01-dumpcarve"),
      file("s1err.01", InputKind::trace_area, "01-dumpcarve"),
      file("s1hard.00", InputKind::hardware_status, "01-dumpcarve"),
      file("s1hard.01", InputKind::hardware_status, "01-dumpcarve"),
      file("s1host.01", InputKind::trace_area, "03-dumpcarve"),
      file("s1host.00", InputKind::trace_area),
      file("cut/s1host.00", InputKind::trace_area),
  };
  EXPECT_EQ(planned(pool),
            (std::vector<std::string>{
                "ringview ../01-dumpcarve/s1host.00 ../01-dumpcarve/s1err.01 ../03-dumpcarve/s1host.01 s1host.00 "
                "cut/s1host.00 [s1host.00 cut/s1host.00] on work/01-dumpcarve/, work/03-dumpcarve/, dump folder, cut/",
                "hardflag [s1hard.00 s1hard.01] on work/01-dumpcarve/",
                // Trace areas without hardware-status files: the flag is missing.
                "hardflag [] on work/03-dumpcarve/",
                "hardflag [] on dump folder",
                "hardflag [] on cut/",
            }));
  const auto& rows = road_rows();
  const auto ringview = std::find_if(rows.begin(), rows.end(), [](const RoadRow& row) { return row.program == "ringview"; });
  ASSERT_NE(ringview, rows.end());
  const std::vector<StepPlan> plans = ringview->choose(pool, {});
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(copy_name(plans[0], *plans[0].inputs[1]), "cut/s1host.00");
}

// ringview merges 64 files at most: past them whole dumps fill the fewest runs in their order,
// a dump of more areas runs of its own, and every run joins the one trace.
TEST(Road, AMergeOfMoreThanSixtyFourAreasKeepsEachDumpInOneRun) {
  const auto areas = [](std::vector<Available>& pool, const std::string& origin, int count) {
    for (int ring = 0; ring < count; ++ring) pool.push_back(file("s1drv." + std::to_string(ring), InputKind::trace_area, origin));
  };
  std::vector<Available> pool;
  areas(pool, "01-dumpcarve", 46);
  areas(pool, "02-dumpcarve", 10);
  areas(pool, "03-dumpcarve", 36);
  areas(pool, "04-dumpcarve", 70);
  const auto& rows = road_rows();
  const auto ringview = std::find_if(rows.begin(), rows.end(), [](const RoadRow& row) { return row.program == "ringview"; });
  ASSERT_NE(ringview, rows.end());
  std::vector<std::pair<std::size_t, std::string>> runs;
  for (const StepPlan& plan : ringview->choose(pool, {})) {
    EXPECT_TRUE(plan.one_trace);
    EXPECT_TRUE(plan.inputs.empty());
    runs.push_back({plan.extra_arguments.size(), plan.subject});
  }
  EXPECT_EQ(runs, (std::vector<std::pair<std::size_t, std::string>>{
                      {56, "work/01-dumpcarve/, work/02-dumpcarve/"},
                      {36, "work/03-dumpcarve/"},
                      {64, "work/04-dumpcarve/"},
                      {6, "work/04-dumpcarve/"},
                  }));
}

}  // namespace
