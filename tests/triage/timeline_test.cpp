// The timeline bins entries as they come: whatever the order and spread of their times, every
// entry is counted once, in the bin that covers its time, and the finished timeline stays
// within its columns.
#include "triage/timeline.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "tools/gen/random.hpp"

namespace {

using triage::Timeline;
using triage::TimelineBinner;

std::uint64_t lane_total(const Timeline& timeline, std::size_t lane) {
  std::uint64_t total = 0;
  for (const triage::TimelineCycle& cycle : timeline.cycles) {
    total = std::accumulate(cycle.density[lane].begin(), cycle.density[lane].end(), total);
  }
  return total;
}

std::size_t columns(const Timeline& timeline) {
  std::size_t n = 0;
  for (const triage::TimelineCycle& cycle : timeline.cycles) n += cycle.bins();
  return n;
}

TEST(Timeline, EveryEntryLandsInTheBinCoveringItsTime) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> times;
  };
  const std::vector<Case> cases = {
      {"one entry", {3600000}},
      {"rising", {0, 1, 2, 3, 1000, 5000000}},
      {"falling, the bins must widen downwards", {4000000000u, 3999999999u, 1000, 0}},
      {"the whole range of the clock", {0, 4294967295u, 77, 2147483648u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimelineBinner binner;
    const std::size_t lane = binner.lane(0, "HCMDTRC");
    for (std::uint32_t t : c.times) binner.add(lane, 2, t);
    const Timeline timeline = binner.finish({lane});
    ASSERT_EQ(timeline.cycles.size(), 1u);
    EXPECT_EQ(lane_total(timeline, 0), c.times.size());
    const triage::TimelineCycle& cycle = timeline.cycles[0];
    for (std::uint32_t t : c.times) {
      ASSERT_GE(t, cycle.start_ms);
      const std::uint64_t bin = (t - cycle.start_ms) / cycle.bin_ms;
      ASSERT_LT(bin, cycle.bins());
      EXPECT_GT(cycle.density[0][bin], 0u) << t;
    }
    EXPECT_LE(cycle.bins(), cycle.columns);
  }
}

TEST(Timeline, CyclesShareTheColumnsAndLanesFollowTheGivenOrder) {
  TimelineBinner binner;
  const std::size_t errors = binner.lane(1, "ERRTRC");
  const std::size_t commands = binner.lane(0, "HCMDTRC");
  gen::Random random(3);
  for (int i = 0; i < 20000; ++i) binner.add(commands, 2, 3600000 + random.below(3600000));
  for (int i = 0; i < 50; ++i) binner.add(commands, 7, 1000 + random.below(2000));  // a short power-on
  for (int i = 0; i < 30; ++i) binner.add(errors, 5, 100 * i);
  const Timeline timeline = binner.finish({commands, errors});
  ASSERT_EQ(timeline.lanes.size(), 2u);
  EXPECT_EQ(timeline.lanes[0].kind, "HCMDTRC");
  EXPECT_EQ(lane_total(timeline, 0), 20050u);
  EXPECT_EQ(lane_total(timeline, 1), 30u);
  ASSERT_EQ(timeline.cycles.size(), 3u);
  EXPECT_EQ(timeline.cycles[0].power_on, 2u);
  EXPECT_EQ(timeline.cycles[1].power_on, 5u);
  EXPECT_EQ(timeline.cycles[2].power_on, 7u);
  // The hour-long cycle takes most of the columns; the short ones still get a few.
  EXPECT_GT(timeline.cycles[0].columns, timeline.cycles[2].columns);
  EXPECT_GE(timeline.cycles[2].columns, triage::kMinCycleColumns);
  EXPECT_LE(columns(timeline), triage::kTimelineColumns + 3 * triage::kMinCycleColumns);
}

TEST(Timeline, MarksKeepTheirCountTheWorstLevelAndTheFirstTexts) {
  TimelineBinner binner;
  const std::size_t lane = binner.lane(0, "ERRTRC");
  for (int i = 0; i < 5; ++i) {
    binner.add(lane, 2, 1000 + i);
    binner.mark(lane, 2, 1000 + i, i == 3 ? triage::MarkLevel::error : triage::MarkLevel::information,
                "message " + std::to_string(i));
  }
  // Far away in time, so that the bins widen and the first five merge into one bin.
  binner.add(lane, 2, 9000000);
  binner.mark(lane, 2, 9000000, triage::MarkLevel::warning, "late");
  const Timeline timeline = binner.finish({lane});
  ASSERT_EQ(timeline.marks.size(), 2u);
  const triage::TimelineMark& early = timeline.marks[0];
  EXPECT_EQ(early.count, 5u);
  EXPECT_EQ(early.level, triage::MarkLevel::error);
  EXPECT_EQ(early.texts, (std::vector<std::string>{"message 0", "message 1", "message 2"}));
  EXPECT_EQ(timeline.marks[1].texts, std::vector<std::string>{"late"});
  EXPECT_EQ(timeline.marks[1].bin, timeline.cycles[0].bins() - 1);
}

// A million entries cost the same few bins as a hundred.
TEST(Timeline, AMillionEntriesStayInTheirBins) {
  TimelineBinner binner;
  std::vector<std::size_t> lanes;
  for (int kind = 0; kind < 4; ++kind) lanes.push_back(binner.lane(kind % 2, kind < 2 ? "HCMDTRC" : "MODUTRC"));
  for (std::uint32_t i = 0; i < 1000000; ++i) binner.add(lanes[i % 4], 1, 1 + i * 64);
  const Timeline timeline = binner.finish(lanes);
  EXPECT_EQ(lane_total(timeline, 0) + lane_total(timeline, 1) + lane_total(timeline, 2) + lane_total(timeline, 3),
            1000000u);
  EXPECT_LE(columns(timeline), triage::kTimelineColumns);
}

}  // namespace
