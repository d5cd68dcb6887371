// autocarve on damaged automatic-dump areas: area dumps and web dumps cut at the status
// block, directory and record boundaries, and directory entries with hostile fields.
#include <gtest/gtest.h>

#include "tests/hardening/bad_input.hpp"

namespace hardening {
namespace {

constexpr std::uint64_t kStatusSize = 32;
constexpr std::uint64_t kEntrySize = 32;
constexpr std::uint64_t kNameOffset = 16;
constexpr std::uint64_t kNameSize = 16;

BadInput area_dumps() { return {"intact area dumps", generated({"areas"}), {}, "", ""}; }

void run_all(const std::vector<BadInput>& cases) {
  for (const BadInput& bad : cases) expect_survives("autocarve", bad);
}

TEST(AutocarveBadInput, DamagedAreaDumps) {
  const BadInput good = area_dumps();
  std::vector<BadInput> cases;
  for (const char* name : {"ctlfdump.00", "ctlfdump.01"}) {
    const std::uint64_t size = good.files.at(name).size();
    add_file_damages(cases, good, name,
                     {kStatusSize, kStatusSize + kEntrySize, kStatusSize + 4064, kStatusSize + 4096, size / 2, size},
                     name);
  }
  cases.push_back(without(good, {"ctlfdump.00"}, ""));
  cases.push_back(without(good, {"ctlfdump.00", "ctlfdump.01"}, "Auto dump file open error\n"));
  run_all(cases);
}

TEST(AutocarveBadInput, DirectoryEntriesWithHostileFields) {
  const BadInput good = area_dumps();
  const std::string& area = good.files.at("ctlfdump.00");
  std::vector<BadInput> cases;
  for (const std::uint64_t entry : {std::uint64_t{0}, std::uint64_t{1}}) {
    const std::uint64_t at = kStatusSize + entry * kEntrySize;
    for (const std::uint64_t field : {0, 4}) {
      for (const std::uint32_t value : kFieldValues) {
        BadInput bad = good;
        bad.name = "entry " + std::to_string(entry) + " word " + std::to_string(field) + " = " + std::to_string(value);
        bad.files["ctlfdump.00"] = with_word(area, at + field, value, false);
        cases.push_back(bad);
      }
    }
    for (std::string name : {"../escaped", "/proc/self/x", "sub/x", "..", ".", "a;touch ../esc", "$(touch ../e)",
                             "`touch ../e`", "a\\..\\..\\e", "0123456789abcdef", ""}) {
      BadInput bad = good;
      bad.name = "entry " + std::to_string(entry) + " named \"" + name + "\"";
      name.resize(kNameSize, '\0');
      bad.files["ctlfdump.00"] = area;
      bad.files["ctlfdump.00"].replace(at + kNameOffset, kNameSize, name);
      cases.push_back(bad);
    }
  }
  run_all(cases);
}

TEST(AutocarveBadInput, DamagedWebDumps) {
  const BadInput good{"intact web dump", generated({"web-dump"}), {}, "", ""};
  const std::string& dump = good.files.at("CACHE00.DMP");
  std::vector<BadInput> cases;
  // The first record's prefix and body, then the two controllers' areas in the cache image.
  const std::uint64_t body = std::stoul(dump.substr(2, 2), nullptr, 16);
  const std::uint64_t data = 5 + body;
  add_file_damages(cases, good, "CACHE00.DMP", {5, data, data + 13052160 + 64, data + 23537920 + 64},
                   "CACHE00.DMP");
  BadInput not_hex = good;
  not_hex.name = "first body length not hexadecimal";
  not_hex.files["CACHE00.DMP"].replace(2, 2, "zz");
  cases.push_back(not_hex);
  run_all(cases);
}

}  // namespace
}  // namespace hardening
