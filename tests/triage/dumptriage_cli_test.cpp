// dumptriage end to end on the generated dump folders: what it recognises, the copies it works
// on, its exit statuses, and above all a dump folder left exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/triage/folder_snapshot.hpp"
#include "tools/gen/triage_folder.hpp"

namespace {

using nlohmann::json;
using test_support::RunResult;
namespace fs = std::filesystem;

RunResult triage_run(const std::vector<std::string>& args, const std::string& cwd) {
  return test_support::run_program(test_support::program_path("dumptriage"), args, cwd);
}

json read_json(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Until the programs' in-process entries land, every step of the road is planned, given its
// copies and recorded as not run: the report is incomplete, exit status 2.
TEST(DumptriageCli, EveryGeneratedFolderIsRecognisedCopiedAndLeftAsItWas) {
  for (const gen::TriageFolderKind& kind : gen::triage_folder_kinds()) {
    SCOPED_TRACE(kind.name);
    test_support::TempDir dir;
    const std::string dump = dir.file("dump");
    fs::create_directory(dump);
    const std::optional<gen::TriageFolder> facts = gen::write_triage_folder(kind.name, dump, 21);
    ASSERT_TRUE(facts);
    const triage_test::FolderSnapshot before = triage_test::snapshot(dump);

    const RunResult run = triage_run({"-q", "-o", dir.file("report"), dump}, dir.path());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dump)), std::vector<std::string>{});

    const json report = read_json(dir.file("report/triage.json"));
    EXPECT_EQ(report["exit_status"], 2);
    std::vector<std::string> found, wanted;
    for (const json& input : report["inventory"]["inputs"]) found.push_back(input["path"].get<std::string>() + " " + input["kind"].get<std::string>());
    for (const gen::TriageInput& input : facts->inputs) wanted.push_back(input.path + " " + input.kind);
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted);
    EXPECT_EQ(report["inventory"]["not_recognised"].size(), facts->unrecognised.size());

    // Every step ran in a folder of its own on byte-for-byte copies of dump files.
    ASSERT_FALSE(report["steps"].empty());
    for (const json& step : report["steps"]) {
      EXPECT_EQ(step["result"], "not-run");
      const std::string folder = dir.file("report/" + step["folder"].get<std::string>());
      ASSERT_TRUE(fs::is_directory(folder)) << folder;
      for (const auto& copy : fs::directory_iterator(folder)) {
        const std::string name = copy.path().filename().string();
        const auto original = std::find_if(facts->inputs.begin(), facts->inputs.end(), [&](const gen::TriageInput& in) {
          return fs::path(in.path).filename() == name;
        });
        ASSERT_NE(original, facts->inputs.end()) << name;
        EXPECT_TRUE(read_bytes(copy.path()) == read_bytes(dump + "/" + original->path)) << name;
      }
    }
    for (const char* file : {"summary.txt", "report.html"}) EXPECT_TRUE(fs::exists(dir.file(std::string("report/") + file)));
  }
}

TEST(DumptriageCli, TellsEachStepAsItEndsUnlessQuiet) {
  test_support::TempDir dir;
  const std::string dump = dir.file("dump");
  fs::create_directory(dump);
  ASSERT_TRUE(gen::write_triage_folder("vrs", dump, 1));
  const RunResult run = triage_run({"-o", "../report", "."}, dump);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "01 loopdiag on VRS: not-run, this build has no in-process entry for loopdiag (0.0 s)\n"
            "02 loopdiag on VRS0.DMP: not-run, this build has no in-process entry for loopdiag (0.0 s)\n"
            "03 loopdiag on VRS1.DMP: not-run, this build has no in-process entry for loopdiag (0.0 s)\n"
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
  EXPECT_EQ(triage_run({"-q"}, dump).status, 2);
  EXPECT_TRUE(fs::exists(dump + "/case42-triage/summary.txt"));
  EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dump), "case42-triage"), std::vector<std::string>{});

  const RunResult again = triage_run({"-q", "."}, dump);
  EXPECT_EQ(again.status, 3);
  EXPECT_EQ(again.err, "dumptriage : case42-triage : the report folder is not empty (--force writes over an earlier report)\n");
  EXPECT_EQ(triage_run({"-q", "--force", "."}, dump).status, 2);
  EXPECT_EQ(read_json(dump + "/case42-triage/triage.json")["inventory"]["inputs"].size(), 3u);
}

TEST(DumptriageCli, HelpVersionAndUsageErrors) {
  test_support::TempDir dir;
  const RunResult help = triage_run({"--help"}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: dumptriage [-o REPORT] [--one-path] [-q] [--force] [DUMPDIR]\n", 0), 0u);
  EXPECT_EQ(help.err, "");
  const RunResult version = triage_run({"--version"}, dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "dumptriage (dumpsuite) " SUITE_VERSION "\n");
  const RunResult unknown = triage_run({"-x"}, dir.path());
  EXPECT_EQ(unknown.status, 3);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "dumptriage : unknown option -x\nTry 'dumptriage --help'.\n");
  const RunResult missing = triage_run({"no-such-folder"}, dir.path());
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.err, "dumptriage : no-such-folder : No such file or directory\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

}  // namespace
