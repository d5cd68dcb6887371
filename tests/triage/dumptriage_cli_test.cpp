// dumptriage end to end on the generated dump folders: what it recognises, the numbers it reports
// against what the programs print for the same files, its exit statuses, and above all a dump
// folder left exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <nlohmann/json.hpp>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/triage/folder_snapshot.hpp"
#include "tools/gen/triage_folder.hpp"

namespace {

using nlohmann::json;
using test_support::RunResult;
namespace fs = std::filesystem;

// The working folder is part of each case: relative dump and report names are resolved against it,
// and a run without DUMPDIR takes it as the dump folder.
RunResult triage_run(const std::vector<std::string>& args, const std::string& cwd) {
  return test_support::run_program(test_support::program_path("dumptriage"), args, cwd);
}

// The parser throws on text that is not JSON, an unopened file included, so a report that was not
// written fails the test at this point.
json read_json(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// Binary mode keeps line ends and non-ASCII bytes as they are, which the byte-for-byte comparisons
// below rely on. A file that does not open reads as an empty string.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A triage of a generated folder: its triage.json and the report folder that holds it.
struct Triaged {
  json report;
  std::string folder;
};

// Generates a dump folder of the kind in dir/dump and triages it quietly into dir/report;
// nothing when the folder could not be generated.
std::optional<Triaged> triage_generated(const std::string& kind, std::uint32_t seed, const test_support::TempDir& dir) {
  const std::string dump = dir.file("dump");
  fs::create_directory(dump);
  if (!gen::write_triage_folder(kind, dump, seed)) return std::nullopt;
  const std::string folder = dir.file("report");
  triage_run({"-q", "-o", folder, dump}, dir.path());
  return Triaged{read_json(folder + "/triage.json"), folder};
}


// The exit status a folder's facts call for: a failing program makes the report incomplete,
// a flag, a suspect or an obstacle is a finding to act on.
int expected_status(const gen::TriageFolder& facts) {
  // Tested first because an incomplete report outranks a finding: a folder with both a failing
  // program and a flagged controller calls for 2, not 1.
  if (!facts.failing_programs.empty()) return 2;
  const bool flagged = std::any_of(facts.hard_flags.begin(), facts.hard_flags.end(),
                                   [](const gen::HardFlagFact& fact) { return fact.flag == gen::HardFlag::flagged; });
  // The whole chain of || is the condition of the ?:, so one of the three facts is enough for 1.
  return flagged || facts.loop_suspects || facts.obstacles ? 1 : 0;
}

std::vector<std::string> words_of(const json& step) {
  std::vector<std::string> words;
  for (const json& word : step["arguments"]) words.push_back(word);
  return words;
}

// A step's program run again as a program in the step's folder, with options before the step's
// own arguments.
RunResult run_step_again(const std::string& report_folder, const json& step, std::vector<std::string> options = {}) {
  const std::vector<std::string> words = words_of(step);
  options.insert(options.end(), words.begin(), words.end());
  return test_support::run_program(test_support::program_path(step["program"].get<std::string>()), options,
                                   report_folder + "/" + step["folder"].get<std::string>());
}

// Entries per controller and kind, as ringview's or ringweave's JSON Lines give them.
std::map<std::pair<int, std::string>, std::uint64_t> lanes_in_json_lines(const std::string& lines) {
  std::map<std::pair<int, std::string>, std::uint64_t> lanes;
  std::size_t from = 0;
  while (from < lines.size()) {
    // The last line may lack its newline. For "a\nb" the first pass takes "a" and moves to 2; the
    // second finds no newline, substr stops at the end of the text, and from becomes 3, the size,
    // which ends the loop.
    const std::size_t end = lines.find('\n', from);
    const json record = json::parse(lines.substr(from, end - from));
    from = end == std::string::npos ? lines.size() : end + 1;
    if (record["type"] != "entry") continue;
    // An entry without a controller is counted under -1, because the report's lanes are read as
    // plain integers and the two maps must have equal keys.
    ++lanes[{record["controller"].is_null() ? -1 : record["controller"].get<int>(), record["kind"]}];
  }
  return lanes;
}

std::map<std::pair<int, std::string>, std::uint64_t> lanes_in_report(const json& trace) {
  std::map<std::pair<int, std::string>, std::uint64_t> lanes;
  // Assigned rather than added: the report holds finished totals, where the JSON Lines are counted
  // entry by entry.
  for (const json& lane : trace["lanes"]) lanes[{lane["controller"].get<int>(), lane["kind"]}] = lane["entries"];
  return lanes;
}

// The trace of the report a merge step fed: the one whose listings hold the step's listing,
// trace.txt for every run of the trace areas' merge, traces/NN-program.txt for an early trace.
std::size_t trace_of_step(const json& report, const json& step) {
  const std::string listing = step["program"] == "ringview"
                                  ? "trace.txt"
                                  : "traces/" + step["folder"].get<std::string>().substr(5) + ".txt";
  for (std::size_t i = 0; i < report["traces"].size(); ++i) {
    const json& listings = report["traces"][i]["listings"];
    if (std::find(listings.begin(), listings.end(), listing) != listings.end()) return i;
  }
  return report["traces"].size();
}

using Lanes = std::map<std::pair<int, std::string>, std::uint64_t>;

// What the programs themselves print in a step's folder, run as separate programs on the same
// copies, against the step's kept output and the report's numbers; a merge's entries per
// controller and kind are added to those of its trace in lanes. Only the programs that write
// nothing into their folder are run again.
void check_step_against_program(const std::string& report_folder, const json& report, const json& step,
                                std::map<std::size_t, Lanes>& lanes) {
  const std::string program = step["program"];
  if (program != "ringview" && program != "ringweave" && program != "loopdiag" && program != "loopdiag2") return;
  SCOPED_TRACE(step["command_line"].get<std::string>());
  const std::string folder = report_folder + "/" + step["folder"].get<std::string>();
  const std::vector<std::string> words = words_of(step);
  const RunResult plain = run_step_again(report_folder, step);
  EXPECT_EQ(plain.status, step["exit_status"]);
  EXPECT_TRUE(plain.out == read_bytes(report_folder + "/" + step["output"].get<std::string>()));

  const bool loop_diagnosis = program == "loopdiag" || program == "loopdiag2";
  std::vector<std::string> json_words = words;
  json_words.insert(loop_diagnosis ? json_words.end() : json_words.begin(), "--json");
  const RunResult as_json = test_support::run_program(test_support::program_path(program), json_words, folder);
  if (loop_diagnosis) {
    if (step["result"] != "ok") return;
    std::size_t suspects = 0;
    const json document = json::parse(as_json.out);
    for (const json& combination : document["combinations"]) {
      suspects += combination["isolation"]["suspects"].size();
    }
    const auto diagnosis = std::find_if(report["loop_diagnosis"].begin(), report["loop_diagnosis"].end(),
                                        [&](const json& d) { return d["file"] == step["subject"]; });
    ASSERT_NE(diagnosis, report["loop_diagnosis"].end());
    EXPECT_EQ((*diagnosis)["suspects"].size(), suspects);
    return;
  }
  const std::size_t trace = trace_of_step(report, step);
  ASSERT_LT(trace, report["traces"].size());
  for (const auto& [lane, entries] : lanes_in_json_lines(as_json.out)) lanes[trace][lane] += entries;
}

// One test per kind of folder, each within the test time limit under the sanitizers too.
class EveryGeneratedFolder : public testing::TestWithParam<gen::TriageFolderKind> {};

TEST_P(EveryGeneratedFolder, GetsTheProgramsOwnNumbersAndIsLeftAsItWas) {
  const gen::TriageFolderKind& kind = GetParam();
  test_support::TempDir dir;
  const std::string dump = dir.file("dump");
  fs::create_directory(dump);
  const std::optional<gen::TriageFolder> facts = gen::write_triage_folder(kind.name, dump, 21);
  ASSERT_TRUE(facts);
  const triage_test::FolderSnapshot before = triage_test::snapshot(dump);

  const std::string report_folder = dir.file("report");
  std::vector<std::string> args = {"-q", "-o", report_folder, dump};
  if (std::string_view(kind.name).ends_with("one-path")) args.push_back("--one-path");
  const RunResult run = triage_run(args, dir.path());
  EXPECT_EQ(run.status, expected_status(*facts)) << run.err;
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dump)), std::vector<std::string>{});

  const json report = read_json(report_folder + "/triage.json");
  EXPECT_EQ(report["exit_status"], run.status);
  std::vector<std::string> found, wanted;
  for (const json& input : report["inventory"]["inputs"]) found.push_back(input["path"].get<std::string>() + " " + input["kind"].get<std::string>());
  for (const gen::TriageInput& input : facts->inputs) wanted.push_back(input.path + " " + input.kind);
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(found, wanted);
  EXPECT_EQ(report["inventory"]["not_recognised"].size(), facts->unrecognised.size());
  for (const char* file : {"summary.txt", "report.html"}) EXPECT_TRUE(fs::exists(report_folder + "/" + file));

  // The programs the damage is aimed at fail (and the steps that read what they cut short may
  // fail after them); an undamaged folder fails no step.
  ASSERT_FALSE(report["steps"].empty());
  std::set<std::string> failed;
  std::map<std::size_t, Lanes> lanes;
  for (const json& step : report["steps"]) {
    EXPECT_NE(step["result"], "not-run") << step["command_line"];
    EXPECT_TRUE(fs::is_regular_file(report_folder + "/" + step["output"].get<std::string>()));
    if (step["result"] == "failed") failed.insert(step["program"].get<std::string>());
    check_step_against_program(report_folder, report, step, lanes);
  }
  // Every trace holds the entries of its runs, and the trace areas of all dumps make one trace.
  for (const auto& [trace, counted] : lanes) EXPECT_EQ(lanes_in_report(report["traces"][trace]), counted);
  EXPECT_LE(std::count_if(report["traces"].begin(), report["traces"].end(),
                          [](const json& trace) { return trace["listing"] == "trace.txt"; }),
            1);
  for (const std::string& program : facts->failing_programs) EXPECT_TRUE(failed.contains(program)) << program;
  if (!facts->failing_programs.empty()) return;
  EXPECT_EQ(failed, std::set<std::string>{});

  // The planted findings are in the report.
  const bool flagged = std::any_of(facts->hard_flags.begin(), facts->hard_flags.end(),
                                   [](const gen::HardFlagFact& fact) { return fact.flag == gen::HardFlag::flagged; });
  EXPECT_EQ(std::any_of(report["hardware_flags"].begin(), report["hardware_flags"].end(),
                        [](const json& flag) { return flag["state"] == "flagged"; }),
            flagged);
  // The messages are planted in the trace areas of the dumps, which make one trace together.
  std::map<std::string, std::size_t> planted;
  for (const gen::PlantedMessages& messages : facts->messages) planted[messages.code] += messages.count;
  for (const auto& [code, count] : planted) {
    SCOPED_TRACE(code);
    bool counted = false;
    for (const json& trace : report["traces"]) {
      for (const json& message : trace["messages"]) counted |= message["code"] == code && message["count"] == count;
    }
    EXPECT_TRUE(counted);
  }
  std::size_t suspects = 0;
  for (const json& diagnosis : report["loop_diagnosis"]) suspects += diagnosis["suspects"].size();
  EXPECT_EQ(suspects > 0, facts->loop_suspects);
}

