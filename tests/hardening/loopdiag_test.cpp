// loopdiag and loopdiag2 on damaged back-end error areas: every dump name, cut at the record
// and area boundaries, and offsets and selectors at their limits.
#include <gtest/gtest.h>

#include "tests/hardening/bad_input.hpp"

namespace hardening {
namespace {

constexpr std::uint64_t kAreaOffset = 0x46180;
constexpr std::uint64_t kRecordSize = 1040;
constexpr std::uint64_t kAreaSize = 16640;
constexpr const char* kShortArea = "Cannot be read to data.\n";

// The one-path model reads only the path-0 records; the last of them ends here.
constexpr std::uint64_t kPath0End = 8320 + 4160 + 2 * kRecordSize;

struct Program {
  const char* name;
  std::uint64_t area_end;  // where the last record that the program reads ends
};
const Program kPrograms[] = {{"loopdiag", kAreaSize}, {"loopdiag2", kPath0End}};

BadInput good_input(const std::string& program, const std::string& name) {
  const Files& dumps = generated(program == "loopdiag" ? std::vector<std::string>{"loops"}
                                                                      : std::vector<std::string>{"loops", "one-path"});
  return {"intact " + name, {{name, dumps.at(name)}}, {}, "", ""};
}

TEST(LoopdiagBadInput, DamagedDumpsOfEveryName) {
  for (const Program& program : kPrograms) {
    std::vector<BadInput> cases;
    for (const char* name : {"VRS0.DMP", "VRS1.DMP", "VRS"}) {
      add_file_damages(cases, good_input(program.name, name), name,
                       {kAreaOffset, kAreaOffset + kRecordSize, kAreaOffset + 8 * kRecordSize + 1,
                        kAreaOffset + program.area_end},
                       kShortArea);
    }
    for (const BadInput& bad : cases) expect_survives(program.name, bad);
  }
}

TEST(LoopdiagBadInput, OffsetsAndSelectorsAtTheirLimits) {
  for (const Program& program : kPrograms) {
    const BadInput good = good_input(program.name, "VRS");
    std::vector<BadInput> cases;
    for (const std::uint32_t value : kFieldValues) {
      BadInput bad = good;
      bad.name = "offset " + std::to_string(value);
      bad.args = {"-o" + std::to_string(value)};
      // Only offset 0 and 1 leave a whole area in the file.
      bad.expect = value > 1 ? kShortArea : "";
      cases.push_back(bad);
    }
    for (const char* option : {"-o0xFFFFFFFFFF", "-o-1", "-o99999999999999999999", "-oz", "-C3", "-P-1",
                               "-L0xFFFFFFFF", "-c99999999999", "-a2", "-"}) {
      BadInput bad = good;
      bad.name = std::string("option ") + option;
      bad.args = {option};
      cases.push_back(bad);
    }
    cases.push_back(without(good, {"VRS"}, "Trace file not find...\n"));
    for (const BadInput& bad : cases) expect_survives(program.name, bad);
  }
}

// A FIFO or a link at any of the three names is never waited on; a link to a dump is read as
// the dump, and no dump is ever changed.
TEST(LoopdiagBadInput, HostileEntriesAtEveryInputName) {
  const char* kReport = "<<<<< Obstacle part specialization result : CTL#0/PATH#0/LOOP#0 >>>>>\n";
  const char* kNotFound = "Trace file not find...\n";
  for (const Program& program : kPrograms) {
    std::vector<BadInput> cases;
    for (const auto& [name, other] : {std::pair{"VRS0.DMP", "VRS"}, {"VRS1.DMP", "VRS"}, {"VRS", "VRS0.DMP"}}) {
      add_hostile_entries(cases, good_input(program.name, name), name, other, kReport, kNotFound);
    }
    BadInput all_fifos{"a FIFO at every name", {}, {}, kNotFound, ""};
    for (const char* name : {"VRS0.DMP", "vrs1.dmp", "Vrs"}) {
      all_fifos.planted.push_back({name, Planted::Kind::fifo, ""});
    }
    cases.push_back(all_fifos);
    for (const BadInput& bad : cases) expect_survives(program.name, bad);
  }
}

}  // namespace
}  // namespace hardening
