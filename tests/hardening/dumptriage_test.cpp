// dumptriage on hostile dump folders: FIFOs and links at the input names and at the report
// folder's name, and damaged dumps of each kind. Every run ends by itself, writes nothing
// beside the working folder and leaves the dump folder as it was.
#include <gtest/gtest.h>

#include "tests/hardening/bad_input.hpp"

namespace hardening {
namespace {

constexpr const char* kDumps = "dumps";
const std::vector<std::string> kArgs = {"-o", "report", kDumps};

std::string in_dumps(const std::string& name) { return std::string(kDumps) + "/" + name; }

// The files that dumpgen COMMAND writes, as a dump folder that the run only reads.
BadInput dump_folder(const std::string& name, const std::vector<std::string>& command) {
  BadInput input{name, {}, kArgs, "", ""};
  for (const auto& [file, bytes] : generated(command)) input.files[in_dumps(file)] = bytes;
  input.read_only_folder = kDumps;
  input.files_unchanged = true;
  return input;
}

void run_all(const std::vector<BadInput>& cases) {
  for (const BadInput& bad : cases) expect_survives("dumptriage", bad);
}

// A FIFO or a link that leads nowhere is listed as no regular file and never waited on; a
// link to a dump outside the folder is read as that dump and the dump stays as it was.
TEST(DumptriageBadInput, FifosAndLinksAtTheInputNames) {
  const BadInput loops = dump_folder("loops", {"loops"});
  const std::string vrs = loops.files.at(in_dumps("VRS"));
  std::vector<BadInput> cases;
  const auto only_vrs = [&](const std::string& name, const std::string& expect) {
    BadInput bad = loops;
    bad.name = name;
    bad.files = {{in_dumps("VRS"), vrs}};
    bad.expect = expect;
    return bad;
  };
  BadInput fifo = only_vrs("a FIFO beside a dump", "01 loopdiag on VRS: ok");
  plant_fifo(fifo, in_dumps("VRS0.DMP"));
  cases.push_back(fifo);
  const std::string nothing_else = "dumps : no dump file recognised (1 other files)";
  BadInput fifo_alone = only_vrs("a FIFO alone", nothing_else);
  fifo_alone.files.clear();
  plant_fifo(fifo_alone, in_dumps("VRS"));
  cases.push_back(fifo_alone);
  BadInput dangling = only_vrs("a dangling link alone", nothing_else);
  dangling.files.clear();
  plant_link(dangling, in_dumps("VRS"), "gone");
  cases.push_back(dangling);
  BadInput beside = only_vrs("a link to a dump beside the working folder", "01 loopdiag on VRS: ok");
  beside.files.clear();
  beside.outside["outside-VRS"] = vrs;
  plant_link(beside, in_dumps("VRS"), "../../outside-VRS");
  cases.push_back(beside);
  BadInput victim = only_vrs("a link to the file outside", "02 loopdiag on VRS1.DMP: failed");
  plant_link(victim, in_dumps("VRS1.DMP"), std::string("../") + kOutsideFile);
  cases.push_back(victim);
  BadInput folder_link = only_vrs("a link to a folder outside", "01 loopdiag on VRS: ok");
  plant_link(folder_link, in_dumps("sub"), "../../outside");
  cases.push_back(folder_link);
  run_all(cases);
}

// The report folder is never reached through a link: whatever the link leads to, the run
// is refused before anything is written.
TEST(DumptriageBadInput, LinksAtTheReportFolder) {
  const BadInput loops = dump_folder("loops", {"loops"});
  std::vector<BadInput> cases;
  for (const std::string& target : {std::string("../outside"), std::string(kOutsideNew), std::string("gone"),
                                    std::string(kDumps), std::string(".")}) {
    BadInput bad = loops;
    bad.name = "a link at the report folder to " + target;
    plant_link(bad, "report", target);
    bad.expect = "report : the report folder is a symbolic link";
    cases.push_back(bad);
  }
  BadInput fifo = loops;
  fifo.name = "a FIFO at the report folder";
  plant_fifo(fifo, "report");
  fifo.expect = "report : exists and is not a folder";
  cases.push_back(fifo);
  run_all(cases);
}

struct DamagedKind {
  const char* id;  // the test's name
  std::vector<std::string> command;
  const char* file;
  std::vector<std::uint64_t> boundaries;
};

const DamagedKind kDamagedKinds[] = {
    {"WebDump", {"web-dump"}, "CACHE00.DMP", {512, 100000}},
    {"AutomaticTraceDump", {"trac-dump", "only1"}, "TRAC1.DMP", {512, 100000}},
    {"BackEndErrorArea", {"loops"}, "VRS", {0x46180, 0x46180 + 1040}},
    {"AreaDump", {"areas"}, "ctlfdump.00", {512, 100000}},
    {"EarlyTrace", {"early", "second"}, "c0-err.00", {10, 26, 100}},
    {"ArchiveOfPieces", {"archives"}, "CACHE0002.lzh", {20, 200}},
};

class DumptriageDamagedDump : public ::testing::TestWithParam<DamagedKind> {};

// Damaged dumps of every kind, one kind a test to stay inside the time limit: the run ends
// with a report or a refusal, never a crash.
TEST_P(DumptriageDamagedDump, EndsWithAReportOrARefusal) {
  const DamagedKind& kind = GetParam();
  std::vector<BadInput> cases;
  add_file_damages(cases, dump_folder(kind.id, kind.command), in_dumps(kind.file), kind.boundaries, "");
  run_all(cases);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DumptriageDamagedDump, ::testing::ValuesIn(kDamagedKinds),
                         [](const ::testing::TestParamInfo<DamagedKind>& info) { return std::string(info.param.id); });

// A dump cut short makes the step that reads it fail by name; the others still report.
TEST(DumptriageBadInput, ACutDumpNamesTheStepThatFailed) {
  BadInput cut_web = dump_folder("web dump cut short", {"web-dump"});
  cut_web.files[in_dumps("CACHE00.DMP")] = cut(cut_web.files.at(in_dumps("CACHE00.DMP")), 100000);
  cut_web.expect = "02 autocarve on CACHE00.DMP: failed, CACHE00.DMP : read error";
  run_all({cut_web});
}

}  // namespace
}  // namespace hardening
