// The statistics of a merged trace, fed one entry at a time.
#include "triage/trace_collector.hpp"

#include <gtest/gtest.h>

namespace {

using triage::TraceCollector;
using triage::TraceEntry;
using Lines = std::vector<std::string>;

void feed(TraceCollector& collector, int controller, const char* kind, std::uint32_t power_on, std::uint32_t time_ms,
          const Lines& lines = {}) {
  TraceEntry entry;
  entry.file = "s1err.00";
  entry.controller = controller;
  entry.kind = kind;
  entry.power_on = power_on;
  entry.time_ms = time_ms;
  entry.lines = lines;
  collector.entry(entry);
}

const Lines kLoopError = {"   [[ RA1000 Loop error                             :ENC   /DMP ]]"};
const Lines kDriveNotReady = {"   [[ H40100 Drive not ready                        :HDU   /DMP ]]"};
const Lines kTimeout = {"RTC情報：26/12/22 13:05:12",
                        "  !! 障害[JCB:0x00400000]:ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(DRV)ﾌﾚｰﾑﾀｲﾑｱｳﾄ（ED_TOV 2s)[CDEV:2,RDEV:1](00)"};
const Lines kTimeoutElsewhere = {
    "  !! 障害[JCB:0x00400040]:ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(DRV)ﾌﾚｰﾑﾀｲﾑｱｳﾄ（ED_TOV 2s)[CDEV:0,RDEV:3](00)"};

TEST(TraceCollector, CountsEachLaneByPowerOnCycle) {
  TraceCollector collector("CACHE00.DMP");
  feed(collector, 1, "HCMDTRC", 2, 500);
  feed(collector, 0, "HCMDTRC", 2, 900);
  feed(collector, 0, "HCMDTRC", 2, 100);  // times need not arrive in order
  feed(collector, 0, "HCMDTRC", 3, 40);
  feed(collector, 0, "ERRTRC", 3, 50, kLoopError);
  const triage::TraceStream stream = collector.finish();
  EXPECT_EQ(stream.source, "CACHE00.DMP");
  EXPECT_EQ(stream.entries, 5u);
  // By controller, then in the order the analyser numbers the kinds: HCMDTRC before ERRTRC.
  ASSERT_EQ(stream.lanes.size(), 3u);
  EXPECT_EQ(stream.lanes[0].kind, "HCMDTRC");
  EXPECT_EQ(stream.lanes[0].controller, 0);
  EXPECT_EQ(stream.lanes[1].kind, "ERRTRC");
  EXPECT_EQ(stream.lanes[2].controller, 1);
  const triage::LaneStatistics& lane = stream.lanes[0];
  EXPECT_EQ(lane.entries, 3u);
  ASSERT_EQ(lane.cycles.size(), 2u);
  EXPECT_EQ(lane.cycles[0].power_on, 2u);
  EXPECT_EQ(lane.cycles[0].entries, 2u);
  EXPECT_EQ(lane.cycles[0].first_ms, 100u);
  EXPECT_EQ(lane.cycles[0].last_ms, 900u);
  EXPECT_EQ(lane.cycles[1].first_ms, 40u);
  // The timeline's lanes stand in the same order.
  ASSERT_EQ(stream.timeline.lanes.size(), 3u);
  EXPECT_EQ(stream.timeline.lanes[1].kind, "ERRTRC");
}

TEST(TraceCollector, CountsMessagesByCodeWithFirstAndLastMoment) {
  TraceCollector collector("CACHE00.DMP");
  feed(collector, 1, "ERRTRC", 3, 700, kLoopError);
  feed(collector, 0, "ERRTRC", 2, 9000, kDriveNotReady);
  feed(collector, 0, "ERRTRC", 4, 10, kLoopError);
  feed(collector, 0, "ERRTRC", 4, 20, kLoopError);
  feed(collector, 0, "HCMDTRC", 4, 30, kLoopError);  // only error entries carry messages
  const triage::TraceStream stream = collector.finish();
  ASSERT_EQ(stream.messages.size(), 2u);
  const triage::MessageCount& loop = stream.messages[0];  // the most frequent first
  EXPECT_EQ(loop.code, "RA1000");
  EXPECT_EQ(loop.count, 3u);
  EXPECT_EQ(loop.first.power_on, 3u);
  EXPECT_EQ(loop.first.time_ms, 700u);
  EXPECT_EQ(loop.last.power_on, 4u);
  EXPECT_EQ(loop.last.time_ms, 20u);
  EXPECT_EQ(loop.controllers, (std::vector<int>{0, 1}));
  EXPECT_EQ(stream.messages[1].code, "H40100");
  // Every error entry is a mark of its lane.
  std::uint32_t marked = 0;
  for (const triage::TimelineMark& mark : stream.timeline.marks) marked += mark.count;
  EXPECT_EQ(marked, 4u);
}

// The runs of a merge of more than 64 files come one after the other, each in time order: the
// first and last moment of a message or an obstacle group are the earliest and latest of any
// run, and the first entry's text is the earliest one's.
TEST(TraceCollector, RunsOfOneMergeGiveTheEarliestAndLatestMoment) {
  TraceCollector collector("CACHE00.DMP, auto/TRAC0.DMP");
  feed(collector, 0, "ERRTRC", 2, 500, kLoopError);
  feed(collector, 0, "OBSTRC", 2, 500, kTimeout);
  feed(collector, 0, "ERRTRC", 3, 100, kLoopError);
  feed(collector, 0, "OBSTRC", 3, 100, kTimeout);
  // The second run starts earlier again.
  feed(collector, 1, "ERRTRC", 2, 200, {"   [[ RA1000 Loop error  (second run)               :ENC   /DMP ]]"});
  feed(collector, 1, "OBSTRC", 2, 200, kTimeout);
  feed(collector, 1, "ERRTRC", 2, 900, kLoopError);
  feed(collector, 1, "OBSTRC", 2, 900, kTimeout);
  const triage::TraceStream stream = collector.finish();
  ASSERT_EQ(stream.messages.size(), 1u);
  const triage::MessageCount& loop = stream.messages[0];
  EXPECT_EQ(loop.count, 4u);
  EXPECT_EQ(std::pair(loop.first.power_on, loop.first.time_ms), std::pair(2u, 200u));
  EXPECT_EQ(std::pair(loop.last.power_on, loop.last.time_ms), std::pair(3u, 100u));
  EXPECT_NE(loop.text.find("(second run)"), std::string::npos) << loop.text;
  ASSERT_EQ(stream.obstacles.size(), 1u);
  EXPECT_EQ(std::pair(stream.obstacles[0].first.power_on, stream.obstacles[0].first.time_ms), std::pair(2u, 200u));
  EXPECT_EQ(std::pair(stream.obstacles[0].last.power_on, stream.obstacles[0].last.time_ms), std::pair(3u, 100u));
}

TEST(TraceCollector, GroupsObstaclesAndCountsTheDrivesTheyName) {
  TraceCollector collector("CACHE00.DMP");
  for (int i = 0; i < 3; ++i) feed(collector, 0, "OBSTRC", 2, 100 + i, kTimeout);
  feed(collector, 1, "OBSTRC", 2, 400, kTimeoutElsewhere);
  feed(collector, 1, "OBSTRC", 2, 500, {"  !! 障害[JCB:0x00000000]:MPU検出ｴﾗｰ:ｷｬｯｼｭ障害:ECC訂正ｴﾗｰ(MPU)(00)"});
  feed(collector, 1, "OBSTRC", 2, 600, {"0x01000000 : hex dump of an entry the decoder did not name"});
  collector.failure("s1fail.01", "read error");
  const triage::TraceStream stream = collector.finish();
  EXPECT_EQ(stream.obstacle_entries, 5u);
  ASSERT_EQ(stream.obstacles.size(), 2u);
  const triage::ObstacleGroup& timeouts = stream.obstacles[0];
  EXPECT_EQ(timeouts.count, 4u);
  EXPECT_EQ(timeouts.failed_part, "D-SPC障害");
  ASSERT_EQ(timeouts.drives.size(), 2u);
  EXPECT_EQ(timeouts.drives[0].drive, "CDEV:2,RDEV:1");
  EXPECT_EQ(timeouts.drives[0].count, 3u);
  EXPECT_EQ(timeouts.controllers, (std::vector<int>{0, 1}));
  EXPECT_EQ(timeouts.last.time_ms, 400u);
  EXPECT_EQ(stream.obstacles[1].detail, "ECC訂正ｴﾗｰ(MPU)");
  EXPECT_EQ(stream.failures, std::vector<std::string>{"s1fail.01 : read error"});
}

}  // namespace
