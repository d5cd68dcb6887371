#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/output.hpp"
#include "ringview/decoder.hpp"
#include "ringview/error_arguments.hpp"
#include "ringview/error_format.hpp"
#include "ringview/trace_kinds.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/cp932.hpp"
#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"
#include "tools/gen/trace_bodies.hpp"

namespace {

using common::Storage;

// The message must come out the same from either storage.
constexpr Storage kStorages[] = {Storage::word_swapped, Storage::big_endian};

// A 32-byte error entry with a head that differs from the body, so that a field read from the
// wrong offset shows.
gen::Bytes error_entry(Storage storage, std::uint16_t code, std::uint8_t p1, std::uint8_t p2) {
  // The code lies at offset 12 and the parameters at 14 and 15. The word at 16 appears in the dump
  // but in no expected message.
  gen::MemoryImage image(32, storage);
  image.word(0, 0x11223344);
  image.word(4, 0x55667788);
  image.word(8, 0x99AABBCC);
  image.half(12, code);
  image.byte(14, p1);
  image.byte(15, p2);
  image.word(16, 0xDEADBEEF);
  return image.bytes();
}

// Returns the bytes as printed, in code page 932; a caller that compares Japanese text converts
// them itself.
std::string decode(Storage storage, std::uint16_t code, std::uint8_t p1, std::uint8_t p2, bool hex_mode = false) {
  const gen::Bytes bytes = error_entry(storage, code, p1, p2);
  const common::StorageView entry(bytes.data(), bytes.size(), storage);
  const ringview::Decoder decoder = ringview::body_decoder(ringview::kind_named("ERRTRC").value(), hex_mode);
  return test_support::capture([&](common::Output& out) { decoder(out, 0x2000, entry); });
}

// The line the decoder prints around a message, the message padded to the catalogue width.
std::string line(std::string message, std::size_t width = 57) {
  // Catalogue texts carry trailing blanks and the decoder keeps them, so a short message is padded
  // before the closing brackets. A longer message is left uncut.
  if (message.size() < width) message.append(width - message.size(), ' ');
  return "   [[ " + message + " ]]\n";
}

}  // namespace

