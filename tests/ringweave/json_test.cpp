// --json: the JSON Lines read back through a real parser, record by record as the listing shows
// the same merge, and exactly for a small case.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ringweave/early_fixture.hpp"
#include "tests/support/cp932.hpp"

namespace {

using namespace ringweave_test;
using nlohmann::json;

test_support::RunResult run_ringweave(const test_support::TempDir& dir, const std::vector<std::string>& args) {
  return test_support::run_program(test_support::program_path("ringweave"), args, dir.path());
}

// A line that is not JSON fails the test with its text and adds no record, and the remaining lines
// are still read.
std::vector<json> parse_lines(const std::string& text) {
  std::vector<json> records;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    EXPECT_NO_THROW(records.push_back(json::parse(line))) << line;
  }
  // getline also accepts a last line without a newline, so the closing one needs its own check.
  EXPECT_TRUE(text.empty() || text.back() == '\n');
  return records;
}

TEST(Json, EveryRecordOfASmallRunExactly) {
  test_support::TempDir dir;
  std::string cut = status_ring({false, false, 3, 0}, {{0, 1, 0, 1, 1}, {1, 2, 0, 1, 2}, {2, 3, 0, 1, 3}});
  // Keeps 16 leading bytes, two whole entries of 16 and 5 bytes of the third, 53 in all, so the
  // read error comes after two good entries.
  cut.resize(16 + 2 * 16 + 5);
  dir.write("c0-hcmd.00", cut);
  // host.07 is not in dir. It is named second, yet its failure comes first, because the read error
  // of the ring appears only when the merge reaches the cut.
  const auto result = run_ringweave(dir, {"--json", "c0-hcmd.00", "host.07"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, kBanner + "host.07 : File open error\nc0-hcmd.00 : read error\n");
  const std::string entry_head = R"({"type":"entry","file":"c0-hcmd.00","controller":0,"kind":"HCMDTRC",)";
  // Failures stand among the records in the order they happen, and neither changes the exit
  // status. In bytes, 01000000 at offset 4 is time_ms 1 in little-endian order.
  EXPECT_EQ(result.out,
            R"({"type":"failure","file":"host.07","message":"File open error"})" "\n"
            R"({"type":"power_on","power_on_count":1})" "\n" +
            entry_head +
            R"("time_ms":1,"time_us":0,"total_number":null,"sequence_number":0,"power_on_count":1,"address":4096,)"
            R"("lines":["## Status send    (0001) STAT:00, MSG:00, S_FLAG:00"],"bytes":"00000000010000000000450101000000"})" "\n" +
            entry_head +
            R"("time_ms":2,"time_us":0,"total_number":null,"sequence_number":0,"power_on_count":1,"address":4112,)"
            R"("lines":["## Status send    (0002) STAT:00, MSG:00, S_FLAG:00"],"bytes":"00000000020000000000450102000000"})" "\n"
            R"({"type":"failure","file":"c0-hcmd.00","message":"read error"})" "\n");
}

// The text listing rebuilt from the records: what a tool reading the JSON knows is all the
// listing shows.
struct Rebuild {
  // Facts of the command line that the records do not carry: the second generation shows no
  // microseconds, the hex flag drops the blank line after an entry, and no_head drops both head
  // and blank line.
  bool second_generation;
  bool hex_flag;
  bool no_head;
};

// Fills the label to nine columns: INTTRC gets three blanks. A label must not be longer than nine,
// as the unsigned subtraction would wrap.
std::string padded_label(const std::string& kind) { return kind + std::string(9 - kind.size(), ' '); }

// The names must come in command line order, since the first line of the listing repeats them.
// Records of types other than power_on and entry add nothing to the text.
std::string rebuild_listing(const std::vector<json>& records, const std::vector<std::string>& names, const Rebuild& how) {
  std::string text = "Input file(s) : ";
  for (const std::string& name : names) text += name + " ";
  text += "\n\n";
  for (const json& record : records) {
    if (record["type"] == "power_on") {
      text += power_on(record["power_on_count"].get<int>());
    } else if (record["type"] == "entry") {
      if (!how.no_head) {
        text += "Trace Kind = " + padded_label(record["kind"].get<std::string>()) + "Time = " +
                padded(record["time_ms"].get<std::uint32_t>(), 10) + " ms  ";
        if (!how.second_generation) text += padded(record["time_us"].get<std::uint32_t>(), 5) + " us ";
        text += ": PS Count = " + std::to_string(record["power_on_count"].get<int>()) + "\n";
      }
      for (const json& line : record["lines"]) text += line.get<std::string>() + "\n";
      if (!how.hex_flag && !how.no_head) text += "\n";
    }
  }
  return text + kEnd;
}

// Here at counts bytes, not hex digits. The most significant byte is taken first: little-endian at
// 4 reads bytes 7, 6, 5, 4, so 01000000 gives 1, where big-endian gives 0x01000000.
std::uint32_t hex_word(const std::string& hex, std::size_t at, bool big_endian) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t byte = big_endian ? at + i : at + 3 - i;
    value = value << 8 | static_cast<std::uint32_t>(std::stoul(hex.substr(2 * byte, 2), nullptr, 16));
  }
  return value;
}

