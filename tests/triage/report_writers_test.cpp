// The three report files made from a known model: the summary opens with the findings, the
// JSON carries the same facts for a program, the page stands alone and stays light.
#include "triage/report_writers.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "common/utf8.hpp"
#include "tests/triage/report_fixture.hpp"
#include "triage/findings.hpp"
#include "triage/svg_pictures.hpp"
#include "triage/trace_collector.hpp"
#include "triage/text_format.hpp"

namespace {

using nlohmann::json;

// Splits at newlines and leaves them out. Text after the last newline is dropped, so a last line
// counts just when a newline ends it.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

// A controller's entries as the summary aligns them after its label.
std::string right_aligned(std::uint64_t entries) {
  std::string text = std::to_string(entries);
  return std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + text;
}

// Gives the first line that begins with start, or lines.size() when there is none, which is why
// callers check for a result below the size.
std::size_t line_index(const std::vector<std::string>& lines, const std::string& start) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(start, 0) == 0) return i;
  }
  return lines.size();
}

TEST(SummaryText, OpensWithTheFindingsAndStaysShort) {
  const triage::Report report = triage_test::sample_report();
  const std::string text = triage::summary_text(report);
  const std::vector<std::string> lines = lines_of(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "dumptriage 0.1.0: triage of /data/case42");
  EXPECT_EQ(lines[3], "FINDINGS");
  EXPECT_EQ(lines[4], "  ERROR   hardware-flag         CTL0 of CACHE00.DMP: the hardware-status areas carry the \"L\" flag");
  EXPECT_EQ(lines[5], "          evidence: work/01-dumpcarve/s1hard.00: the \"L\" flag in the hardware-status records");
  // The sections in the order of the road, each present once.
  std::size_t previous = 0;
  for (const char* heading : {"INPUTS", "STEPS", "TRACES  CACHE00.DMP", "HARDWARE FLAG", "LOOP DIAGNOSIS  VRS0.DMP",
                              "LOOP DIAGNOSIS  VRS (loopdiag2)", "AUTOMATIC-DUMP FILES", "DETAILS"}) {
    const std::size_t at = line_index(lines, heading);
    EXPECT_LT(at, lines.size()) << heading;
    EXPECT_GT(at, previous) << heading;
    previous = at;
  }
  // Only the step that failed shows the command line that reruns it.
  EXPECT_EQ(line_index(lines, "         cd work/01-dumpcarve"), lines.size());
  EXPECT_LT(line_index(lines, "         cd work/02-autocarve && autocarve"), lines.size());
  // The loop suspects are findings; the diagnosis says how many it named.
  EXPECT_LT(line_index(lines, "  ERROR   loop-suspect          CTL0/PATH0/LOOP1: Unit-4/ENC-1, Unit-4/HDU-0, Unit-4/HDU-2"),
            lines.size());
  EXPECT_EQ(line_index(lines, "  CTL0/PATH0/LOOP1  #1 Unit-4/ENC-1"), lines.size());
  const std::size_t diagnosis = line_index(lines, "LOOP DIAGNOSIS  VRS0.DMP");
  ASSERT_LT(diagnosis + 1, lines.size());
  EXPECT_EQ(lines[diagnosis + 1].rfind("  " + std::to_string(report.loops.front().suspects.size()) + " parts named on ", 0), 0u)
      << lines[diagnosis + 1];
  EXPECT_LT(line_index(lines, "  CTL0 flagged, CTL1 clear      CACHE00.DMP"), lines.size());
  // The obstacle groups are the obstacle finding's evidence; the trace says what it holds of them.
  EXPECT_LT(line_index(lines, "  obstacles: " + std::to_string(report.traces.front().obstacle_entries) +
                                  " entries of CTL0, CTL1 in 2 groups by detector, failed part and detail (under FINDINGS)"),
            lines.size());
  EXPECT_LT(line_index(lines, "  CACHE00.DMP             3 files (CTL0 2, CTL1 1), 1050896 bytes, 2 of them Complete"),
            lines.size());
  EXPECT_LT(line_index(lines, "      CTL1 CONFIG1.TXT: CONFIG1.TXT : CACHE00.DMP read error"), lines.size());
  // A minute's reading: the thousands of entries are counts, not lines.
  EXPECT_LT(lines.size(), 90u) << text;
}