// Pairs of cases set special codes against weights. With p1 = 2 and p2 = 5, code 0x0103 passes 5,
// 2, 5, 2, while 0x1103 shares the slot but goes by weight and passes 2, 5, 2, 5. Two lines are 58
// wide because a '*' handed to %X prints as its value 2A, one character more than usual. The last
// two cases differ in the fallback: an ordinary code on an empty slot prints kind and number, a
// special one prints nothing between the brackets.
TEST(ErrorDecoder, FillsCatalogueTextsByCodeAndWeight) {
  struct Case {
    const char* what;
    std::uint16_t code;
    std::uint8_t p1, p2;
    std::string expected;
  } const cases[] = {
      {"plain text, all blanks kept", 0x0101, 9, 9, line("I00300 Battery recovered")},
      {"class bits do not change the slot", 0x5101, 0, 0, line("I00300 Battery recovered")},
      {"special code swaps the parameters", 0x0103, 2, 5, line("I00652 PS recovered(Unit-5,PS-2)")},
      {"same slot by weight 4", 0x1103, 2, 5, line("I00625 PS recovered(Unit-2,PS-5)")},
      {"tens and units of p1", 0x1371, 0x12, 0, line("H30318 ECC uncorrectable error(CACHE-1/8)     :CACHE /DMP")},
      {"p1 0xFF gives stars", 0x1371, 0xFF, 0, line("H303** ECC uncorrectable error(CACHE-*/*)     :CACHE /DMP")},
      {"weight 40 by the text", 0x0371, 37, 0, line("H30337 ECC uncorrectable error(CACHE-3/7)     :CACHE /DMP")},
      {"number 0 takes the last slot of kind 1", 0x0200, 3, 4,
       line("IG0304 PSUE occurred(LU-03/04)                :MANUAL/TRC")},
      {"weight 13 with p1 2 shows a star", 0x0213, 2, 7, line("W0D020 CACHE alarm(CTL-*,CACHE-7)             :CACHE /TRC")},
      {"weight 13 with p1 1 shows its digit", 0x0213, 1, 7,
       line("W0D010 CACHE alarm(CTL-1,CACHE-7)             :CACHE /TRC")},
      {"special 1213 fills like weight 13", 0x1213, 2, 0xC, line("W0D020 CACHE alarm(CTL-*,CACHE-C)             :CACHE /TRC")},
      {"weight 22 passes a star to %X", 0x0241, 1, 'R',
       line("W3201R LA error(D_PT-0,CTL-2A,TRNS-*)          :MANUAL/DMP", 58)},
      {"special 1241 passes p1 and p2 twice", 0x1241, 1, 'R',
       line("W3201R LA error(D_PT-0,CTL-1,TRNS-R)          :MANUAL/DMP")},
      {"special p2 twice into %02d", 0x1203, 9, 7, line("W0E007 LU alarm(LU-07)                        :MANUAL/TRC")},
      {"weight 2 fills %02d from p1", 0x0203, 12, 7, line("W0E012 LU alarm(LU-12)                        :MANUAL/TRC")},
      {"weight 5 fills five conversions", 0x0158, 3, 4,
       line("I60434 ENC recovery NG HDD-NG(Unit-2A,HDU-4or0):HDU   /TRC", 58)},
      {"weight 20 puts parameter digits", 0x031F, 1, 2, line("HJ0112 Microprogram error[INM]                :CTL   /DMP")},
      {"special p1 p2 characters", 0x131F, '0', 'A', line("HJ010A Microprogram error[INM]                :CTL   /DMP")},
      {"kind 6 text", 0x0684, 3, 4, line("HJ0834 Microprogram error[FSM]                :CTL   /DMP")},
      {"decimal conversions", 0x04B6, 1, 3, line("RAB013 Secondary clock not out(CTL-1 CODE-3)  :CTL   /TRC")},
      {"special single conversion", 0x15BC, 7, 9, line("HB0170 WWN SUM check error                    :MANUAL/DMP")},
      {"weight 21 part letters", 0x1120, 5, 0, line("I16005 FLASH other revision edit(REV-F0)")},
      {"weight 21 with p1 beyond the letters", 0x1120, 9, 0, line("I16009 FLASH other revision edit(REV-**)")},
      {"special 0120 stars", 0x0120, 0x1A, 0, line("I1601A FLASH other revision edit(REV-**)")},
      {"special T10 T1 on kind 1", 0x011C, 23, 0, line("I00223 CACHE recovered(CACHE-2/3)")},
      {"weight 30 digits and controller from p2", 0x0385, 1, 2,
       line("HH0212 FLASH revision mismatch(CTL-2)         :MANUAL/DMP")},
      {"special 1385", 0x1385, 'A', 'B', line("HH02AB FLASH revision mismatch(CTL-B)         :MANUAL/DMP")},
      {"%02X pads and %x is lower case", 0x3172, 0xB, 0, line("I0050b Fan recovered(FAN-b)")},
      {"version entry", 0xFFFF, 1, 2, "   [[ " + test_support::cp932("Version 表示(sckt_sysmng.sysprg.c_ver & M_REV)") + " ]]\n"},
      {"withdrawn message", 0x0114, 0, 0, "   [[ kind:1 num:20 ]]\n"},
      {"withdrawn message in another class", 0x2114, 0, 0, "   [[ kind:1 num:20 ]]\n"},
      {"kind above 6", 0x0701, 0, 0, "   [[ kind:7 num:1 ]]\n"},
      {"kind 15", 0x8F05, 0, 0, "   [[ kind:15 num:5 ]]\n"},
      {"number above 221", 0x01DE, 0, 0, "   [[ kind:1 num:222 ]]\n"},
      {"kind 0", 0x0005, 0, 0, "   [[ kind:0 num:5 ]]\n"},
      {"kind 1 number 0", 0x0100, 0, 0, "   [[ kind:1 num:0 ]]\n"},
      {"number 0 on an empty last slot", 0x0600, 0, 0, "   [[ kind:6 num:0 ]]\n"},
      {"empty slot", 0x010B, 0, 0, "   [[ kind:1 num:11 ]]\n"},
      {"special code on an empty slot prints nothing", 0x0209, 1, 2, "   [[  ]]\n"},
  };
  for (const Case& c : cases) {
    for (const Storage storage : kStorages) {
      // Both sides are converted so that a mismatch in the Japanese version line can be read in
      // the test report.
      EXPECT_EQ(test_support::utf8_from_cp932(decode(storage, c.code, c.p1, c.p2)),
                test_support::utf8_from_cp932(c.expected))
          << c.what << " (storage " << static_cast<int>(storage) << ")";
    }
  }
}

