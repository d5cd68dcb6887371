/*
 * Checks the text that the OBSTRC decoder prints for entries built byte by byte in memory. Fixed
 * entries go from obstacle_entry through decode, and the captured output is compared whole with an
 * expected text kept in UTF-8 and converted to code page 932. Decoding runs in both storage orders
 * against one expected text, so the byte order must not show in the result. The drive-change
 * printer is also called directly, and bodies from the generator are checked for their shape
 * instead of their exact text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/output.hpp"
#include "ringview/decoder.hpp"
#include "ringview/obstacle_details.hpp"
#include "ringview/trace_kinds.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/cp932.hpp"
#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"
#include "tools/gen/trace_bodies.hpp"

namespace {

using common::Storage;
using test_support::cp932;

constexpr Storage kStorages[] = {Storage::word_swapped, Storage::big_endian};
constexpr std::size_t kEntrySize = 128;
// Shows only in hex rows, where a row prints this address plus the offset of its first byte.
constexpr std::uint32_t kAddress = 0x00012340;

std::string decode(const gen::MemoryImage& image, bool hex_mode) {
  const common::StorageView entry(image.bytes().data(), image.bytes().size(), image.storage());
  const ringview::Decoder decoder = ringview::body_decoder(ringview::kind_named("OBSTRC").value(), hex_mode);
  return test_support::capture([&](common::Output& out) { decoder(out, kAddress, entry); });
}

// One byte or word the fixture writes into the entry.
struct Field {
  std::size_t offset;
  std::uint32_t value;
  bool word = false;
};

// An entry whose head and unused body bytes are not zero, so that a field read from the wrong
// offset shows, with the fields of a failure, and a date in its rtc tail. Fields that do not fit
// a short entry are left out, as the controller would have no room for them.
gen::MemoryImage obstacle_entry(Storage storage, std::size_t size, const std::vector<Field>& fields) {
  gen::MemoryImage image(size, storage);
  auto put_byte = [&](std::size_t b, std::uint8_t v) {
    if (b < size) image.byte(b, v);
  };
  for (std::size_t b = 0; b < size; ++b) put_byte(b, static_cast<std::uint8_t>(0xA0 + b % 16));
  // The expected lines show this word as JCB:0x00c0ffee; an entry below 16 bytes has no room for
  // it.
  if (size >= 16) image.word(12, 0x00C0FFEE);
  // Zeroing 41 to 87 lets a case name just the bytes it needs, and must come before the fields are
  // written or it would wipe them.
  for (std::size_t b = 41; b < 88; ++b) put_byte(b, 0);
  for (const Field& field : fields) {
    // Words bypass the size check of put_byte, so the word fields at 52 and 60 count on the full
    // 128-byte entry.
    if (field.word) {
      image.word(field.offset, field.value);
    } else {
      put_byte(field.offset, static_cast<std::uint8_t>(field.value));
    }
  }
  // Two decimal digits to a byte, so 0x26 prints as 26. kRtcLine spells out the same six values
  // and has to change with them.
  const std::uint8_t date[6] = {0x01, 0x04, 0x26, 0x14, 0x53, 0x20};
  // The tail begins 16 bytes before the end: at 112 in a 128-byte entry, at 24 in a 40-byte one.
  // Below 16 bytes the unsigned size - 16 would wrap to a huge offset.
  if (size >= 16) {
    for (std::size_t i = 0; i < 6; ++i) image.byte(size - 16 + i, date[i]);
  }
  return image;
}

const char kRtcLine[] = "RTC情報：01/04/26 14:53:20\n";

// Detector, failed part, extra code and detail, then what else the failure needs.
std::vector<Field> failure(std::uint8_t detector, std::uint8_t part, std::uint8_t extra, std::uint8_t detail,
                           std::vector<Field> more = {}) {
  // The printed order differs from the byte order: detail comes before extra, which closes the
  // line in parentheses. With extra 0x02 and detail 0x11 the line ends in (02).
  more.push_back({84, detector});
  more.push_back({85, part});
  more.push_back({86, extra});
  more.push_back({87, detail});
  return more;
}

struct LineCase {
  const char* name;
  std::vector<Field> fields;
  const char* expected;  // the line after "  !! 障害[JCB:0x00c0ffee]:"
};

// Byte 41 holds the drive, CDEV in the high half and RDEV in the low half, so 0x23 gives
// CDEV:2,RDEV:3. Bytes 49 to 51 are the sense bytes, 8a/04-01. Bytes 42 and 43 give path and loop,
// but detail f4 takes its path from byte 71: its row sets byte 42 to 0 and byte 71 to 1 and
// expects PATH:1.
const std::vector<LineCase>& line_cases() {
  // The bytes from 52 on change meaning with part and detail. For part 07, detail 06, the words at
  // 52 and 60 are two drive maps. For part 13, detail a1, bytes 52 to 55 are LUN, partner LUN,
  // pair state and copy kind, and the copy kind is printed only for state 1, COPY.
  static const std::vector<LineCase> cases = {
      {"drive sense bytes and drive nibbles", failure(0x01, 0x00, 0x00, 0x77, {{49, 0x8a}, {50, 0x04}, {51, 0x01}, {41, 0x23}}),
       "ﾄﾞﾗｲﾌﾞ検出ｴﾗｰ:ﾄﾞﾗｲﾌﾞ障害:PDEVｾﾝｽﾃﾞｰﾀ:8a/04-01[CDEV:2,RDEV:3](00)\n"},
      {"detector without a row", failure(0x05, 0x02, 0x01, 0x15),
       "00000005:D-DMA障害:D-CTL終了ﾀｲﾑｱｳﾄ(01)\n"},
      {"D-SPC detail naming the drive", failure(0x04, 0x01, 0x00, 0x02, {{41, 0x51}}),
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(DRV)FCP_RSP異常（CHK、BSY以外）[CDEV:5,RDEV:1](00)\n"},
      {"D-SPC last drive code before the loop codes", failure(0x04, 0x01, 0x00, 0x1e, {{41, 0x30}, {42, 1}, {43, 1}}),
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(Link)Link Down[CDEV:3,RDEV:0](00)\n"},
      {"D-SPC detail naming path and loop", failure(0x04, 0x01, 0x02, 0x11, {{41, 0x30}, {42, 1}, {43, 0}}),
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(Link)DFPC Link Failure検出 PATH:1,LOOP:0(02)\n"},
      {"D-SPC loop code after the drive codes", failure(0x04, 0x01, 0x00, 0x1f, {{42, 0}, {43, 1}}),
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(Link)DRV Link Failure検出(LIP F8受領) PATH:0,LOOP:1(00)\n"},
      {"D-SPC path reset names the path of byte 71", failure(0x04, 0x01, 0x00, 0xf4, {{42, 0}, {71, 1}}),
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:ﾊﾟｽﾘｾｯﾄ実行 PATH:1(00)\n"},
      {"D-SPC detail without a row adds nothing", failure(0x04, 0x01, 0x00, 0x10, {{41, 0x12}, {42, 1}}),
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:00000010(00)\n"},
      {"MPU drive change without a detail row",
       failure(0x40, 0x07, 0x03, 0x06, {{52, 0x00100001, true}, {60, 0x00000000, true}}),
       "MPU検出ｴﾗｰ:MPU障害:00000006[CDEV:0,RDEV:0 IN][CDEV:4,RDEV:4 IN](03)\n"},
      {"MPU other detail ignores the drive maps", failure(0x40, 0x07, 0x00, 0x00, {{52, 0x00000001, true}}),
       "MPU検出ｴﾗｰ:MPU障害:ACFAIL(AC電圧異常)(00)\n"},
      {"pair change while copying",
       failure(0x40, 0x13, 0x00, 0xa1, {{52, 3}, {53, 200}, {54, 1}, {55, 2}}),
       "MPU検出ｴﾗｰ:ﾏｲｸﾛ障害(1ﾎﾞｰﾄﾞｱﾚｲ内検出2):ﾍﾟｱ状態をPSUEに変更(構成制御) LUN:3,相手LUN:200,"
       "ﾍﾟｱ状態(変更前):COPY,ｺﾋﾟｰ種別(変更前):ｲﾆｼｬﾙｺﾋﾟｰ(正→副)+ｽﾌﾟﾘｯﾄ(00)\n"},
      {"pair change with an unknown copy kind", failure(0x40, 0x13, 0x00, 0xa1, {{52, 0}, {53, 1}, {54, 1}, {55, 9}}),
       "MPU検出ｴﾗｰ:ﾏｲｸﾛ障害(1ﾎﾞｰﾄﾞｱﾚｲ内検出2):ﾍﾟｱ状態をPSUEに変更(構成制御) LUN:0,相手LUN:1,"
       "ﾍﾟｱ状態(変更前):COPY,ｺﾋﾟｰ種別(変更前):0x09(00)\n"},
      {"pair change of a pair not copying shows no copy kind",
       failure(0x40, 0x13, 0x00, 0xa1, {{52, 7}, {53, 8}, {54, 4}, {55, 3}}),
       "MPU検出ｴﾗｰ:ﾏｲｸﾛ障害(1ﾎﾞｰﾄﾞｱﾚｲ内検出2):ﾍﾟｱ状態をPSUEに変更(構成制御) LUN:7,相手LUN:8,"
       "ﾍﾟｱ状態(変更前):PSUE(00)\n"},
      {"pair change with an unknown pair state", failure(0x40, 0x13, 0x00, 0xa1, {{54, 0x17}, {55, 1}}),
       "MPU検出ｴﾗｰ:ﾏｲｸﾛ障害(1ﾎﾞｰﾄﾞｱﾚｲ内検出2):ﾍﾟｱ状態をPSUEに変更(構成制御) LUN:0,相手LUN:0,"
       "ﾍﾟｱ状態(変更前):0x17(00)\n"},
      {"other detail of micro 2 has no pair change", failure(0x40, 0x13, 0x00, 0x01, {{54, 1}}),
       "MPU検出ｴﾗｰ:ﾏｲｸﾛ障害(1ﾎﾞｰﾄﾞｱﾚｲ内検出2):自系CTLでCUDGｴﾗｰ(00)\n"},
      {"named part without a detail table", failure(0x10, 0x23, 0x00, 0x5a),
       "ﾎｽﾄI/F制御部検出ｴﾗｰ:H-PORT障害:0x5a(00)\n"},
      {"part with neither name nor detail table", failure(0x10, 0x04, 0xff, 0x5a),
       "ﾎｽﾄI/F制御部検出ｴﾗｰ:00000004:0x5a(ff)\n"},
      {"long table of the back end", failure(0x04, 0x16, 0x00, 0x01),
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:ﾊﾞｯｸｴﾝﾄﾞ監視検出:ﾙｰﾌﾟ状態ﾁｪｯｸＮＧ(00)\n"},
      {"short table", failure(0x40, 0x0d, 0x00, 0x02), "MPU検出ｴﾗｰ:M-DMA障害:M-DMAリトライ失敗(00)\n"},
      {"detail without a row in a short table", failure(0x10, 0x20, 0x00, 0x00),
       "ﾎｽﾄI/F制御部検出ｴﾗｰ:FFC障害:00000000(00)\n"},
  };
  return cases;
}

TEST(ObstacleDecoder, PrintsTheRtcLineAndOneFailureLine) {
  for (const LineCase& c : line_cases()) {
    for (const Storage storage : kStorages) {
      SCOPED_TRACE(std::string(c.name) + (storage == Storage::big_endian ? " (big-endian)" : " (word-swapped)"));
      const std::string expected = cp932(std::string(kRtcLine) + "  !! 障害[JCB:0x00c0ffee]:" + c.expected);
      const std::string printed = decode(obstacle_entry(storage, kEntrySize, c.fields), false);
      // Equality covers the whole output, so a stray extra line fails too. The message is turned
      // back into UTF-8 to be readable.
      EXPECT_EQ(printed, expected) << test_support::utf8_from_cp932(printed);
    }
  }
}

TEST(ObstacleDecoder, HexCodeModeDumpsAllButTheRtcTail) {
  for (const Storage storage : kStorages) {
    gen::MemoryImage image = obstacle_entry(storage, 48, {});
    // Fills 0x41 to 0x60 over the 32 bytes before the tail, replacing the JCB word as well. 48
    // bytes less the 16 of the tail leave exactly two rows; going past byte 31 would overwrite the
    // date.
    for (std::size_t b = 0; b < 32; ++b) image.byte(b, static_cast<std::uint8_t>(0x41 + b));
    const std::string expected = cp932(std::string(kRtcLine) +
                                       "00012340 : 41424344 45464748 494a4b4c 4d4e4f50  |ABCDEFGHIJKLMNOP|\n"
                                       "00012350 : 51525354 55565758 595a5b5c 5d5e5f60  |QRSTUVWXYZ[\\]^_`|\n");
    EXPECT_EQ(decode(image, true), expected);
  }
}

TEST(ObstacleDecoder, ShortEntriesReadTheirMissingBytesAsZero) {
  struct Case {
    const char* name;
    std::size_t size;
    bool hex_mode;
    const char* expected;
  };
  // Size 40 still holds the JCB word at 12 but ends before byte 41, the first field. Size 16 is
  // all tail: it has a date and nothing to dump. Size 8 cannot hold a tail, so its date is zero
  // although its bytes are 0xA0 to 0xA7.
  const Case cases[] = {
      // The fields past the end read as zero; the tail is still the entry's last 16 bytes.
      {"body shorter than the fields", 40, false,
       "RTC情報：01/04/26 14:53:20\n  !! 障害[JCB:0x00c0ffee]:00000000:ﾄﾞﾗｲﾌﾞ障害:PDEVｾﾝｽﾃﾞｰﾀ:00/00-00[CDEV:0,RDEV:0](00)\n"},
      {"no bytes at all", 0, false,
       "RTC情報：00/00/00 00:00:00\n  !! 障害[JCB:0x00000000]:00000000:ﾄﾞﾗｲﾌﾞ障害:PDEVｾﾝｽﾃﾞｰﾀ:00/00-00[CDEV:0,RDEV:0](00)\n"},
      {"no room for a hex row", 16, true, "RTC情報：01/04/26 14:53:20\n"},
      {"smaller than its tail", 8, true, "RTC情報：00/00/00 00:00:00\n"},
  };
  for (const Case& c : cases) {
    for (const Storage storage : kStorages) {
      SCOPED_TRACE(c.name);
      const gen::MemoryImage image = obstacle_entry(storage, c.size, {});
      ASSERT_EQ(image.bytes().size(), c.size);
      const std::string printed = decode(image, c.hex_mode);
      EXPECT_EQ(printed, cp932(c.expected)) << test_support::utf8_from_cp932(printed);
    }
  }
}

TEST(ObstacleDriveChanges, ReportsDrivesThatCameAndWent) {
  struct Case {
    std::uint32_t first;
    std::uint32_t second;
    const char* expected;
  };
  // A bit set only in the first map is IN, one set only in the second is OUT, and equal bits print
  // nothing, lowest bit first. Four bits make a CDEV, so bit 23 is CDEV 5, RDEV 3; bit 20 is the
  // exception, expected as CDEV 4, RDEV 4.
  const Case cases[] = {
      {0x00000003, 0x00100001, "[CDEV:0,RDEV:1 IN][CDEV:4,RDEV:4 OUT]"},
      {0x00000002, 0x00800008, "[CDEV:0,RDEV:1 IN][CDEV:0,RDEV:3 OUT][CDEV:5,RDEV:3 OUT]"},
      {0x00010000, 0x00200000, "[CDEV:4,RDEV:0 IN][CDEV:5,RDEV:1 OUT]"},
      {0x00ABCDEF, 0x00ABCDEF, ""},
      {0xFF000000, 0x0F000000, ""},  // the bits above the drives are never reported
  };
  for (const Case& c : cases) {
    const std::string printed =
        test_support::capture([&](common::Output& out) { ringview::obstacle::print_drive_changes(out, c.first, c.second); });
    EXPECT_EQ(printed, c.expected) << std::hex << c.first << " " << c.second;
  }
}

// Every generated body decodes into a named detector and failed part and one whole line, and a
// sample shows the drives, paths, drive changes and pair changes that the decoder names.
TEST(ObstacleBodies, GeneratedFailuresDecodeToNamedParts) {
  for (const Storage storage : kStorages) {
    // The fixed seed starts afresh for each storage, which makes a failing body repeatable.
    gen::Random random(7);
    std::string all_lines;
    for (int i = 0; i < 200; ++i) {
      gen::MemoryImage image(kEntrySize, storage);
      gen::fill_obstacle_body(image, 0, kEntrySize, random);
      const std::string printed = test_support::utf8_from_cp932(decode(image, false));
      SCOPED_TRACE(printed);
      const std::size_t line = printed.find('\n');
      // Has to stop here when there is no line end: npos + 1 wraps to 0 and the rtc line would be
      // taken for the failure line.
      ASSERT_NE(line, std::string::npos);
      EXPECT_NE(printed.substr(0, line).find("RTC情報："), std::string::npos);
      EXPECT_EQ(printed.substr(0, line).find("00/"), std::string::npos);  // a real month and day
      const std::string failure_line = printed.substr(line + 1);
      const std::string after_jcb = failure_line.substr(failure_line.find("]:") + 2);
      // A detector without a name prints as eight hex digits, such as 00000005, so one other byte
      // among the first eight proves a name. The cut may split a UTF-8 character, which does not
      // matter to this search.
      EXPECT_NE(after_jcb.substr(0, 8).find_first_not_of("0123456789abcdef"), std::string::npos);
      const std::string after_detector = after_jcb.substr(after_jcb.find(':') + 1);
      EXPECT_NE(after_detector.substr(0, 8).find_first_not_of("0123456789abcdef"), std::string::npos);
      EXPECT_EQ(failure_line.back(), '\n');
      // The first line end is also the last byte, so the failure takes exactly one line.
      EXPECT_EQ(failure_line.find('\n'), failure_line.size() - 1);
      all_lines += failure_line;
    }
    // A single body need not show these, so they are looked for in all 200 lines together.
    // Changing the seed or the generator can make one of them disappear.
    for (const char* item : {"ﾄﾞﾗｲﾌﾞ検出ｴﾗｰ:ﾄﾞﾗｲﾌﾞ障害:PDEVｾﾝｽﾃﾞｰﾀ:", " PATH:", " IN]", " OUT]", "ﾍﾟｱ状態(変更前):COPY,ｺﾋﾟｰ種別"}) {
      EXPECT_NE(all_lines.find(item), std::string::npos) << item;
    }
  }
}

}  // namespace
