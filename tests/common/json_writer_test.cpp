#include "common/json_writer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "common/encoding.hpp"
#include "common/hex_dump.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Writes with fill into a file and gives back its bytes.
template <typename Fill>
std::string written(Fill fill) {
  test_support::TempDir dir;
  const int fd = ::open(dir.file("json").c_str(), O_RDWR | O_CREAT, 0644);
  {
    // The inner block ends the writer and the Output before the file is closed and read; nothing
    // here flushes by hand, so the bytes must be out by then.
    common::Output out(fd);
    common::JsonWriter json(out);
    fill(json);
  }
  ::close(fd);
  return dir.read("json");
}

}  // namespace

TEST(JsonWriter, ADocumentReadsBackThroughARealParser) {
  const std::uint8_t raw[] = {0x00, 0x5c, 0xff};
  const std::string text = written([&](common::JsonWriter& json) {
    json.begin_object();
    json.key("file");
    json.string("s1host.00 \"quoted\" back\\slash\ttab\x01");
    json.key("text");
    json.cp932_string("\x95\x5C\xB1 x");  // a trail byte 0x5C must not be escaped apart
    json.key("raw");
    json.hex_string(raw, sizeof raw);
    json.key("counts");
    json.begin_array();
    json.number(-5);
    // The largest unsigned 64-bit value: passed through a signed type it would turn into -1, and a
    // double cannot hold it exactly.
    json.number(std::uint64_t{18446744073709551615u});
    json.begin_object();
    json.end_object();
    json.boolean(true);
    json.null();
    json.end_array();
    json.end_object();
  });
  const nlohmann::json parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["file"], "s1host.00 \"quoted\" back\\slash\ttab\x01");
  EXPECT_EQ(parsed["text"], "\xE8\xA1\xA8\xEF\xBD\xB1 x");
  EXPECT_EQ(parsed["raw"], "005cff");
  // The empty object counts as one element beside -5, the large number, true and null.
  EXPECT_EQ(parsed["counts"].size(), 5u);
  EXPECT_EQ(parsed["counts"][0], -5);
  EXPECT_EQ(parsed["counts"][1].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_TRUE(parsed["counts"][2].is_object());
  EXPECT_EQ(parsed["counts"][3], true);
  EXPECT_TRUE(parsed["counts"][4].is_null());
}

TEST(JsonWriter, JsonLinesAreOneObjectALine) {
  const std::string text = written([](common::JsonWriter& json) {
    for (int i = 0; i < 3; ++i) {
      json.begin_object();
      json.key("n");
      json.number(i);
      json.key("list");
      json.begin_array();
      json.number(i);
      json.number(i);
      json.end_array();
      json.end_object();
      json.end_line();
    }
  });
  // Each line is parsed by itself, so a comma carried over from the object before would fail here.
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    const nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["n"], n);
    EXPECT_EQ(parsed["list"], nlohmann::json::array({n, n}));
    ++n;
  }
  EXPECT_EQ(n, 3);
}

TEST(JsonWriter, EveryAsciiTextOfAnyLengthReadsBackTheSame) {
  std::mt19937 random(11);
  std::vector<std::string> texts;
  for (int round = 0; round < 300; ++round) {
    std::string text(random() % 80, '\0');
    // Mostly plain letters, with quotes, backslashes and control bytes at random places.
    for (char& c : text) c = random() % 8 == 0 ? "\"\\\n\x01\x1f\t"[random() % 6] : static_cast<char>('a' + random() % 26);
    texts.push_back(text);
  }
  const std::string written_text = written([&](common::JsonWriter& json) {
    json.begin_array();
    for (const std::string& text : texts) json.string(text);
    json.end_array();
  });
  const nlohmann::json parsed = nlohmann::json::parse(written_text);
  ASSERT_EQ(parsed.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(parsed[i], texts[i]) << i;
}

// Every byte that must be escaped is found wherever it stands: before, inside and after the
// eight-byte steps of the scan, alone and next to another.
TEST(JsonWriter, EscapesAreFoundAtEveryPlace) {
  for (const char special : {'"', '\\', '\n', '\x1f', '\x01'}) {
    for (std::size_t at = 0; at < 21; ++at) {
      // Twenty-one characters are two steps of eight and a rest of five.
      std::string text(21, 'x');
      text[at] = special;
      // A second special byte right behind the first: a scan that skips ahead too far after an
      // escape would miss it.
      if (at + 1 < text.size()) text[at + 1] = '"';
      const std::string line = written([&](common::JsonWriter& json) {
        json.begin_array();
        json.string(text);
        // The part before the special byte is plain x, 0 to 20 long, and must pass unchanged.
        json.string(text.substr(0, at));
        json.end_array();
      });
      const nlohmann::json parsed = nlohmann::json::parse(line);
      EXPECT_EQ(parsed[0], text) << int{special} << " at " << at;
      EXPECT_EQ(parsed[1], text.substr(0, at));
    }
  }
}

TEST(JsonWriter, Cp932LinesBecomeAnArrayOfUtf8Strings) {
  const std::string text = written([](common::JsonWriter& json) {
    json.begin_object();
    json.key("lines");
    // Each newline ends a string and is not part of it; the last piece counts though no newline
    // closes it.
    json.cp932_lines("\x83\x8A\x83\x93\x83\x4F \"a\"\n01000000 : 5c\nlast without end");
    json.key("none");
    // Empty text gives an empty array, not an array with one empty string.
    json.cp932_lines("");
    json.end_object();
  });
  const nlohmann::json parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["lines"], nlohmann::json::array({"\xE3\x83\xAA\xE3\x83\xB3\xE3\x82\xB0 \"a\"", "01000000 : 5c",
                                                   "last without end"}));
  EXPECT_EQ(parsed["none"], nlohmann::json::array());
}