TEST(ErrorDecoder, HexCodeModePrintsOnlyTheDump) {
  const std::string expected =
      "00002000 : 11223344 55667788 99aabbcc 01030205  |.\"3DUfw.........|\n"
      "00002010 : deadbeef 00000000 00000000 00000000  |................|\n";
  for (const Storage storage : kStorages) {
    // Code 0x0103 has a message, so this shows that hex mode replaces the message rather than
    // adding the dump to it.
    EXPECT_EQ(decode(storage, 0x0103, 2, 5, true), expected) << static_cast<int>(storage);
  }
}

TEST(ErrorDecoder, ShortEntryReadsItsMissingFieldsAsZero) {
  // An entry cut before its parameters: the message code survives, p1 and p2 read as zero.
  const gen::Bytes bytes = error_entry(Storage::big_endian, 0x0103, 2, 5);
  // Fourteen bytes keep the code at 12 and 13 and drop both parameters. This holds for big-endian
  // storage; in a word-swapped entry the code is stored at 14 and 15 and would be cut off too.
  const common::StorageView cut(bytes.data(), 14, Storage::big_endian);
  EXPECT_EQ(test_support::capture([&](common::Output& out) { ringview::decode_error_trace(out, 0, cut); }),
            line("I00600 PS recovered(Unit-0,PS-0)"));
  // With no bytes at all the code itself reads as 0, which gives kind 0 and number 0.
  const common::StorageView empty(bytes.data(), 0, Storage::word_swapped);
  EXPECT_EQ(test_support::capture([&](common::Output& out) { ringview::decode_error_trace(out, 0, empty); }),
            "   [[ kind:0 num:0 ]]\n");
}

// Here %X counts 1 and %c counts 10 towards the weight, so "%X%X%X%c" is 13. The parameter values
// sit at the edges of each rule: for that weight p1 = 0 gives a digit and 2 a star, and for
// "%X%c%c" 7 is the last value with a part letter. In "%c%c" the digit is '0' plus the parameter
// without wrapping to a byte, so 0xFF gives 0x12F.
TEST(ErrorArguments, DerivedCharactersAndPartLetters) {
  struct Case {
    const char* text;  // a text of the weight under test
    std::uint8_t p1, p2;
    std::vector<std::uint32_t> expected;
  } const cases[] = {
      {"%X%X", 9, 3, {9, 9}},
      {"%X%X%X%X", 1, 2, {1, 2, 1, 2}},
      {"%X%X%X%c", 2, 3, {2, 0, '*', 3}},
      {"%X%X%X%c", 0, 3, {0, 0, '0', 3}},
      {"%c%c", 4, 0xFF, {'4', '0' + 0xFF}},
      {"%X%c%c", 0, 0, {0, 'I', '0'}},
      {"%X%c%c", 7, 0, {7, 'F', '2'}},
      {"%X%c%c", 8, 0, {8, '*', '*'}},
      {"%X%c%c%c", 3, 0, {3, 'C', '1', '1'}},
      {"%X%c%c%c", 4, 0, {4, 'D', '0', '0'}},
      {"%X%c%c%c", 0xFF, 0, {0xFF, '*', '*', '*'}},
      {"%c%c%c%c", 99, 0, {'9', '9', '9', '9'}},
      {"%c%c%c%c", 0xFF, 0, {'*', '*', '*', '*'}},
      {"%X%X%X%X%X", 6, 7, {6, 7, '*', 7, 0}},
  };
  for (const Case& c : cases) {
    // Code 0x0301 is not among the special codes, which leaves the choice to the text.
    const ringview::ArgumentPattern* pattern = ringview::choose_pattern(0x0301, c.text);
    // A null pattern would be dereferenced in the next step, so the test has to stop here.
    ASSERT_NE(pattern, nullptr) << c.text;
    const ringview::Arguments arguments = ringview::fill_arguments(*pattern, c.p1, c.p2);
    // Only the first count values belong to the pattern, so the comparison ends there.
    EXPECT_EQ(std::vector<std::uint32_t>(arguments.values.begin(), arguments.values.begin() + arguments.count),
              c.expected)
        << c.text << " p1=" << int{c.p1};
  }
  // Weights without a pattern leave the text as it stands.
  EXPECT_EQ(ringview::choose_pattern(0x0301, "%X%X%X"), nullptr);
  // A text with no conversions has weight 0, for which there is no pattern.
  EXPECT_EQ(ringview::choose_pattern(0x0301, "plain"), nullptr);
}

