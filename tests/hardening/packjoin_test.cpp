// packjoin on damaged archives, hostile archive and member names, and odd answers: the
// archiver and the join must keep every file inside the working folder.
#include <gtest/gtest.h>

#include "tests/hardening/bad_input.hpp"
#include "tools/gen/lha_archive.hpp"

namespace hardening {
namespace {

// Any bytes serve as the dump that the pieces are cut from; this header is small and fixed.
const std::string kPieceSource = SUITE_SOURCE_DIR "/tests/hardening/bad_input.hpp";

BadInput archives() { return {"intact archives", generated({"archives", "DUMP", "3", kPieceSource}), {}, "", ""}; }

std::string archive_of(const std::string& member, const std::string& data) {
  const gen::Bytes bytes = gen::lha_archive({{member, gen::Bytes(data.begin(), data.end())}});
  return std::string(bytes.begin(), bytes.end());
}

void run_all(const std::vector<BadInput>& cases) {
  for (const BadInput& bad : cases) expect_survives("packjoin", bad);
}

TEST(PackjoinBadInput, DamagedArchives) {
  const BadInput good = archives();
  std::vector<BadInput> cases;
  for (const char* name : {"DUMP01.lzh", "DUMP02.lzh"}) {
    const std::string& bytes = good.files.at(name);
    const std::uint64_t header = static_cast<std::uint8_t>(bytes[0]) + 2u;
    add_file_damages(cases, good, name, {1, 2, header, bytes.size() - 1, bytes.size()}, "");
  }
  run_all(cases);
}

TEST(PackjoinBadInput, HostileArchiveAndMemberNames) {
  const BadInput good = archives();
  std::vector<BadInput> cases;
  // A folder name holds no "/": the shell would have to climb out by itself.
  for (const char* archive : {"a;cd ..;touch escaped;01.lzh", "$(cd ..;touch escaped)01.lzh", "`cd ..;touch e`01.lzh",
                              "-rf01.lzh", "--help01.lzh", "a b01.lzh", "..01.lzh"}) {
    BadInput bad = good;
    bad.name = std::string("archive ") + archive;
    bad.files[archive] = good.files.at("DUMP01.lzh");
    cases.push_back(bad);
  }
  BadInput long_name = good;
  long_name.name = "archive of 200 characters";
  long_name.files[std::string(194, 'x') + "01.lzh"] = good.files.at("DUMP01.lzh");
  cases.push_back(long_name);
  for (const char* member : {"../escaped.dmp", "../../escaped.dmp", "sub/../../escaped.dmp", "/proc/self/escaped",
                             "..\\escaped.dmp", "x01.dmp;touch ../escaped"}) {
    BadInput bad{std::string("member ") + member, {{"x01.lzh", archive_of(member, "piece")}}, {}, "", ""};
    cases.push_back(bad);
  }
  run_all(cases);
}

TEST(PackjoinBadInput, ListingsAndAnswers) {
  const BadInput good = archives();
  std::vector<BadInput> cases;
  BadInput none{"no archive", {{"DUMP01.DMP", "piece"}}, {}, "No such lha files\n", ""};
  cases.push_back(none);
  BadInput many{"256 archives", {}, {}, "lha files over 256\n", ""};
  for (int i = 0; i < 256; ++i) many.files["a" + std::to_string(i) + ".lzh"] = "";
  cases.push_back(many);
  for (const std::string& answer : {std::string(), std::string("n\n"), std::string("\n"), std::string("yes-but-no"),
                                    std::string(300, 'y')}) {
    BadInput bad = good;
    bad.name = "answer \"" + answer.substr(0, 12) + "\"";
    bad.args = {"target"};
    bad.stdin_text = answer;
    cases.push_back(bad);
  }
  for (const std::string& target : {std::string("a;touch ../escaped"), std::string("$(touch ../escaped)"),
                                    std::string(200, 'd'), std::string("DUMP01.lzh")}) {
    BadInput bad = good;
    bad.name = "target folder " + target.substr(0, 24);
    bad.args = {target};
    bad.stdin_text = "y\n";
    cases.push_back(bad);
  }
  run_all(cases);
}

}  // namespace
}  // namespace hardening
