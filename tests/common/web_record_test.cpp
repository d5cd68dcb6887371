/*
 * Builds chains of web records in memory, writes them to a temporary file and checks how the chain
 * reader walks, parses and searches them. record and body make the bytes, open_bytes turns them
 * into a FILE, and the chain test compares the names, data positions and stop reason that
 * WebRecordChain yields. Separate tests cover the body parser, the name match, the search for one
 * record and the lenient reading of the first prefix.
 */
#include "common/web_record.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace {

// One record: prefix with the body length in two hexadecimal digits, the body, the data.
std::string record(const std::string& body, const std::string& data) {
  static const char digits[] = "0123456789abcdef";
  // The prefix is five bytes: MM, two digits and a zero byte. A 20-byte body gives 0x14 and so the
  // digits 1 and 4; a body over 255 bytes would lose its high bits here.
  std::string out = "MM";
  out += digits[(body.size() >> 4) & 15];
  out += digits[body.size() & 15];
  out += '\0';
  return out + body + data;
}

// Writes the length it is told, not that of real data, so a row can promise 1000 bytes (3e8 in
// hexadecimal) and supply five.
std::string body(const std::string& name, std::size_t data_length) {
  char length[32];
  std::snprintf(length, sizeof length, "%zx", data_length);
  return name + " 20261222 .." + length;
}

std::string record_with_data(const std::string& name, const std::string& data) {
  return record(body(name, data.size()), data);
}

// The positions are offsets from the start of the file. A record whose data length is unusable
// still appears in names and data_positions, because the walk yields it before it stops.
struct ChainCase {
  const char* what;
  std::string file;
  std::vector<std::string> names;
  std::vector<std::uint64_t> data_positions;
  common::WebChainStop stop;
};

// The caller owns the returned FILE and must close it; it is null when the open fails, so each
// test checks it before use.
std::FILE* open_bytes(const test_support::TempDir& dir, const std::string& bytes) {
  dir.write("web.dmp", bytes);
  return std::fopen(dir.file("web.dmp").c_str(), "rb");
}

}  // namespace

TEST(WebRecordChain, WalksEveryWellFormedAndMalformedChainToAnEnd) {
  using common::WebChainStop;
  const std::string first = record_with_data("INFO", "abc");    // body 17 bytes, data at 22
  const std::string cache = record_with_data("CACHE00", "xyz");  // body 20 bytes
  // A data position is the record's start plus 5 prefix bytes plus the body: INFO's data starts at
  // 22 and is 3 bytes long, so CACHE00 starts at 25 and its data at 25 + 5 + 20 = 50. Rows that
  // put a good record behind a broken one show that the walk stops at the broken one instead of
  // searching for the next MM.
  const std::vector<ChainCase> cases = {
      {"two records then the end of the file", first + cache, {"INFO", "CACHE00"}, {22, 25 + 25},
       WebChainStop::end_of_file},
      {"chain found at the first MM after a preamble", "garbage" + first, {"INFO"}, {29},
       WebChainStop::end_of_file},
      {"bytes after the last record are not a record", first + "junk", {"INFO"}, {22},
       WebChainStop::not_a_record},
      {"no MM among the first 255 bytes", std::string(255, 'x') + first, {}, {},
       WebChainStop::no_record_start},
      {"MM at the last pair of the first 255 bytes", std::string(253, 'x') + first, {"INFO"}, {253 + 22},
       WebChainStop::end_of_file},
      {"MM whose second letter lies past the first 255 bytes", std::string(254, 'x') + first, {}, {},
       WebChainStop::no_record_start},
      {"empty file", "", {}, {}, WebChainStop::end_of_file},
      {"all 0xFF", std::string(600, '\xff'), {}, {}, WebChainStop::no_record_start},
      {"body length 0 ends silently", first + "MM00x", {"INFO"}, {22}, WebChainStop::zero_length},
      {"length digits that are not hexadecimal", first + "MMzz" + std::string(40, ' '), {"INFO"}, {22},
       WebChainStop::bad_prefix},
      {"prefix cut short by the end of the file", first + "MM1", {"INFO"}, {22}, WebChainStop::cut_short},
      {"body cut short by the end of the file", first + "MM40x" + "CACHE00 ", {"INFO"}, {22},
       WebChainStop::cut_short},
      {"body without a space names the record by its whole body", record("CACHE00", "") + first,
       {"CACHE00"}, {12}, WebChainStop::no_data_length},
      {"body with one space has no data length", record("CACHE00 x", "") + first, {"CACHE00"}, {14},
       WebChainStop::no_data_length},
      {"data length that is not hexadecimal", record("A B ..12g", "") + first, {"A"}, {14},
       WebChainStop::no_data_length},
      {"data length field empty", record("A B ..", "") + first, {"A"}, {11}, WebChainStop::no_data_length},
      {"data length past the end of the file", record(body("CACHE00", 1000), "short"), {"CACHE00"}, {27},
       WebChainStop::data_past_end},
      {"data length that overflows 64 bits", record("A B ..1" + std::string(16, '0'), "") + first, {"A"},
       {28}, WebChainStop::no_data_length},
      {"data length just below 2^64 runs past the end", record("A B .." + std::string(16, 'f'), "") + first,
       {"A"}, {27}, WebChainStop::data_past_end},
      {"zero data length: the next prefix follows the body", record_with_data("A", "") + first, {"A", "INFO"},
       {19, 19 + 22}, WebChainStop::end_of_file},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDir dir;
    std::FILE* file = open_bytes(dir, c.file);
    ASSERT_NE(file, nullptr);
    common::WebRecordChain chain(file);
    std::vector<std::string> names;
    std::vector<std::uint64_t> positions;
    common::WebRecord r;
    // The cap of ten turns a chain that would not end into a failed comparison instead of a
    // hanging test; no row expects more than two records.
    while (chain.next(r) && names.size() < 10) {
      names.push_back(r.name);
      positions.push_back(r.data_position);
    }
    std::fclose(file);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(positions, c.data_positions);
    EXPECT_EQ(chain.stop(), c.stop);
  }
}

