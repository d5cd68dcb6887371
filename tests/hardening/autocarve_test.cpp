// autocarve on damaged automatic-dump areas: area dumps and web dumps cut at the status
// block, directory and record boundaries, and directory entries with hostile fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/hardening/bad_input.hpp"

namespace hardening {
namespace {

constexpr std::uint64_t kStatusSize = 32;
constexpr std::uint64_t kEntrySize = 32;
constexpr std::uint64_t kNameOffset = 16;
constexpr std::uint64_t kNameSize = 16;
constexpr std::uint64_t kEntries = 128;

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

// The names of the entries of an automatic-dump area that begins at `at`, and the status text
// and directory copy of its controller.
std::vector<std::string> outputs_of_area(const std::string& dump, std::uint64_t at, bool word_swapped, int controller) {
  std::vector<std::string> names;
  for (std::uint64_t j = 0; j < kEntries; ++j) {
    std::string entry = dump.substr(at + kStatusSize + j * kEntrySize, kEntrySize);
    if (word_swapped) {
      for (auto word = entry.begin(); word != entry.end(); word += 4) std::reverse(word, word + 4);
    }
    if (entry.compare(0, 4, std::string(4, '\0')) == 0) break;
    const std::string name = entry.substr(kNameOffset, kNameSize);
    names.push_back(name.substr(0, name.find('\0')));
  }
  const std::string k = std::to_string(controller);
  names.insert(names.end(), {"DMPSTAT" + k + ".TXT", "DMPCNT" + k + ".DAT"});
  return names;
}

std::vector<std::string> both(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Links planted at the output names, as an archive may leave them, are replaced: the run still
// reaches its end, and neither a dump nor a file outside the folder is written through them.
TEST(AutocarveHostileFolder, LinksAtEveryOutputName) {
  std::vector<BadInput> cases;
  BadInput areas = area_dumps();
  areas.expect = "DMPCNT1.DAT : Complete\n";
  add_links_at(cases, areas,
               both(outputs_of_area(areas.files.at("ctlfdump.00"), 0, false, 0),
                    outputs_of_area(areas.files.at("ctlfdump.01"), 0, false, 1)));
  BadInput web{"intact web dump", generated({"web-dump"}), {}, "DMPCNT1.DAT : Complete\n", ""};
  const std::string& dump = web.files.at("CACHE00.DMP");
  const std::uint64_t data = 5 + std::stoul(dump.substr(2, 2), nullptr, 16);
  add_links_at(cases, web,
               both(outputs_of_area(dump, data + 13052160, true, 0), outputs_of_area(dump, data + 23537920, true, 1)));
  ASSERT_GT(cases.back().planted.size(), 4u) << "the web dump's directories hold no entry";
  run_all(cases);
}

// A FIFO at a source name is passed over at once as a source that does not open.
TEST(AutocarveHostileFolder, FifoAtEverySourceName) {
  const BadInput areas = area_dumps();
  const BadInput web{"intact web dump", generated({"web-dump"}), {}, "", ""};
  BadInput every_source = areas;
  for (const char* name : {"CACHE00.DMP", "CACHE01.DMP", "ctlfdump.00", "ctlfdump.01"}) {
    every_source = with_fifo(every_source, name, "Auto dump file open error\n");
  }
  const std::vector<BadInput> cases = {
      with_fifo(areas, "CACHE00.DMP", "DMPCNT1.DAT : Complete\n"),
      with_fifo(areas, "CACHE01.DMP", "DMPCNT1.DAT : Complete\n"),
      with_fifo(areas, "ctlfdump.00", "DMPCNT1.DAT : Complete\n"),
      with_fifo(areas, "ctlfdump.01", "DMPCNT0.DAT : Complete\n"),
      with_fifo(web, "CACHE00.DMP", "Auto dump file open error\n"),
      every_source,
  };
  run_all(cases);
}

}  // namespace
}  // namespace hardening