// A trace whose listing merges several runs of ringview says so, in the summary and the page.
TEST(SummaryText, ATraceOfSeveralRunsSaysItsListingMergesThem) {
  triage::Report report = triage_test::sample_report();
  report.traces.front().runs = 3;
  const std::vector<std::string> lines = lines_of(triage::summary_text(report));
  EXPECT_LT(line_index(lines, "TRACES  CACHE00.DMP  (" + std::to_string(report.traces.front().entries) +
                                  " entries; trace.txt, merged from 3 runs of ringview of 64 files at most)"),
            lines.size());
  EXPECT_NE(triage::report_html(report).find("listed in <code>trace.txt</code>, merged from 3 runs of ringview"),
            std::string::npos);
}

// The trace's kinds stand in one table, the controllers side by side, with every lane's
// entries; each controller's power-on cycles and their spans come before it.
TEST(SummaryText, OneTableHoldsTheEntriesOfEveryControllerAndKind) {
  const triage::Report report = triage_test::sample_report();
  const std::vector<std::string> lines = lines_of(triage::summary_text(report));
  const triage::TraceStream& stream = report.traces.front();
  const std::size_t at = line_index(lines, "TRACES  CACHE00.DMP");
  ASSERT_LT(at, lines.size());
  EXPECT_EQ(lines[at], "TRACES  CACHE00.DMP  (" + std::to_string(stream.entries) + " entries; trace.txt)");
  std::uint64_t listed = 0;
  std::size_t cells = 0;
  for (std::size_t i = at + 1; i < lines.size() && !lines[i].empty(); ++i) {
    if (lines[i].rfind("  CTL", 0) == 0 || lines[i].rfind("  kind", 0) == 0) continue;
    if (lines[i].rfind("  ", 0) != 0 || lines[i][2] == ' ') break;
    // "  DCMDTRC     1800   1822   HCMDTRC ...": a label, then a count or "-" per controller.
    std::istringstream row(lines[i]);
    std::string word;
    while (row >> word) {
      if (word == "-") {
        ++cells;
      } else if (std::isdigit(static_cast<unsigned char>(word[0]))) {
        listed += std::stoull(word);
        ++cells;
      }
    }
  }
  EXPECT_EQ(listed, stream.entries);
  EXPECT_GE(cells, stream.lanes.size());
  for (int controller : {0, 1}) {
    std::uint64_t entries = 0;
    for (const triage::LaneStatistics& lane : stream.lanes) entries += lane.controller == controller ? lane.entries : 0;
    const std::size_t cycles = line_index(lines, "  CTL" + std::to_string(controller) + right_aligned(entries) + " entries, P/S ON ");
    EXPECT_LT(cycles, lines.size()) << controller;
  }
}

// A finding found in copies of one area names the files on one line, with its first counters.
TEST(SummaryText, CopiesOfOneAreaShareTheirEvidence) {
  triage::Report report = triage_test::sample_report();
  triage::LoopDiagnosis copy = report.loops.front();
  copy.file = "VRS1.DMP";
  report.loops.push_back(copy);
  report.findings = triage::derive_findings(report);
  const std::vector<std::string> lines = lines_of(triage::summary_text(report));
  const std::size_t at = line_index(lines, "          evidence: VRS0.DMP, VRS1.DMP: ");
  ASSERT_LT(at + 1, lines.size());
  EXPECT_EQ(lines[at],
            "          evidence: VRS0.DMP, VRS1.DMP: HDU(4,2): write 0, read 2, link 9 (evacuation counters); "
            "HDU(4,4): write 0, read 0, link 3 (evacuation counters)");
  EXPECT_EQ(lines[at + 1].rfind("          advice: ", 0), 0u);
  // The two diagnoses give the same counters: one section names both.
  EXPECT_LT(line_index(lines, "LOOP DIAGNOSIS  VRS0.DMP, VRS1.DMP (loopdiag), the same counters in each"), lines.size());
  EXPECT_EQ(line_index(lines, "LOOP DIAGNOSIS  VRS1.DMP"), lines.size());
}