TEST(WebRecordChain, ParsesNameAndDataLengthFromTheBody) {
  const std::string text = "CACHE01 20261222 ..1aF0";
  const common::WebRecord r =
      common::parse_web_body(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  EXPECT_EQ(r.name, "CACHE01");
  ASSERT_TRUE(r.data_length.has_value());
  EXPECT_EQ(*r.data_length, 0x1af0u);

  // The first space ends an empty name and the second follows CACHE00. Past that, two characters
  // are passed over as for the dots above, which leaves "..10", and that is no hexadecimal number.
  const std::string leading_space = " CACHE00 x ..10";
  const common::WebRecord empty =
      common::parse_web_body(reinterpret_cast<const std::uint8_t*>(leading_space.data()), leading_space.size());
  EXPECT_EQ(empty.name, "");
  EXPECT_FALSE(empty.data_length.has_value()) << "the second space comes right after CACHE00";
}

TEST(WebRecordChain, NamesMatchOverTheRecordNamesOwnLength) {
  EXPECT_TRUE(common::web_name_matches("CACHE00", "CACHE00"));
  // The record's name comes first and the wanted name second: a shorter record name matches as a
  // prefix, even an empty one, but a longer one such as CACHE000 does not.
  EXPECT_TRUE(common::web_name_matches("CACHE", "CACHE00"));
  EXPECT_TRUE(common::web_name_matches("", "CACHE00"));
  EXPECT_FALSE(common::web_name_matches("CACHE01", "CACHE00"));
  EXPECT_FALSE(common::web_name_matches("CACHE000", "CACHE00"));
  EXPECT_FALSE(common::web_name_matches("cache00", "CACHE00"));
}

TEST(WebRecordChain, SearchKeepsTheLastMatchAndReadsTheChainToItsEnd) {
  test_support::TempDir dir;
  const std::string bytes =
      record_with_data("CACHE", "12") + record_with_data("OTHER", "") + record_with_data("CACHE00", "abcd") + "??";
  std::FILE* file = open_bytes(dir, bytes);
  ASSERT_NE(file, nullptr);
  // The record named CACHE matches too, but the later CACHE00 replaces it. Its data lies before
  // the two question marks, hence the size less 2 and less 4.
  const common::WebSearchResult found = common::find_web_record(file, "CACHE00");
  ASSERT_TRUE(found.record.has_value());
  EXPECT_EQ(found.record->name, "CACHE00");
  EXPECT_EQ(found.record->data_position, bytes.size() - 2 - 4);
  EXPECT_EQ(found.stop, common::WebChainStop::not_a_record);

  const common::WebSearchResult missing = common::find_web_record(file, "SYSINFO");
  EXPECT_FALSE(missing.record.has_value());
  std::fclose(file);
}

TEST(WebRecordChain, FirstDataStartReadsTheLengthTheForgivingWay) {
  // Digits count up to the first one that is not hexadecimal: 3z gives 3 and z3 gives 0, where the
  // chain walk stops at such a prefix with bad_prefix. With fewer than the five prefix bytes, as
  // in these last two heads, there is no start at all.
  struct Case {
    std::string head;
    std::optional<std::uint64_t> start;
  } cases[] = {
      {"MM30x", 5 + 0x30}, {"MMfFx", 5 + 0xff}, {"MM3zx", 5 + 3}, {"MMz3x", 5}, {"MM3", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    test_support::TempDir dir;
    std::FILE* file = open_bytes(dir, c.head);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(common::web_first_data_start(file), c.start);
    std::fclose(file);
  }
}
