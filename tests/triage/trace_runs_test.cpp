// The runs of a merge of more trace files than ringview takes, spooled and merged again: where
// the power-on starts and the file messages of several runs stand in the one listing, and a
// spool that cannot be read whole is no listing that looks whole.
#include "triage/trace_runs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/temp_dir.hpp"

namespace {

struct Merged {
  std::string failure, text, json;
};

Merged merge(const std::vector<std::string>& spools) {
  Merged merged;
  {
    common::Output text(merged.text), json(merged.json);
    merged.failure = triage::merge_spools(spools, ringview::Settings{}, text, json);
  }
  return merged;
}

// A power-on start stands once where the count of the whole listing rises, whichever run
// gave it; a file a run dropped before its first entry opens the listing.
TEST(TraceRuns, PowerOnStartsStandOnceWhereTheWholeListingRises) {
  test_support::TempDir dir;
  const ringview::Settings settings;
  {
    triage::RunSpool first(dir.file("first.spool"), settings);
    ASSERT_TRUE(first.is_open());
    first.power_on_started(1);
    first.power_on_started(2);
    EXPECT_TRUE(first.close());
    triage::RunSpool second(dir.file("second.spool"), settings);
    second.input_failed("../02-dumpcarve/s1host.01", ringview::InputFailure::read);
    second.power_on_started(1);
    second.power_on_started(3);
    EXPECT_TRUE(second.close());
  }
  const Merged merged = merge({dir.file("first.spool"), dir.file("second.spool")});
  EXPECT_EQ(merged.failure, "");
  EXPECT_EQ(merged.text,
            "../02-dumpcarve/s1host.01 : read error\n"
            "<<<<<<<< P/S ON START : 1 回目 >>>>>>>>\n"
            "<<<<<<<< P/S ON START : 2 回目 >>>>>>>>\n"
            "<<<<<<<< P/S ON START : 3 回目 >>>>>>>>\n");
  EXPECT_EQ(std::count(merged.json.begin(), merged.json.end(), '\n'), 4);
  EXPECT_NE(merged.json.find("\"power_on\":3"), std::string::npos) << merged.json;
}

// A spool that is missing or cut short names itself.
TEST(TraceRuns, ASpoolMissingOrCutShortIsTheFailure) {
  test_support::TempDir dir;
  {
    triage::RunSpool whole(dir.file("whole.spool"), ringview::Settings{});
    whole.power_on_started(1);
  }
  std::ofstream(dir.file("short.spool"), std::ios::binary) << std::string(5, '\0');
  EXPECT_EQ(merge({dir.file("whole.spool"), dir.file("short.spool")}).failure, "cannot read " + dir.file("short.spool"));
  EXPECT_EQ(merge({dir.file("whole.spool"), dir.file("none.spool")}).failure, "cannot read " + dir.file("none.spool"));
  EXPECT_EQ(merge({dir.file("whole.spool")}).failure, "");
}

}  // namespace