// A failed ASSERT returns from this function alone; the caller's loop goes on to the next record.
void expect_entry_schema(const json& record, bool second_generation) {
  static const std::set<std::string> kinds = {"DCMDTRC", "HCMDTRC", "INTTRC",  "MODUTRC", "JOBTRC",
                                              "SSBTRC",  "ERRTRC",  "OBSTRC", "DOWNTRC", "LUCTRC"};
  ASSERT_TRUE(record["file"].is_string());
  const std::string file = record["file"];
  ASSERT_TRUE(record["controller"].is_number_unsigned());
  EXPECT_EQ(record["controller"].get<int>(), file.rfind("c0-", 0) == 0 ? 0 : 1) << file;
  EXPECT_EQ(kinds.count(record["kind"].get<std::string>()), 1u);
  for (const char* key : {"time_ms", "time_us", "sequence_number", "power_on_count", "address"}) {
    EXPECT_TRUE(record[key].is_number_unsigned()) << key;
  }
  EXPECT_TRUE(record["total_number"].is_null());
  ASSERT_TRUE(record["lines"].is_array());
  for (const json& line : record["lines"]) EXPECT_TRUE(line.is_string());
  const std::string bytes = record["bytes"];
  // 24 digits are 12 bytes, enough for the time word read at offset 4 below.
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.size() % 2, 0u);
  EXPECT_EQ(bytes.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(hex_word(bytes, 4, second_generation), record["time_ms"].get<std::uint32_t>());
  // The type and the eleven keys checked above make twelve, so an additional key fails here.
  EXPECT_EQ(record.size(), 12u) << record.dump();
}

TEST(Json, TheRecordsAreTheEntriesOfTheListing) {
  struct Variant {
    std::vector<std::string> options;
    Rebuild how;
  };
  for (bool second : {false, true}) {
    test_support::TempDir dir;
    ASSERT_TRUE(write_sample_set(dir, second, 50, 9));
    const std::vector<std::string> names = dir.names();
    // The flags must match the options: -c sets hex_flag and -t sets no_head. The last two rows
    // choose entries, which leaves the frame around each one unchanged.
    const std::vector<Variant> variants = {
        {{}, {second, false, false}},
        {{"-c"}, {second, true, false}},
        {{"-t"}, {second, false, true}},
        {{"-p2", "--kind=errtrc,OBSTRC,modutrc"}, {second, false, false}},
        {{"--from=1000", "--to=0x2000", "-p-"}, {second, false, false}},
    };
    for (const Variant& v : variants) {
      SCOPED_TRACE((second ? "second generation" : "first generation") +
                   (v.options.empty() ? std::string() : " " + v.options.front()));
      std::vector<std::string> args = v.options;
      args.insert(args.end(), names.begin(), names.end());
      if (second) args.push_back("-qz220");
      // The two runs differ in --json alone, so the same entries and the same error output are
      // expected from both.
      const auto listing = run_ringweave(dir, args);
      args.push_back("--json");
      const auto lines = run_ringweave(dir, args);
      EXPECT_EQ(lines.status, 0);
      EXPECT_EQ(lines.err, listing.err);
      const std::vector<json> records = parse_lines(lines.out);
      std::size_t entries = 0;
      for (const json& record : records) {
        ASSERT_TRUE(record.is_object());
        const std::string type = record["type"];
        if (type == "entry") {
          expect_entry_schema(record, second);
          ++entries;
        } else {
          EXPECT_EQ(type, "power_on");
          EXPECT_TRUE(record["power_on_count"].is_number_unsigned());
          EXPECT_EQ(record.size(), 2u);
        }
      }
      EXPECT_GT(entries, 0u);
      // The listing is CP932 and the records are UTF-8, so the listing is converted first.
      // EXPECT_TRUE on the comparison keeps a failure from printing both long texts.
      EXPECT_TRUE(rebuild_listing(records, names, v.how) == test_support::utf8_from_cp932(listing.out));
    }
  }
}

TEST(Json, GoesWhereTheListingWouldAndIsUtf8WhateverTheEncoding) {
  test_support::TempDir dir;
  ASSERT_TRUE(write_sample_set(dir, false, 20, 4));
  std::vector<std::string> args = dir.names();
  args.push_back("--json");
  const auto on_stdout = run_ringweave(dir, args);
  // Stops when no entry has text, since equal outputs without lines would show nothing about the
  // encoding.
  ASSERT_NE(on_stdout.out.find("\"lines\":[\""), std::string::npos);
  for (const char* encoding : {"--encoding=cp932", "--encoding=utf-8"}) {
    std::vector<std::string> with_encoding = args;
    with_encoding.push_back(encoding);
    EXPECT_TRUE(run_ringweave(dir, with_encoding).out == on_stdout.out) << encoding;
  }
  // The loop worked on copies, so args still has no encoding option. With -o the standard output
  // stays empty and the file must hold the same bytes.
  args.insert(args.end(), {"-o", "result.json"});
  const auto to_file = run_ringweave(dir, args);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(to_file.status, 0);
  EXPECT_TRUE(dir.read("result.json") == on_stdout.out);
}

TEST(Json, AFileOfTheOtherGenerationIsRecordedBeforeTheRunEnds) {
  test_support::TempDir dir;
  // A second-generation ring read without -qz220 ends the run with status 255; the failure record
  // must still be written, and no entry follows it.
  dir.write("c1-err.01", status_ring({true, false, 1, 0}, {{0, 7, 3, 1, 0xA1}}));
  const auto result = run_ringweave(dir, {"--json", "c1-err.01"});
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.out,
            R"({"type":"failure","file":"c1-err.01","message":"Input file is trace information gathered from QZ220."})"
            "\n");
}

}  // namespace