// The special codes as the controller's message table lists them, by the arguments each group
// passes with p1 = 1 and p2 = 2. Every one of the 65536 codes is tried on a text without
// conversions, which no weight fills: a range cut short or run long shows.
TEST(ErrorArguments, TheSpecialCodesAreExactlyTheListedOnes) {
  // The arguments identify a group because p1 and p2 differ: {2, 1, 2, 1} starts with p2, {1, 2,
  // 1, 2} with p1, and {'0', '1', '0', '1'} holds the tens and units of p1 as characters. Code
  // ranges include both ends.
  struct Group {
    std::vector<std::uint32_t> arguments;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> codes;
  };
  const Group groups[] = {
      {{1, '*', '*'}, {{0x0120, 0x0120}}},
      {{2, 2}, {{0x0106, 0x0106}, {0x011E, 0x011E}, {0x013E, 0x013E}, {0x1203, 0x1203}}},
      {{1, 0, '1', 2}, {{0x1213, 0x1213}}},
      {{2, 1, 2, 1},
       {{0x0103, 0x0105}, {0x010C, 0x0111}, {0x0115, 0x0116}, {0x011F, 0x011F}, {0x0130, 0x013D}, {0x0142, 0x0143},
        {0x014B, 0x014C}, {0x014E, 0x014E}, {0x0150, 0x0151}, {0x0202, 0x0202}, {0x0205, 0x0205}, {0x0209, 0x020B},
        {0x0256, 0x0257}, {0x1261, 0x1261}, {0x1346, 0x1346}}},
      {{1, 2, 1, 2},
       {{0x012A, 0x012A}, {0x0141, 0x0141}, {0x014D, 0x014D}, {0x122E, 0x122E}, {0x1241, 0x1242}, {0x124C, 0x124D},
        {0x1258, 0x1258}, {0x125C, 0x125F}, {0x1262, 0x1262}, {0x136F, 0x1370}, {0x15B5, 0x15B6}}},
      {{'0', '1', '0', '1'}, {{0x011C, 0x011C}, {0x1371, 0x1374}}},
      {{1, 2, 2}, {{0x1385, 0x1385}}},
      {{1, 1},
       {{0x011B, 0x011B}, {0x011D, 0x011D}, {0x0124, 0x0124}, {0x0128, 0x0128}, {0x012B, 0x012D}, {0x0144, 0x0144},
        {0x0212, 0x0212}, {0x0221, 0x0221}, {0x022D, 0x022D}, {0x022F, 0x022F}, {0x1207, 0x1207}, {0x1214, 0x1214},
        {0x1375, 0x1376}, {0x137D, 0x137F}, {0x1577, 0x1577}, {0x15B4, 0x15B4}, {0x15B9, 0x15BA}}},
      {{1}, {{0x15BC, 0x15BC}}},
      {{1, 2},
       {{0x131E, 0x1337}, {0x1363, 0x1364}, {0x1553, 0x1553}, {0x156F, 0x1570}, {0x162C, 0x162C}, {0x1649, 0x1649},
        {0x1659, 0x1659}, {0x1683, 0x1684}}},
  };
  // Returns a pointer into groups, or null for a code in no range. The first matching range wins,
  // so the ranges should not overlap.
  const auto listed = [&](std::uint32_t code) -> const std::vector<std::uint32_t>* {
    for (const Group& group : groups) {
      for (const auto& [first, last] : group.codes) {
        if (code >= first && code <= last) return &group.arguments;
      }
    }
    return nullptr;
  };
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    const ringview::ArgumentPattern* pattern = ringview::choose_pattern(static_cast<std::uint16_t>(code), "");
    const std::vector<std::uint32_t>* expected = listed(code);
    // Both directions count: a listed code without a pattern and an unlisted one with a pattern
    // each fail. Stopping at the first also ensures that expected is not null wherever pattern is
    // set.
    ASSERT_EQ(pattern != nullptr, expected != nullptr) << std::hex << code;
    if (pattern == nullptr) continue;
    // These must be the parameters the groups were written for; other values would change the
    // arguments.
    const ringview::Arguments arguments = ringview::fill_arguments(*pattern, 1, 2);
    EXPECT_EQ(std::vector<std::uint32_t>(arguments.values.begin(), arguments.values.begin() + arguments.count),
              *expected)
        << std::hex << code;
  }
}

