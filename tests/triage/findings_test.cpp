// The findings the rules state from a report's facts, and the exit status they make.
#include "triage/findings.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/triage/report_fixture.hpp"

namespace {

using namespace triage;

// Keeps the order and the repeats, so comparing the result checks both the sequence of the
// findings and how often each rule spoke.
std::vector<std::string> ids(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const Finding& f : findings) out.push_back(f.id);
  return out;
}

// Returns a pointer into the caller's vector, or null when no finding has the id. It holds only as
// long as that vector lives unchanged, so the callers pass named vectors and check for null first.
const Finding* first_with(const std::vector<Finding>& findings, const std::string& id) {
  const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.id == id; });
  return found == findings.end() ? nullptr : &*found;
}

// The smallest report that counts as recognised. Without the one input the exit status would be 3
// whatever the findings say, and the tests of 0, 1 and 2 could not tell their cases apart.
Report with_input() {
  Report report;
  report.dump_folder = "/data/case42";
  report.inventory.inputs.push_back({"VRS", {InputKind::backend_error_area, -1, "", Generation::current}, 10});
  return report;
}

TEST(Findings, TheSampleReportStatesEachRuleOnce) {
  const Report report = triage_test::sample_report();
  // Errors first, then warnings, then notices; the rules' order within a severity.
  EXPECT_EQ(ids(report.findings),
            (std::vector<std::string>{"hardware-flag", "loop-suspect", "loop-suspect", "loop-suspect", "loop-suspect",
                                      "loop-suspect", "obstacle", "error-messages", "step-failed", "not-recognised"}));
  EXPECT_EQ(report_exit_status(report), 2);  // a step failed, whatever else was found
}

// Three states, two findings: a flagged controller is named with its file as evidence, a missing
// area gives a warning of its own, and a clear flag gives nothing. The flagged one raises the exit
// status to 1.
TEST(Findings, HardwareFlagNamesTheFlaggedControllersAndTheMissingOnes) {
  Report report = with_input();
  report.hardware_flags = {{"CACHE00.DMP", 0, FlagState::flagged, "s1hard.00"},
                           {"CACHE00.DMP", 1, FlagState::clear, "s1hard.01"},
                           {"TRAC1.DMP", 1, FlagState::missing, ""}};
  const std::vector<Finding> findings = derive_findings(report);
  ASSERT_EQ(ids(findings), (std::vector<std::string>{"hardware-flag", "hardware-flag-missing"}));
  EXPECT_EQ(findings[0].title, "CTL0 of CACHE00.DMP: the hardware-status areas carry the \"L\" flag");
  EXPECT_EQ(findings[0].evidence.size(), 1u);
  EXPECT_EQ(findings[0].evidence[0].file, "s1hard.00");
  EXPECT_EQ(findings[1].severity, Severity::warning);
  EXPECT_EQ(findings[1].title, "CTL1 of TRAC1.DMP: no hardware-status area, the flag was not checked");
  report.findings = findings;
  EXPECT_EQ(report_exit_status(report), 1);
}

TEST(Findings, LoopSuspectsAdviseThePartsInTheOrderTheIsolationNamesThem) {
  const Report report = triage_test::sample_report();
  const Finding* enclosure = first_with(report.findings, "loop-suspect");
  ASSERT_NE(enclosure, nullptr);
  EXPECT_EQ(enclosure->title, "CTL0/PATH0/LOOP1: Unit-4/ENC-1, Unit-4/HDU-0, Unit-4/HDU-2");
  // The advice keeps the order of the title and spells out its parts: Unit-4/ENC-1 becomes
  // "enclosure ENC-1 of unit 4", and Unit-4/HDU-0 becomes "drive HDU 4/0".
  EXPECT_EQ(enclosure->advice,
            "Check or replace, in this order: enclosure ENC-1 of unit 4, drive HDU 4/0, drive HDU 4/2.");
  ASSERT_EQ(enclosure->evidence.size(), 1u);
  EXPECT_EQ(enclosure->evidence[0].file, "VRS0.DMP");
  EXPECT_EQ(enclosure->evidence[0].items,
            (std::vector<std::string>{"HDU(4,2): write 0, read 2, link 9 (evacuation counters)",
                                      "HDU(4,4): write 0, read 0, link 3 (evacuation counters)"}));
  // "Unit-255" names no part before the first drive of the loop: no advice for it.
  const auto none_before = std::find_if(report.findings.begin(), report.findings.end(), [](const Finding& f) {
    return f.title.rfind("CTL1/PATH0/LOOP0", 0) == 0;
  });
  ASSERT_NE(none_before, report.findings.end());
  EXPECT_EQ(none_before->advice, "Check or replace, in this order: drive HDU 0/0, enclosure ENC-0 of unit 0.");
}