// Long lists stop after a few rows and say how many more triage.json holds.
TEST(SummaryText, LongListsEndWithHowManyMoreTriageJsonHolds) {
  triage::Report report = triage_test::sample_report();
  triage::TraceStream& stream = report.traces.front();
  stream.messages.clear();
  for (int code = 0; code < 9; ++code) {
    const std::string text = "I0030" + std::to_string(code);
    stream.messages.push_back({text, text + " Battery recovered", 1, {2, 10}, {2, 20}, {0}});
  }
  const std::vector<std::string> lines = lines_of(triage::summary_text(report));
  const std::size_t at = line_index(lines, "  error messages by code, first to last (9 codes)");
  ASSERT_LT(at + 4, lines.size());
  EXPECT_EQ(lines[at + 1], "        1  CTL0        P/S ON 2, 10-20 ms                I00300 Battery recovered");
  EXPECT_EQ(lines[at + 4], "    ... and 6 more codes in triage.json");
  // A tail that would name one row shows the row instead.
  stream.messages.resize(4);
  const std::vector<std::string> four = lines_of(triage::summary_text(report));
  const std::size_t four_at = line_index(four, "  error messages by code, first to last (4 codes)");
  ASSERT_LT(four_at + 5, four.size());
  EXPECT_TRUE(four[four_at + 4].ends_with("  I00303 Battery recovered")) << four[four_at + 4];
  EXPECT_EQ(four[four_at + 5].find("more codes"), std::string::npos);
}

TEST(TriageJson, CarriesTheReportAsData) {
  const triage::Report report = triage_test::sample_report();
  const json doc = json::parse(triage::triage_json(report));
  EXPECT_EQ(doc["schema"], "dumptriage-report");
  EXPECT_EQ(doc["schema_version"], 1);
  EXPECT_EQ(doc["exit_status"], 2);
  ASSERT_EQ(doc["findings"].size(), report.findings.size());
  EXPECT_EQ(doc["findings"][0]["id"], "hardware-flag");
  EXPECT_EQ(doc["findings"][0]["severity"], "error");
  EXPECT_EQ(doc["inventory"]["inputs"][0]["kind"], "web-dump");
  EXPECT_EQ(doc["inventory"]["not_recognised"][0]["reason"], "name not known");
  EXPECT_EQ(doc["steps"][1]["result"], "failed");
  EXPECT_EQ(doc["steps"][0]["command_line"], "cd work/01-dumpcarve && dumpcarve -w");

  const json& trace = doc["traces"][0];
  const triage::TraceStream& stream = report.traces[0];
  EXPECT_EQ(trace["entries"], stream.entries);
  // Lane totals and density cells count the same entries in two ways. An entry lost or counted
  // twice at the edge of a time slot would make the density sum differ from stream.entries.
  std::uint64_t lane_entries = 0, density = 0;
  for (const json& lane : trace["lanes"]) lane_entries += lane["entries"].get<std::uint64_t>();
  for (const json& cycle : trace["timeline"]["cycles"]) {
    for (const json& lane : cycle["density"]) {
      for (const json& n : lane) density += n.get<std::uint64_t>();
    }
  }
  EXPECT_EQ(lane_entries, stream.entries);
  EXPECT_EQ(density, stream.entries);
  // Compared with the stream and not with a literal, because random draws decide how often each
  // code occurs.
  EXPECT_EQ(trace["messages"][0]["code"], stream.messages[0].code);
  EXPECT_EQ(trace["obstacles"][0]["drives"][0]["drive"], "CDEV:2,RDEV:1");
  EXPECT_EQ(trace["obstacles"][0]["failed_part"], "D-SPC障害");
  EXPECT_EQ(trace["failures"][0], "s1ssb.01 : read error");

  const json& loop = doc["loop_diagnosis"][0];
  // Two controllers, two paths and two loops make 8 groups, each with 10 units of 5 drives and one
  // controller block: 8 * 51 = 408.
  EXPECT_EQ(loop["cells"].size(), 8u * 51u);
  EXPECT_EQ(loop["suspects"][0]["text"], "Unit-4/ENC-1");
  EXPECT_EQ(doc["loop_diagnosis"][1]["one_path"], true);
  EXPECT_EQ(doc["hardware_flags"][0]["state"], "flagged");
  EXPECT_EQ(doc["autodump_files"][2]["status"], "CONFIG1.TXT : CACHE00.DMP read error");
}

TEST(TriageJson, NamesFromTheDumpThatAreNotUtf8StayValid) {
  triage::Report report = triage_test::sample_report(100);
  report.inventory.unrecognised.push_back({"\x82\xa0.txt", "name not known", 1});  // a code page 932 name
  const json doc = json::parse(triage::triage_json(report));
  // Neither 0x82 nor 0xA0 can begin a UTF-8 sequence, so each becomes its own U+FFFD, the bytes EF
  // BF BD, and ".txt" stays. Left raw, they would make json::parse throw.
  EXPECT_EQ(doc["inventory"]["not_recognised"].back()["path"], "\xEF\xBF\xBD\xEF\xBF\xBD.txt");
}