TEST(ErrorFormat, FillsOnlyKnownConversionsAndNeverRunsPastItsArguments) {
  struct Case {
    const char* text;
    std::vector<std::uint32_t> values;
    const char* expected;
  } const cases[] = {
      {"a%Xb%xc%02Xd%dd%02de%c", {0xAB, 0xAB, 5, 123, 7, 'Q'}, "aABbabc05d123d07eQ"},
      {"%02X%02d", {0x12F, 100}, "12F100"},
      {"%c", {0x12F}, "/"},
      {"%X and %X", {1}, "1 and %X"},
      {"100%s %X", {3}, "100%s 3"},
      {"trailing %", {}, "trailing %"},
      {"%02x %0 %02", {5}, "%02x %0 %02"},
      {"%%X", {7}, "%7"},
  };
  for (const Case& c : cases) {
    ringview::Arguments arguments;
    arguments.count = c.values.size();
    std::copy(c.values.begin(), c.values.end(), arguments.values.begin());
    EXPECT_EQ(test_support::capture([&](common::Output& out) { ringview::format_catalogue_text(out, c.text, arguments); }), c.expected)
        << c.text;
  }
}

TEST(ErrorBodies, SampleEntriesNameCatalogueMessagesOfEveryKind) {
  for (const Storage storage : kStorages) {
    // The fixed seed makes the run repeatable, and starting anew for each storage gives both the
    // same sequence of random numbers.
    gen::Random random(7);
    std::set<unsigned> kinds;
    bool version_seen = false;
    for (int i = 0; i < 400; ++i) {
      gen::MemoryImage image(32, storage);
      gen::fill_error_body(image, 0, 32, random);
      const common::StorageView entry(image.bytes().data(), image.bytes().size(), storage);
      // The code is read back through the view, since the generator picks it and does not return
      // it here.
      const std::uint16_t code = entry.half(12);
      const std::string text =
          test_support::capture([&](common::Output& out) { ringview::decode_error_trace(out, 0, entry); });
      // The decoder prints "kind:" when it has no message for a code, so its absence means the
      // generated code led to a text.
      EXPECT_EQ(text.find("kind:"), std::string::npos) << std::hex << code;
      EXPECT_EQ(text.find('%'), std::string::npos) << text;
      if (code == 0xFFFF) {
        // The version code is kept out of the set, where it would count as kind 15 and break the
        // comparison below.
        version_seen = true;
      } else {
        kinds.insert((code >> 8) & 0xF);
      }
    }
    // Equality demands that 400 entries reach all six kinds and no other. A change to the
    // generator or the seed can upset this without any change in the decoder.
    EXPECT_EQ(kinds, (std::set<unsigned>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(version_seen);
  }
}