// Code page 932 text is converted and escaped in one pass, in pieces of a few thousand bytes:
// whatever the mix of bytes and wherever a character falls, the strings read back as the whole
// text converted at once and cut at its line ends.
TEST(JsonWriter, Cp932TextOfAnyMixReadsBackAsItsConversion) {
  std::mt19937 random(23);
  const char* const pieces[] = {"a", "Z ", "\"", "\\", "\n", "\x01", "\x7F", "\xB1", "\x95\x5C", "\x83\x8A",
                                "\x81\x0A", "\x81\"", "\x80", "\xFD", "\xA0", "\x81\x7F", "0123456789abcdef"};
  for (int round = 0; round < 60; ++round) {
    std::string text;
    const std::size_t size = round < 40 ? random() % 64 : 4000 + random() % 9000;
    while (text.size() < size) text += pieces[random() % std::size(pieces)];
    if (round % 3 == 0) text += "\x95";  // a lead byte at the very end
    const std::string line = written([&](common::JsonWriter& json) {
      json.begin_array();
      json.cp932_lines(text);
      json.cp932_string(text);
      json.end_array();
    });
    const std::string utf8 = common::cp932_to_utf8(text);
    nlohmann::json lines = nlohmann::json::array();
    std::string_view rest = utf8;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      lines.push_back(std::string(rest.substr(0, end)));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed[0], lines) << "round " << round;
    EXPECT_EQ(parsed[1], utf8) << "round " << round;
  }
}

TEST(JsonWriter, ALeadByteWithoutItsTrailStandsAloneAndTheNextByteIsItself) {
  const std::string text = written([](common::JsonWriter& json) {
    json.begin_array();
    json.cp932_lines("\x81\"\n\x95\x5C\n\x81\x7F\n\x81");
    json.end_array();
  });
  // A trail byte 0x5C is no back-slash; a quote and DEL after a lead byte are themselves.
  EXPECT_EQ(text, "[[\"\xEF\xBF\xBD\\\"\",\"\xE8\xA1\xA8\",\"\xEF\xBF\xBD\x7F\",\"\xEF\xBF\xBD\"]]");
}

// A view's bytes in memory order, whatever its storage, a word cut short included.
TEST(JsonWriter, HexOfAViewFollowsItsStorage) {
  std::uint8_t stored[39];
  for (std::size_t i = 0; i < sizeof stored; ++i) stored[i] = static_cast<std::uint8_t>(0x11 * i + 3);
  for (const common::Storage storage :
       {common::Storage::word_swapped, common::Storage::big_endian, common::Storage::little_endian}) {
    for (std::size_t size = 0; size <= sizeof stored; ++size) {
      const common::StorageView view(stored, size, storage);
      std::string expected = "\"";
      char pair[3];
      for (std::size_t b = 0; b < size; ++b) {
        std::snprintf(pair, sizeof pair, "%02x", view.byte(b));
        expected += pair;
      }
      expected += "\"";
      EXPECT_EQ(written([&](common::JsonWriter& json) { json.hex_string(view); }), expected)
          << "size " << size << ", storage " << static_cast<int>(storage);
    }
  }
}

// Keys formed when compiled make the members that keys given at run time make, first in an
// object or after another member, with numbers of every length.
TEST(JsonWriter, CompiledKeysAndNumberMembersReadBackAsTheirValues) {
  constexpr common::JsonKey kShort{"n"};
  constexpr common::JsonKey kLongest{"twenty_bytes_of_name"};
  const std::uint64_t values[] = {0, 9, 10, 99, 100, 65535, 4294967295u, 18446744073709551615u};
  for (const std::uint64_t value : values) {
    const std::string text = written([&](common::JsonWriter& json) {
      json.begin_object();
      json.members({{kLongest, value}, {kShort, value}});
      json.key(kShort);
      json.begin_array();
      json.end_array();
      json.end_object();
      json.begin_object_with("{\"type\":\"x\"");
      json.members({{kShort, value}});
      json.end_object();
    });
    const std::string digits = std::to_string(value);
    EXPECT_EQ(text, "{\"twenty_bytes_of_name\":" + digits + ",\"n\":" + digits + ",\"n\":[]}{\"type\":\"x\",\"n\":" +
                        digits + "}");
  }
}

// The rows of a hex dump as JSON strings are the strings its text makes, whatever the bytes
// (quotes and back-slashes among the characters, on any row and next to each other), the
// storage, or a short row at the end, which shows no row.
TEST(JsonWriter, HexDumpLinesAreTheLinesOfTheHexDump) {
  std::mt19937 random(31);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::uint8_t> bytes(random() % 90);
    for (std::uint8_t& b : bytes) b = random() % 3 == 0 ? "\"\\\x7f\x20"[random() % 4] : static_cast<std::uint8_t>(random());
    for (const common::Storage storage : {common::Storage::word_swapped, common::Storage::big_endian}) {
      const common::StorageView view(bytes.data(), bytes.size(), storage);
      const std::uint32_t address = 0x01000000u + 0x40u * static_cast<std::uint32_t>(round);
      std::string dump;
      {
        common::Output out(dump);
        common::hex_dump_entry(out, address, view);
      }
      const std::string direct = written([&](common::JsonWriter& json) { json.hex_dump_lines(address, view); });
      const std::string through_text = written([&](common::JsonWriter& json) { json.cp932_lines(dump); });
      EXPECT_EQ(direct, through_text) << "round " << round;
      EXPECT_EQ(nlohmann::json::parse(direct).size(), bytes.size() / 16);
    }
  }
}