// VRS, VRS0.DMP and VRS1.DMP often hold one area: its suspects are stated once, with every
// file as evidence; a suspect found in one file only stays a finding of its own.
TEST(Findings, TheSameSuspectInSeveralDumpsIsOneFindingWithEveryFile) {
  Report report = triage_test::sample_report();
  const std::size_t alone = derive_findings(report).size();
  LoopDiagnosis copy = report.loops.front();
  // Only the file name differs from the first diagnosis, so each of its suspects has a twin, and
  // the number of findings must not grow.
  copy.file = "VRS1.DMP";
  report.loops.push_back(copy);
  const std::vector<Finding> findings = derive_findings(report);
  EXPECT_EQ(findings.size(), alone);
  const Finding* enclosure = first_with(findings, "loop-suspect");
  ASSERT_NE(enclosure, nullptr);
  ASSERT_EQ(enclosure->evidence.size(), 2u);
  EXPECT_EQ(enclosure->evidence[0].file, "VRS0.DMP");
  EXPECT_EQ(enclosure->evidence[1].file, "VRS1.DMP");
  EXPECT_EQ(enclosure->evidence[1].items, enclosure->evidence[0].items);
  // The diagnosis at loops[1] was not duplicated, so its suspects must still lead findings of
  // their own, with that file as the first evidence.
  const auto one_path = std::count_if(findings.begin(), findings.end(), [&](const Finding& f) {
    return f.id == "loop-suspect" && f.evidence.front().file == report.loops[1].file;
  });
  EXPECT_GT(one_path, 0);
}

TEST(Findings, ObstaclesAdviseTheMostFrequentFailureAndItsDrive) {
  const Report report = triage_test::sample_report();
  const Finding* obstacle = first_with(report.findings, "obstacle");
  ASSERT_NE(obstacle, nullptr);
  const TraceStream& stream = report.traces.front();
  // The entry count is taken from the sample's stream, so it follows the fixture; the number of
  // failure kinds is fixed at 2.
  EXPECT_EQ(obstacle->title, std::to_string(stream.obstacle_entries) + " obstacle entries in CACHE00.DMP, 2 kinds of failure");
  // Compared as a prefix, up to "named ": the test leaves the text after it open.
  EXPECT_EQ(obstacle->advice.rfind("Look first at the failed part of the most frequent failure: D-SPC障害 "
                                   "((DRV)ﾌﾚｰﾑﾀｲﾑｱｳﾄ（ED_TOV 2s)), at the drive CDEV:2,RDEV:1, named ",
                                   0),
            0u)
      << obstacle->advice;
}

TEST(Findings, OnlyHardwareErrorMessagesAreAFinding) {
  Report report = with_input();
  TraceStream stream;
  stream.source = "CACHE00.DMP";
  stream.messages = {{"W03000", "W03000 Battery alarm", 4, {}, {}, {0}},
                     {"I00300", "I00300 Battery recovered", 2, {}, {}, {0}}};
  report.traces.push_back(stream);
  // Warning and information messages, W03000 and I00300 here, raise no finding however often they
  // occur.
  EXPECT_EQ(ids(derive_findings(report)), std::vector<std::string>{});
  report.traces[0].messages.push_back({"RA1000", "RA1000 Loop error", 3, {}, {}, {1}});
  report.traces[0].messages.push_back({"H40100", "H40100 Drive not ready", 1, {}, {}, {1}});
  const std::vector<Finding> findings = derive_findings(report);
  ASSERT_EQ(ids(findings), std::vector<std::string>{"error-messages"});
  EXPECT_EQ(findings[0].severity, Severity::warning);
  // The title adds up the entries, not the codes: 3 of RA1000 and 1 of H40100 make 4, and the 6
  // entries of the other two messages stay out.
  EXPECT_EQ(findings[0].title, "4 hardware and microprogram error messages in CACHE00.DMP");
  report.findings = findings;
  EXPECT_EQ(report_exit_status(report), 0);  // a warning alone flags nothing
}

TEST(Findings, StepsThatDidNotRunAreOneFindingAndMakeTheReportIncomplete) {
  Report report = with_input();
  // One program appears twice, to separate steps from programs: the title counts 3 steps but names
  // dumpcarve once, in the order of first appearance, while the evidence keeps one item per step.
  report.steps = {{1, "dumpcarve", {"-w"}, "01-dumpcarve", "", "CACHE00.DMP", StepResult::not_run, "no entry", 0, 0},
                  {2, "autocarve", {}, "02-autocarve", "", "CACHE00.DMP", StepResult::not_run, "no entry", 0, 0},
                  {3, "dumpcarve", {"-z"}, "03-dumpcarve", "", "TRAC0.DMP", StepResult::not_run, "no entry", 0, 0}};
  const std::vector<Finding> findings = derive_findings(report);
  ASSERT_EQ(ids(findings), std::vector<std::string>{"step-not-run"});
  EXPECT_EQ(findings[0].title, "3 steps did not run (dumpcarve, autocarve)");
  EXPECT_EQ(findings[0].evidence[0].items.size(), 3u);
  report.findings = findings;
  // Steps that did not run weigh as much as failed ones: either way the report is incomplete,
  // which is status 2.
  EXPECT_EQ(report_exit_status(report), 2);
}

TEST(Findings, NothingRecognisedIsExitStatusThree) {
  Report report;
  report.inventory.unrecognised = {{"notes.txt", "name not known", 5}};
  report.findings = derive_findings(report);
  EXPECT_EQ(ids(report.findings), std::vector<std::string>{"not-recognised"});
  // An unrecognised file alone does not count as input, so the status is 3 despite the finding.
  // The line below is the counterpart: one input and no findings give 0.
  EXPECT_EQ(report_exit_status(report), 3);
  EXPECT_EQ(report_exit_status(with_input()), 0);
}

}  // namespace