INSTANTIATE_TEST_SUITE_P(DumptriageCli, EveryGeneratedFolder, testing::ValuesIn(gen::triage_folder_kinds()),
                         [](const testing::TestParamInfo<gen::TriageFolderKind>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so a kind such as early-first is listed as early_first.
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// An early-trace step merges once into all its sinks: the step's output and messages, the UTF-8
// listing and the JSON Lines are each what ringweave prints when run as a program for that
// form, a dropped file included.
TEST(DumptriageCli, AnEarlyTraceMergeGivesEveryListingOfTheProgram) {
  for (const char* kind : {"early-first", "early-second", "damaged-early"}) {
    SCOPED_TRACE(kind);
    test_support::TempDir dir;
    const std::optional<Triaged> triaged = triage_generated(kind, 8, dir);
    ASSERT_TRUE(triaged);
    const json& report = triaged->report;
    const std::string& report_folder = triaged->folder;
    std::size_t merges = 0;
    for (const json& step : report["steps"]) {
      if (step["program"] != "ringweave") continue;
      const std::string output = step["output"];  // steps/NN-ringweave.txt
      const std::string listing = report["traces"][merges++]["listing"];
      EXPECT_EQ(report["traces"][merges - 1]["listings"], json::array({listing}));
      EXPECT_EQ(listing, "traces/" + output.substr(6));
      const RunResult plain = run_step_again(report_folder, step);
      EXPECT_TRUE(plain.out == read_bytes(report_folder + "/" + output));
      EXPECT_TRUE(plain.err == read_bytes(report_folder + "/" + output.substr(0, output.size() - 4) + ".err.txt"));
      EXPECT_TRUE(run_step_again(report_folder, step, {"--encoding=utf-8"}).out ==
                  read_bytes(report_folder + "/" + listing));
      const std::string jsonl = listing.substr(0, listing.size() - 4) + ".jsonl";
      EXPECT_TRUE(run_step_again(report_folder, step, {"--json"}).out == read_bytes(report_folder + "/" + jsonl));
    }
    EXPECT_EQ(merges, 1u);
  }
}

// A merge of 64 trace areas or fewer is one run: trace.txt and trace.jsonl are what ringview
// prints for those files as a program, in UTF-8 and as JSON Lines, a dropped file included.
TEST(DumptriageCli, TraceAreasOfOneRunAreTheProgramsOwnListings) {
  for (const char* kind : {"web", "cut", "damaged-cut"}) {
    SCOPED_TRACE(kind);
    test_support::TempDir dir;
    const std::optional<Triaged> triaged = triage_generated(kind, 8, dir);
    ASSERT_TRUE(triaged);
    const json& report = triaged->report;
    const std::string& report_folder = triaged->folder;
    std::vector<json> runs;
    for (const json& step : report["steps"]) {
      if (step["program"] == "ringview") runs.push_back(step);
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(report["traces"][0]["runs"], 1);
    EXPECT_TRUE(run_step_again(report_folder, runs[0], {"--encoding=utf-8"}).out ==
                read_bytes(report_folder + "/trace.txt"));
    EXPECT_TRUE(run_step_again(report_folder, runs[0], {"--json"}).out == read_bytes(report_folder + "/trace.jsonl"));
  }
}

// The lines of a listing or of JSON Lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// The entries of a UTF-8 listing, each its head line, body and blank line.
std::vector<std::string> entry_blocks(const std::string& listing) {
  std::vector<std::string> blocks;
  bool in_entry = false;
  for (const std::string& line : lines_of(listing)) {
    if (line.starts_with("Trace Kind = ")) {
      blocks.emplace_back();
      in_entry = true;
    } else if (line.starts_with("<<<<<<<< P/S ON START")) {
      in_entry = false;
    }
    if (in_entry) blocks.back() += line + "\n";
  }
  return blocks;
}

// The entry objects of ringview's JSON Lines.
std::vector<json> json_entries(const std::string& lines) {
  std::vector<json> entries;
  for (const std::string& line : lines_of(lines)) {
    json record = json::parse(line);
    if (record["type"] == "entry") entries.push_back(std::move(record));
  }
  return entries;
}

std::tuple<int, std::uint32_t, int> merge_key(const json& entry) {
  return {entry["power_on"].get<int>(), entry["time_ms"].get<std::uint32_t>(), entry["total"].get<int>()};
}

// Four dumps hold more trace areas than ringview merges at once: the runs' listings, merged
// again, are one listing in one time order. Each run's entries keep the order ringview gives
// them, and every entry comes first among the entries the runs offer at that point, ties to the
// earlier run, as one merge of all the areas would take them.
TEST(DumptriageCli, TraceAreasOfMoreThanOneRunMakeOneListingInOneTimeOrder) {
  test_support::TempDir dir;
  const std::optional<Triaged> triaged = triage_generated("mixed", 21, dir);
  ASSERT_TRUE(triaged);
  const json& report = triaged->report;
  const std::string& report_folder = triaged->folder;

  std::vector<json> runs;
  for (const json& step : report["steps"]) {
    if (step["program"] == "ringview") runs.push_back(step);
  }
  ASSERT_GT(runs.size(), 1u);
  const auto trace = std::find_if(report["traces"].begin(), report["traces"].end(),
                                  [](const json& t) { return t["listing"] == "trace.txt"; });
  ASSERT_NE(trace, report["traces"].end());
  EXPECT_EQ((*trace)["listings"], json::array({"trace.txt"}));
  EXPECT_EQ((*trace)["runs"], runs.size());

  const std::vector<json> merged = json_entries(read_bytes(report_folder + "/trace.jsonl"));
  const std::vector<std::string> merged_blocks = entry_blocks(read_bytes(report_folder + "/trace.txt"));
  ASSERT_EQ(merged_blocks.size(), merged.size());
  std::vector<std::vector<json>> run_entries;
  std::vector<std::vector<std::string>> run_blocks;
  std::map<std::string, std::size_t> run_of_file;
  std::size_t entries = 0;
  for (const json& step : runs) {
    SCOPED_TRACE(step["command_line"].get<std::string>());
    EXPECT_EQ(step["result"], "ok");
    const std::string folder = report_folder + "/" + step["folder"].get<std::string>();
    EXPECT_FALSE(fs::exists(folder + "/listing.spool"));
    EXPECT_FALSE(fs::exists(report_folder + "/traces/" + step["folder"].get<std::string>().substr(5) + ".txt"));
    const std::vector<std::string> words = words_of(step);
    for (const std::string& word : words) run_of_file[word] = run_entries.size();
    run_entries.push_back(json_entries(run_step_again(report_folder, step, {"--json"}).out));
    run_blocks.push_back(entry_blocks(run_step_again(report_folder, step, {"--encoding=utf-8"}).out));
    ASSERT_EQ(run_blocks.back().size(), run_entries.back().size());
    entries += run_entries.back().size();
  }
  EXPECT_EQ(merged.size(), entries);
  EXPECT_EQ((*trace)["entries"], entries);

  std::vector<std::size_t> next(runs.size(), 0);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const std::size_t run = run_of_file.at(merged[i]["file"].get<std::string>());
    ASSERT_LT(next[run], run_entries[run].size());
    ASSERT_EQ(merged[i], run_entries[run][next[run]]) << "entry " << i;
    ASSERT_EQ(merged_blocks[i], run_blocks[run][next[run]]) << "entry " << i;
    for (std::size_t other = 0; other < runs.size(); ++other) {
      if (other == run || next[other] == run_entries[other].size()) continue;
      const auto head = merge_key(run_entries[other][next[other]]);
      ASSERT_TRUE(merge_key(merged[i]) < head || (merge_key(merged[i]) == head && run < other)) << "entry " << i;
    }
    ++next[run];
  }
}

// A hardware-status file that is missing is reported as missing, not as a clear flag.
TEST(DumptriageCli, AMissingHardwareStatusFileIsToldFromAClearFlag) {
  test_support::TempDir dir;
  const std::string dump = dir.file("dump");
  fs::create_directory(dump);
  ASSERT_TRUE(gen::write_triage_folder("cut", dump, 4));
  // Taking away the file of the second controller leaves the first one's flag in place, so the
  // exit status stays 1 while the second entry has to say "missing".
  fs::remove(dump + "/s1hard.01");
  const RunResult run = triage_run({"-q", "-o", dir.file("report"), dump}, dir.path());
  EXPECT_EQ(run.status, 1) << run.err;
  const json flags = read_json(dir.file("report/triage.json"))["hardware_flags"];
  // Ends the test on a wrong size, since the lines below index both entries.
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[0]["state"], "flagged");
  EXPECT_EQ(flags[1]["state"], "missing");
  EXPECT_EQ(flags[1]["file"], "");
}

TEST(DumptriageCli, TellsEachStepAsItEndsUnlessQuiet) {
  test_support::TempDir dir;
  const std::string dump = dir.file("dump");
  fs::create_directory(dump);
  ASSERT_TRUE(gen::write_triage_folder("vrs", dump, 1));
  // The program runs inside the dump folder, and "../report" keeps the report out of it. The last
  // line of the messages repeats that path as it was given.
  const RunResult run = triage_run({"-o", "../report", "."}, dump);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "01 loopdiag on VRS: ok (0.0 s)\n"
            "02 loopdiag on VRS0.DMP: ok (0.0 s)\n"
            "03 loopdiag on VRS1.DMP: ok (0.0 s)\n"
            "report: ../report/summary.txt, report.html, triage.json\n");
  // The one-path model takes the other program.
  const RunResult one_path = triage_run({"-q", "--one-path", "--force", "-o", "../report"}, dump);
  EXPECT_EQ(one_path.err, "");
  EXPECT_EQ(read_json(dir.file("report/triage.json"))["steps"][0]["program"], "loopdiag2");
}