TEST(ReportHtml, StandsAloneAndEscapesWhatItQuotes) {
  triage::Report report = triage_test::sample_report();
  report.inventory.unrecognised.push_back({"<script>alert(1)</script>.txt", "name not known", 1});
  const std::string html = triage::report_html(report);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  // Marks of a script or of something loaded from elsewhere. The ban on "http:" also rules out an
  // xmlns attribute with its address, so the inline pictures have to do without one.
  for (const char* outside : {"<script", "http:", "https:", " src=", "<link", "@import", "url("}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;.txt"), std::string::npos);
  EXPECT_NE(html.find("<svg class=\"timeline\""), std::string::npos);
  EXPECT_NE(html.find("<svg class=\"messages\""), std::string::npos);
  EXPECT_EQ(std::count(html.begin(), html.end(), '\n') > 0, true);
  std::size_t heatmaps = 0;
  for (std::size_t at = html.find("<svg class=\"heatmap\""); at != std::string::npos; at = html.find("<svg class=\"heatmap\"", at + 1)) {
    ++heatmaps;
  }
  EXPECT_EQ(heatmaps, 2u);
  // Repair leaves the text as it is when the page is valid UTF-8 already.
  EXPECT_EQ(common::repaired_utf8(html), html);
  // Findings of one id repeat their data-id; element ids stay unique for links into the page.
  std::set<std::string> ids;
  // The leading space keeps data-id out, where a hyphen stands before "id". The regex is a named
  // object because the iterators refer to it for as long as they run.
  const std::regex id_attribute(" id=\"([^\"]*)\"");
  for (auto at = std::sregex_iterator(html.begin(), html.end(), id_attribute); at != std::sregex_iterator(); ++at) {
    EXPECT_TRUE(ids.insert((*at)[1]).second) << "id " << (*at)[1] << " repeated";
  }
}

// A controller that rebooted two hundred times: every panel keeps a width and stays inside the
// picture.
TEST(ReportHtml, ManyPowerOnCyclesStayInsideThePicture) {
  triage::TraceCollector collector("TRAC0.DMP");
  const std::vector<std::string> lines;
  for (std::uint32_t cycle = 1; cycle <= 200; ++cycle) {
    for (std::uint32_t i = 0; i < 20; ++i) {
      triage::TraceEntry entry;
      entry.file = "s1host.00";
      entry.controller = 0;
      entry.kind = "HCMDTRC";
      entry.power_on = cycle;
      // The length grows with the cycle: the last entry lies 703 ms after the first in cycle 1 and
      // 140600 ms after it in cycle 200, so short and long panels share the picture.
      entry.time_ms = 1000 + i * 37 * cycle;
      entry.lines = lines;
      collector.entry(entry);
    }
  }
  const std::string svg = triage::timeline_svg(collector.finish());
  // Finds rects that write x before width; the space before x keeps rx out. A minus sign is
  // accepted so that a negative position is caught below and not passed over.
  const std::regex rect(R"re(<rect[^>]* x="([-0-9.]+)"[^>]* width="([-0-9.]+)")re");
  std::size_t rects = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), rect), end; it != end; ++it, ++rects) {
    const double x = std::stod((*it)[1]), width = std::stod((*it)[2]);
    EXPECT_GT(width, 0) << (*it)[0];
    EXPECT_GE(x, 0) << (*it)[0];
    EXPECT_LE(x + width, triage::kViewWidth) << (*it)[0];
  }
  // Without this count, a pattern that matched nothing would let the loop pass with no rect
  // checked.
  EXPECT_GT(rects, 200u);
}

// The 64-ring bench merges a million entries; its page must stay under 5 MB.
TEST(ReportHtml, AMillionEntriesMakeALightPage) {
  const triage::Report report = triage_test::sample_report(1000000);
  const std::string html = triage::report_html(report);
  EXPECT_LT(html.size(), 5u << 20);
  std::smatch marks;
  const std::regex mark("class=\"mark\"");
  // About 7 entries in 100 are ERRTRC or OBSTRC, so one mark for each would come to some 70,000.
  // The limit demands that the marks do not grow with the entries.
  EXPECT_LT(std::distance(std::sregex_iterator(html.begin(), html.end(), mark), std::sregex_iterator()), 4000);
}

}  // namespace
