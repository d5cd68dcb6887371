// The generated sample sets read back whole: both generations pass the generation test, every
// ring reads to its end, and each decoded kind shows its decoded form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ringweave/early_fixture.hpp"
#include "tools/gen/early_trace.hpp"

namespace {

using namespace ringweave_test;

TEST(SampleSet, BothGenerationsMergeWithoutComplaint) {
  for (bool second : {false, true}) {
    test_support::TempDir dir;
    gen::EarlySampleSet set;
    set.second_generation = second;
    set.entry_count = 40;
    ASSERT_TRUE(gen::write_early_sample_set(dir.path(), set, 3));
    std::vector<std::string> args = dir.names();
    // The bare names serve as input arguments because the program below is started with the sample
    // folder as its working folder.
    ASSERT_EQ(args.size(), 16u);
    if (second) args.push_back("-qz220");
    const auto result = test_support::run_program(test_support::program_path("ringweave"), args, dir.path());
    EXPECT_EQ(result.status, 0);
    // Standard error must equal the banner exactly, so a single extra warning fails the test even
    // when the status is 0.
    EXPECT_EQ(result.err, kBanner);
    const std::vector<std::string> decoded_forms = {"Trace Kind = DCMDTRC", "Trace Kind = SSBTRC", "## Command receive(",
                                "## Status send    (", "** FFC Interrupt(S):", "** FFC Interrupt(E):", "          rch[",
                                "        0x0000", "Trace Kind = ERRTRC", "Trace Kind = OBSTRC", power_on(2)};
    // Each form is searched from the start of the output, so neither order nor repetition is
    // checked.
    for (const std::string& decoded : decoded_forms) {
      EXPECT_NE(result.out.find(decoded), std::string::npos) << decoded << (second ? " (second generation)" : "");
    }
    // With power_on(2) required in the list above, this sets the upper bound: 2 must appear and 3
    // must not.
    EXPECT_EQ(result.out.find(power_on(3)), std::string::npos);
    EXPECT_TRUE(result.out.ends_with(kEnd));
  }
}

}  // namespace