TEST(DumptriageCli, NothingRecognisedWritesNoReport) {
  for (const bool with_file : {false, true}) {
    SCOPED_TRACE(with_file ? "a folder of notes" : "an empty folder");
    test_support::TempDir dir;
    if (with_file) dir.write("notes.txt", "nothing to see");
    // The folder is both the dump and the current folder, so a default report folder would appear
    // in it; the snapshots show that none is made when the run ends with 3.
    const triage_test::FolderSnapshot before = triage_test::snapshot(dir.path());
    const RunResult run = triage_run({}, dir.path());
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, std::string("dumptriage : . : no dump file recognised (") + (with_file ? "1" : "0") +
                           " other files)\n");
    EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dir.path())), std::vector<std::string>{});
  }
}

// With DUMPDIR "." the report goes into the current folder, the one new entry of the dump
// folder, and a second triage passes over it.
TEST(DumptriageCli, TheDotFolderGetsItsReportInsideAndPassesOverIt) {
  test_support::TempDir dir;
  const std::string dump = dir.file("case42");
  fs::create_directory(dump);
  ASSERT_TRUE(gen::write_triage_folder("vrs", dump, 1));
  const triage_test::FolderSnapshot before = triage_test::snapshot(dump);
  EXPECT_EQ(triage_run({"-q"}, dump).status, 1);
  EXPECT_TRUE(fs::exists(dump + "/case42-triage/summary.txt"));
  // The third argument excuses the report folder and what lies under it as new entries; a changed
  // or removed dump file would still be listed.
  EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dump), "case42-triage"), std::vector<std::string>{});

  const RunResult again = triage_run({"-q", "."}, dump);
  // A report folder that is already filled is a refusal with 3, the same status as a usage error,
  // and needs --force to go on.
  EXPECT_EQ(again.status, 3);
  EXPECT_EQ(again.err, "dumptriage : case42-triage : the report folder is not empty (--force writes over an earlier report)\n");
  EXPECT_EQ(triage_run({"-q", "--force", "."}, dump).status, 1);
  // The vrs folder has three inputs: VRS, VRS0.DMP and VRS1.DMP. The count stays 3 with an earlier
  // report inside the folder, so none of the report's files was taken for a dump.
  EXPECT_EQ(read_json(dump + "/case42-triage/triage.json")["inventory"]["inputs"].size(), 3u);
}

TEST(DumptriageCli, HelpVersionAndUsageErrors) {
  test_support::TempDir dir;
  const RunResult help = triage_run({"--help"}, dir.path());
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the start, so this checks the first line and leaves
  // the rest of the help text free.
  EXPECT_EQ(help.out.rfind("Usage: dumptriage [-o REPORT] [--one-path] [-q] [--force] [DUMPDIR]\n", 0), 0u);
  EXPECT_EQ(help.err, "");
  const RunResult version = triage_run({"--version"}, dir.path());
  EXPECT_EQ(version.status, 0);
  // SUITE_VERSION has to be a string literal: the compiler joins it with its neighbours into one
  // expected line.
  EXPECT_EQ(version.out, "dumptriage (dumpsuite) " SUITE_VERSION "\n");
  const RunResult unknown = triage_run({"-x"}, dir.path());
  EXPECT_EQ(unknown.status, 3);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "dumptriage : unknown option -x\nTry 'dumptriage --help'.\n");
  const RunResult missing = triage_run({"no-such-folder"}, dir.path());
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.err, "dumptriage : no-such-folder : No such file or directory\n");
  // None of the four runs, the refused ones included, may leave an entry in the current folder.
  EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

}  // namespace
