// The early obstacle decoder on entries of both generations: the line's parts, the drive
// items of drive failures and drive changes, codes outside the tables, and a walk over every
// listed name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/output.hpp"
#include "ringweave/decoder.hpp"
#include "tests/ringweave/report_capture.hpp"
#include "tests/support/cp932.hpp"
#include "tools/gen/bytes.hpp"
#include "tools/gen/trace_bodies.hpp"

namespace {

using common::Storage;
using test_support::cp932;

using ringweave_test::capture;
using ringweave_test::kGenerations;

// The fields of an obstacle entry that the decoder reads.
struct Obstacle {
  // The four bytes all differ, so a JCB word read in the wrong byte order prints visibly different
  // digits.
  std::uint32_t jcb = 0x00C0FFEE;
  // CDEV is the high nibble and RDEV the low one, both printed in decimal: 0xFC gives CDEV 15,
  // RDEV 12.
  std::uint8_t position = 0;  // byte 41: CDEV, RDEV
  // Bytes 49 to 51. They take the place of the detail text when the failed part is 0x00, in the
  // form 8f/01-a0.
  std::uint8_t drive_bytes[3] = {0, 0, 0};
  // Bitmaps in which a set bit means the drive is out: a bit that goes from 1 to 0 is reported as
  // IN, one that goes from 0 to 1 as OUT. Only bits 0 to 23 count.
  std::uint32_t drives_before = 0;
  std::uint32_t drives_after = 0;
  std::uint8_t detector = 0x40;
  std::uint8_t part = 0x07;
  // Printed as two hex digits in the parentheses that end the line.
  std::uint8_t tail = 0;
  // Selects the text within the failed part's own table, so the same code names different things
  // for different parts.
  std::uint8_t detail = 0;
};

// A 96-byte entry; the bytes around the fields are filled so that a field read at the wrong
// offset shows.
gen::Bytes obstacle_entry(Storage storage, const Obstacle& o) {
  gen::MemoryImage image(96, storage);
  // The fill has to come before the field writes below, because it covers the whole entry and
  // would overwrite them.
  for (std::size_t b = 0; b < 96; ++b) image.byte(b, 0x5A);
  image.word(12, o.jcb);
  image.byte(41, o.position);
  for (std::size_t i = 0; i < 3; ++i) image.byte(49 + i, o.drive_bytes[i]);
  image.word(52, o.drives_before);
  // This word lies between the two bitmaps. If the decoder took it for the later bitmap, the
  // drives whose bits were clear before would be reported as OUT, and the case with equal bitmaps
  // would fail.
  image.word(56, 0xFFFFFFFF);
  image.word(60, o.drives_after);
  image.byte(84, o.detector);
  image.byte(85, o.part);
  // The tail comes before the detail in the entry, the reverse of the order in which the printed
  // line shows them.
  image.byte(86, o.tail);
  image.byte(87, o.detail);
  return image.bytes();
}

// Goes through decode_entry rather than calling the obstacle decoder directly, so the choice
// between the decoded line and the hex dump is tested too. The generation flag in the context is
// derived from the storage, so the two cannot disagree. The address 0x00A00000 shows up only in
// the hex dump, as the offset of its first row.
std::string decode(const gen::Bytes& bytes, Storage storage, bool hex_flag = false) {
  const common::StorageView entry(bytes.data(), bytes.size(), storage);
  return capture([&](common::Output& out) {
    const ringweave::DecodeContext context{out, hex_flag, storage == Storage::big_endian};
    ringweave::decode_entry(context, &ringweave::decode_obstacle_trace, 0x00A00000, entry);
  });
}

std::string decode(Storage storage, const Obstacle& o) { return decode(obstacle_entry(storage, o), storage); }

// The name only labels a failed comparison. The expected line is converted with cp932 before it is
// compared, since the decoder's output is in that encoding.
struct ObstacleCase {
  const char* name;
  Obstacle obstacle;
  const char* line;  // UTF-8
};

// The argument order is detail, then tail, unlike the byte order in the entry. All four are plain
// bytes, so swapped arguments compile without complaint: with(0x40, 0x11, 0xFE, 0xAB) means detail
// 0xFE and a line that ends in (ab). Fields not set here keep the defaults of Obstacle.
Obstacle with(std::uint8_t detector, std::uint8_t part, std::uint8_t detail, std::uint8_t tail = 0) {
  Obstacle o;
  o.detector = detector;
  o.part = part;
  o.detail = detail;
  o.tail = tail;
  return o;
}

// The drive list appears only for part 0x07 with detail 0x06, hence the default. Passing another
// detail, such as 0x05, checks that differing bitmaps are then left out of the line.
Obstacle drive_change(std::uint32_t before, std::uint32_t after, std::uint8_t detail = 0x06) {
  Obstacle o = with(0x40, 0x07, detail);
  o.drives_before = before;
  o.drives_after = after;
  return o;
}

// Part 0x00 has no detail table, and its line shows the three drive bytes instead. The detail 0x33
// is there to show that it is not printed, while the tail 0x7F must appear as (7f).
Obstacle drive_failure(std::uint8_t b49, std::uint8_t b50, std::uint8_t b51, std::uint8_t position) {
  Obstacle o = with(0x01, 0x00, 0x33, 0x7F);
  o.drive_bytes[0] = b49;
  o.drive_bytes[1] = b50;
  o.drive_bytes[2] = b51;
  o.position = position;
  return o;
}

// Part 0x01 has a detail table and also prints the drive position after the detail, whether or not
// the code was found in the table.
Obstacle spc_failure(std::uint8_t detail, std::uint8_t position) {
  Obstacle o = with(0x04, 0x01, detail, 0x10);
  o.position = position;
  return o;
}

// The detail 0x00 has a text under part 0x20, so the rest of the line is fixed and only the
// address varies. An address with its top bit set must still print as eight unsigned digits.
Obstacle jcb(std::uint32_t address) {
  Obstacle o = with(0x10, 0x20, 0x00);
  o.jcb = address;
  return o;
}

// The cases pin down three fallback forms. A detector or part that is not listed prints as eight
// hex digits, as in 00000030. A detail missing from its part's table also prints as eight digits,
// as in 0000001a, whose code falls in the gap between 0x19 and 0x20. A detail of a part without a
// table prints as 0x and two digits. In the drive lists, bits 1, 16 and 23 follow CDEV = bit / 4
// and RDEV = bit % 4, so 23 is CDEV 5, RDEV 3, but bit 20 is expected as CDEV 4, RDEV 4.
const ObstacleCase kObstacleCases[] = {
    {"drive change in and out", drive_change(0x00000003, 0x00100001),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:MPU障害:DRV CHNG[CDEV:0,RDEV:1 IN][CDEV:4,RDEV:4 OUT](00)\n"},
    {"drive change, bit 20 in, bits 16 and 23 out", drive_change(0x00100000, 0x00810000),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:MPU障害:DRV CHNG[CDEV:4,RDEV:0 OUT][CDEV:4,RDEV:4 IN][CDEV:5,RDEV:3 OUT](00)\n"},
    {"equal bitmaps change nothing", drive_change(0x00ABCDEF, 0x00ABCDEF),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:MPU障害:DRV CHNG(00)\n"},
    {"bits 24 to 31 are never drives", drive_change(0xF0000000, 0x0F000000),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:MPU障害:DRV CHNG(00)\n"},
    {"other MPU details show no drives", drive_change(0x00000001, 0x00000002, 0x05),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:MPU障害:BATALM(00)\n"},
    {"drive failure", drive_failure(0x8F, 0x01, 0xA0, 0x23),
     "  !! FAILURE[JCB:0x00c0ffee]:ドライブ検出エラー:ドライブ障害:8f/01-a0[CDEV:2,RDEV:3](7f)\n"},
    {"drive position nibbles in decimal", drive_failure(0x00, 0xFF, 0x0A, 0xFC),
     "  !! FAILURE[JCB:0x00c0ffee]:ドライブ検出エラー:ドライブ障害:00/ff-0a[CDEV:15,RDEV:12](7f)\n"},
    {"D-SPC detail and drive", spc_failure(0x21, 0x41),
     "  !! FAILURE[JCB:0x00c0ffee]:ドライブ制御部検出エラー:D-SPC障害:ターゲットID不確定エラー[CDEV:4,RDEV:1](10)\n"},
    {"D-SPC detail missing from its table", spc_failure(0x1A, 0x00),
     "  !! FAILURE[JCB:0x00c0ffee]:ドライブ制御部検出エラー:D-SPC障害:0000001a[CDEV:0,RDEV:0](10)\n"},
    {"detail missing from a table", with(0x40, 0x11, 0xFE, 0xAB),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:Micro障害(アレイ内検出):000000fe(ab)\n"},
    {"named part without a table", with(0x40, 0x13, 0x07, 0x01),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:マイクロ障害(1ボードアレイ内検出2):0x07(01)\n"},
    {"SNMP part without a table", with(0x40, 0x14, 0xC8, 0x01),
     "  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:マイクロ障害(SNMP):0xc8(01)\n"},
    {"unknown detector and part", with(0x02, 0x30, 0x5A, 0xFF),
     "  !! FAILURE[JCB:0x00c0ffee]:00000002:00000030:0x5a(ff)\n"},
    {"detail text ending in a blank", with(0x10, 0x11, 0x01),
     "  !! FAILURE[JCB:0x00c0ffee]:ホストI/F制御部検出エラー:Micro障害(アレイ内検出):不当メッセージ受領 (00)\n"},
    {"JCB address in full", jcb(0x8001FFFE),
     "  !! FAILURE[JCB:0x8001fffe]:ホストI/F制御部検出エラー:FFC障害:L.A.発生 LPB受信(00)\n"},
};

TEST(EarlyObstacleDecoder, LinesInBothGenerations) {
  // One expected line serves both generations, because obstacle_entry stores the words in the same
  // order in which the decoder is told to read them. A difference between the two runs therefore
  // points to the handling of byte order.
  for (const Storage storage : kGenerations) {
    for (const ObstacleCase& c : kObstacleCases) {
      EXPECT_EQ(decode(storage, c.obstacle), cp932(c.line))
          << c.name << (storage == Storage::big_endian ? " (second generation)" : " (first generation)");
    }
  }
}

TEST(EarlyObstacleDecoder, WordsAreReadInTheGenerationsByteOrder) {
  // The same bytes are decoded twice, so only the reading order changes. The JCB bytes 00 C0 FF EE
  // become 0xeeffc000 when read low byte first. The detector, part and detail are single bytes and
  // keep their meaning in both readings.
  const gen::Bytes bytes = obstacle_entry(Storage::big_endian, drive_change(0x01000000, 0, 0x06));
  // Read little-endian, the big-endian word 0x01000000 is bit 0: CDEV 0, RDEV 0 came in.
  EXPECT_EQ(decode(bytes, Storage::little_endian),
            cp932("  !! FAILURE[JCB:0xeeffc000]:MPU検出エラー:MPU障害:DRV CHNG[CDEV:0,RDEV:0 IN](00)\n"));
  // Read in its own order the earlier bitmap has only bit 24 set, which is above the drive range,
  // so no drive item follows the text.
  EXPECT_EQ(decode(bytes, Storage::big_endian),
            cp932("  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:MPU障害:DRV CHNG(00)\n"));
}

TEST(EarlyObstacleDecoder, ShortEntryReadsZeros) {
  for (const Storage storage : kGenerations) {
    gen::Bytes bytes = obstacle_entry(storage, drive_change(0x00000003, 0x00100001));
    // Bytes 0 to 85 remain, so the detector and part are still present. The missing detail reads
    // as 0x00 instead of 0x06, which selects the first text of the MPU table and also suppresses
    // the drive list although the bitmaps differ.
    bytes.resize(86);  // the tail and detail bytes are missing
    EXPECT_EQ(decode(bytes, storage), cp932("  !! FAILURE[JCB:0x00c0ffee]:MPU検出エラー:MPU障害:AC FAIL(AC電圧異常)INT0発生(00)\n"));
    // The JCB word starts at offset 12, so none of the decoded fields is present and the 0xFF
    // bytes must leave no trace in the line. Detector 0 is not in its table and prints as digits,
    // but part 0 is a listed name, so the zero drive bytes and the zero position appear as well.
    EXPECT_EQ(decode(gen::Bytes(12, 0xFF), storage),
              cp932("  !! FAILURE[JCB:0x00000000]:00000000:ドライブ障害:00/00-00[CDEV:0,RDEV:0](00)\n"));
  }
}

TEST(EarlyObstacleDecoder, HexFlagGivesOnlyTheHexDump) {
  // The two replaced bytes lie just outside printable ASCII, whose last character is 0x7E, so both
  // must show as dots in the text column. The 32 bytes give two rows, the second one 0x10 further
  // on, and no FAILURE line.
  gen::Bytes bytes(32, 'A');
  bytes[0] = 0x7F;
  bytes[31] = 0x80;
  EXPECT_EQ(decode(bytes, Storage::big_endian, true),
            "00a00000 : 7f414141 41414141 41414141 41414141  |.AAAAAAAAAAAAAAA|\n"
            "00a00010 : 41414141 41414141 41414141 41414180  |AAAAAAAAAAAAAAA.|\n");
}

// The names as the controller's failure tables give them: the detecting units, the failed
// parts, and the detail codes of each failed part that has them.
constexpr std::string_view kTableListing = R"listing(
obs_detector_names (code, text): 0x01 "ドライブ検出エラー", 0x04 "ドライブ制御部検出エラー", 0x10 "ホストI/F制御部検出エラー", 0x40 "MPU検出エラー".
obs_part_names (code, text): 0x00 "ドライブ障害", 0x01 "D-SPC障害", 0x02 "D-DMA障害", 0x03 "DRR障害", 0x05 "キャッシュ障害", 0x07 "MPU障害", 0x0E "H-DMA障害", 0x0F "H-SPC障害", 0x10 "Micro障害(ホスト不良)", 0x11 "Micro障害(アレイ内検出)", 0x12 "Micro障害(SVP不良)", 0x13 "マイクロ障害(1ボードアレイ内検出2)", 0x14 "マイクロ障害(SNMP)", 0x20 "FFC障害", 0x21 "PD-CTL障害", 0x22 "マイクロ障害(FC)".
- Failed part 0x01 ("D-SPC障害"), 28 rows: 0x00 "リセット状態検出", 0x01 "SCSIパリティエラー", 0x02 "MPUパリティエラー", 0x03 "DMAパリティエラー", 0x04 "SCSI & MPUパリティエラー", 0x05 "SCSI & DMAパリティエラー", 0x06 "オフセットエラー", 0x07 "ショートトランスファピリオドエラー", 0x08 "オフセット・ショートトランスファピリオドエラー", 0x09 "REQ/ACKタイムアウト", 0x0A "フェーズ実行中バスフリー状態検出", 0x0B "フェーズ実行中フェーズエラー検出", 0x0C "イニシャルフェーズエラー(CMD)", 0x0D "イニシャルフェーズエラー(MSG)", 0x0E "イニシャルフェーズエラー(STS)", 0x0F "コマンドリジェクト", 0x10 "コマンドインバリッド", 0x11 "レジスタパリティエラー", 0x12 "SEL/RESELタイムアウト", 0x13 "ドライブBUSYステータス", 0x14 "SPC不当割込みステータス", 0x15 "SPC応答タイムアウト", 0x16 "自タイマ監視タイムアウト", 0x17 "Req SenseがCHECKコンディション", 0x18 "D-SPC転送同期不正", 0x19 "SPC応答タイムアウト(転送前)", 0x20 "D-SPCバスリセット状態検出", 0x21 "ターゲットID不確定エラー".
- Failed part 0x02 ("D-DMA障害"), 15 rows: 0x00 "SPCバスパリティエラー(上位リード)", 0x01 "SPCバスパリティエラー(下位リード)", 0x02 "SPCバスパリティエラー(上位ライト)", 0x03 "SPCバスパリティエラー(下位ライト)", 0x04 "LUNエラー(DMA#1)", 0x05 "LAエラー(DMA#1)", 0x06 "LRCエラー(DMA#1)", 0x07 "データブロックカウントパリティエラー", 0x08 "データバイトカウントパリティエラー", 0x09 "アドレスカウントパリティエラー", 0x0A "LAカウントパリティエラー", 0x0B "LUNエラー(DMA#1B)", 0x0C "LAエラー(DMA#1B)", 0x0D "LRCエラー(DMA#1B)", 0x0E "DMA要因なしエラー".
- Failed part 0x03 ("DRR障害"), 49 rows: 0x00 "SCSIバスパリティエラー(#0上位リード)", 0x01 "SCSIバスパリティエラー(#0下位リード)", 0x02 "SCSIバスパリティエラー(#0上位ライト)", 0x03 "SCSIバスパリティエラー(#0下位ライト)", 0x04 "SCSIバスパリティエラー(#1上位リード)", 0x05 "SCSIバスパリティエラー(#1下位リード)", 0x06 "SCSIバスパリティエラー(#1上位ライト)", 0x07 "SCSIバスパリティエラー(#1下位ライト)", 0x08 "SCSIバスパリティエラー(#2上位リード)", 0x09 "SCSIバスパリティエラー(#2下位リード)", 0x0A "SCSIバスパリティエラー(#2上位ライト)", 0x0B "SCSIバスパリティエラー(#2下位ライト)", 0x0C "SCSIバスパリティエラー(#3上位リード)", 0x0D "SCSIバスパリティエラー(#3下位リード)", 0x0E "SCSIバスパリティエラー(#3上位ライト)", 0x0F "SCSIバスパリティエラー(#3下位ライト)", 0x10 "SCSIバスパリティエラー(#4上位リード)", 0x11 "SCSIバスパリティエラー(#4下位リード)", 0x12 "SCSIバスパリティエラー(#4上位ライト)", 0x13 "SCSIバスパリティエラー(#4下位ライト)", 0x14 "LUNエラー(PATH#0)", 0x15 "LUNエラー(PATH#1)", 0x16 "LUNエラー(PATH#2)", 0x17 "LUNエラー(PATH#3)", 0x18 "LUNエラー(PATH#4)", 0x19 "LAエラー(PATH#0)", 0x1A "LAエラー(PATH#1)", 0x1B "LAエラー(PATH#2)", 0x1C "LAエラー(PATH#3)", 0x1D "LAエラー(PATH#4)", 0x1E "LRCエラー(PATH#0)", 0x1F "LRCエラー(PATH#1)", 0x20 "LRCエラー(PATH#2)", 0x21 "LRCエラー(PATH#3)", 0x22 "LRCエラー(PATH#4)", 0x23 "DRRのVERIFYエラー", 0x24 "データブロックカウント・パリティエラー", 0x25 "データバイトカウント・パリティエラー", 0x26 "アドレスカウント・パリティエラー(PATH#0)", 0x27 "アドレスカウント・パリティエラー(PATH#1)", 0x28 "アドレスカウント・パリティエラー(PATH#2)", 0x29 "アドレスカウント・パリティエラー(PATH#3)", 0x2A "アドレスカウント・パリティエラー(PATH#4)", 0x2B "LAカウンタ・パリティエラー(PATH#0)", 0x2C "LAカウンタ・パリティエラー(PATH#1)", 0x2D "LAカウンタ・パリティエラー(PATH#2)", 0x2E "LAカウンタ・パリティエラー(PATH#3)", 0x2F "LAカウンタ・パリティエラー(PATH#4)", 0x30 "DMA要因なしエラー".
- Failed part 0x05 ("キャッシュ障害"), 16 rows: 0x00 "ECC付加時パリティエラー(MPU)", 0x01 "ECC生成エラー(MPU)", 0x02 "ECC訂正不可能エラー(MPU)", 0x03 "ECC訂正エラー(MPU)", 0x04 "ECC付加時パリティエラー(DRR)", 0x05 "ECC生成エラー(DRR)", 0x06 "ECC訂正不可能エラー(DRR)", 0x07 "ECC訂正エラー(DRR)", 0x08 "ECC付加時パリティエラー(D-DMA)", 0x09 "ECC生成エラー(D-DMA)", 0x0A "ECC訂正不可能エラー(D-DMA)", 0x0B "ECC訂正エラー(D-DMA)", 0x0C "ECC付加時パリティエラー(H-DMA)", 0x0D "ECC生成エラー(H-DMA)", 0x0E "ECC訂正不可能エラー(H-DMA)", 0x0F "ECC訂正エラー(H-DMA)".
- Failed part 0x07 ("MPU障害"), 35 rows: 0x00 "AC FAIL(AC電圧異常)INT0発生", 0x01 "AC FAIL(AC電圧異常)50ms経過", 0x02 "WATCH DOG TIME OUT", 0x03 "DCVALM", 0x04 "PSRDY", 0x05 "BATALM", 0x06 "DRV CHNG", 0x07 "PS CHNG", 0x08 "FAN CHNG", 0x09 "FAN ALM", 0x0A "MPU CHNG", 0x0B "BAT CHNG", 0x0C "データビット08-15パリティエラー", 0x0D "データビット00-07パリティエラー", 0x0E "シーケンスカウンタ異常", 0x0F "ウオッチドッグタイマカウンタ0-7パリティエラー", 0x10 "リード専用レジスタへライト", 0x11 "ライト専用レジスタへリート", 0x12 "ブートROM領域にライト", 0x13 "1ms以内にREADYを受領できない", 0x14 "MPUバス上位側バイトパリティエラー", 0x15 "MPUバス下位側バイトパリティエラー", 0x16 "4バイトバウンダリDBFに2バイトライト", 0x17 "自MPUメモリロック時間超過", 0x18 "他コントローラメモリロック時間超過", 0x19 "他コントローラからDBFACK信号がアサート中にOFF", 0x1A "LANCTL用LSIでデータバスパリティエラー", 0x30 "PSRDY オンライン監視検出", 0x31 "BAT ALM オンライン監視検出", 0x32 "DRV CHG オンライン監視検出", 0x33 "PS CHG オンライン監視検出", 0x34 "FAN CHG オンライン監視検出", 0x35 "FAN ALM オンライン監視検出", 0x36 "MPU CHG オンライン監視検出", 0x37 "BAT CHG オンライン監視検出".
- Failed part 0x0E ("H-DMA障害"), 13 rows: 0x00 "SPCバスパリティエラー(上位リード)", 0x01 "SPCバスパリティエラー(下位リード)", 0x02 "SPCバスパリティエラー(上位ライト)", 0x03 "SPCバスパリティエラー(下位ライト)", 0x04 "LUNエラー", 0x05 "LAエラー", 0x06 "LRCエラー", 0x07 "データブロックカウンタパリティエラー", 0x08 "データバイトカウンタパリティエラー", 0x09 "アドレスカウンタパリティエラー", 0x0A "LAカウンタパリティエラー", 0x0B "SKIPカウンタパリティエラー", 0x0C "DMA要因なしエラー".
- Failed part 0x0F ("H-SPC障害"), 34 rows: 0x01 "同期転送エラー(DMA)", 0x02 "同期転送エラー(パラメタ転送)", 0x03 "リコネクトコマンド不当割込み", 0x04 "リコネクトコマンドタイムアウト", 0x05 "TERMINATEコマンド不当割込み", 0x06 "TERMINATEコマンドタイムアウト", 0x07 "LINKコマンド不当割込み", 0x08 "LINKコマンドタイムアウト", 0x09 "RECEIVE(NCMD)コマンド不当割込み", 0x0A "RECEIVE(NCMD)コマンドタイムアウト", 0x0B "RECEIVE(NMSG)コマンド不当割込み", 0x0C "RECEIVE(NMSG)コマンドタイムアウト", 0x0D "ディスコネクト2コマンド不当割込み", 0x0E "ディスコネクト2コマンドタイムアウト", 0x0F "ディスコネクトコマンド不当割込み", 0x10 "ディスコネクトコマンドタイムアウト", 0x11 "DMA転送コマンド不当割込み", 0x12 "DMA転送コマンドタイムアウト", 0x13 "パラメタ転送コマンド不当割込み", 0x14 "パラメタ転送コマンドタイムアウト", 0x15 "SEND 1-MSGコマンド不当割込み", 0x16 "SEND 1-MSGコマンドタイムアウト", 0x17 "RECEIVE MSGコマンド不当割込み", 0x18 "RECEIVE MSGコマンドタイムアウト", 0x19 "RECEIVE CMDコマンド不当割込み", 0x1A "RECEIVE CMDコマンドタイムアウト", 0x1B "TRANSFER RSTコマンド不当割込み", 0x1C "TRANSFER RSTコマンドタイムアウト", 0x1D "PAUSEコマンド不当割込み", 0x1E "PAUSEコマンドタイムアウト", 0x1F "DMA転送パリティエラー(READ)", 0x20 "パラメタ転送パリティエラー(READ)", 0x21 "モディファイバイトレジスタエラー", 0x22 "送信メッセージパリティエラー".
- Failed part 0x10 ("Micro障害(ホスト不良)"), 41 rows: 0x01 "リジェクト(Identify,TAGメッセージ)", 0x02 "リジェクト(リジェクトメッセージ)", 0x03 "リジェクト(LINKコマンドメッセージ)", 0x04 "リジェクト(IGNORE WIDE RESIDE)", 0x05 "RESELECTタイムアウト発生", 0x06 "SCSIパリティエラー(CDB)", 0x07 "SCSIパリティエラー(MSG)", 0x08 "Initiator Detected Error", 0x09 "Identifyメッセージ受領", 0x0A "TAGメッセージ受領", 0x0B "Identifyメッセージ不当ビット検出", 0x0C "REQ/ACKタイムアウト(データフェーズ)", 0x0D "REQ/ACKタイムアウト(コマンドフェーズ)", 0x0E "REQ/ACKタイムアウト(メッセージフェーズ)", 0x0F "不当ACK検出", 0x10 "CA状態解除時コマンドクリア", 0x11 "CLEAR QUEUEメッセージ", 0x12 "TAG-ID受領", 0x13 "タグ有りコマンド受領", 0x14 "タグ無しコマンド受領", 0x15 "DMA転送トランスファピリオドエラー", 0x16 "プログラム転送トランスファピリオドエラー", 0x17 "DMA転送パリティエラー(WRITE)", 0x18 "パラメータ転送パリティエラー(WRITE)", 0x81 "FORMAT実行中(Not Ready)", 0x82 "当該LU閉塞", 0x83 "パラメタリスト不正", 0x84 "WRITE BUFFERデータ範囲外", 0x85 "OPコード不正", 0x86 "LU範囲外アクセス", 0x87 "CDB不正", 0x88 "未サポートLU指定", 0x89 "LU割当て失敗", 0x8A "RAIDグループ未定義", 0x8B "パラメタリスト不正(リザーブ、固定値)", 0x8C "未サポートパラメタ受領", 0x8D "パラメタ値不正(可変値)", 0x8E "LU未フォーマット", 0x8F "FORMATコマンド実行不能", 0x90 "丸め処理実行", 0x91 "計画停止中(Not Ready)".
- Failed part 0x11 ("Micro障害(アレイ内検出)"), 142 rows: 0x00 "SPC応答タイムアウト", 0x01 "不当メッセージ受領 ", 0x02 "不当ステータス受領", 0x03 "不当フェーズエラー", 0x04 "カタストロフィックエラー", 0x05 "PDEV閉塞(構成情報チェック)", 0x06 "LU閉塞(構成情報チェック)", 0x07 "転送長エラー(データ長オーバー)", 0x08 "転送長エラー(データ不足)", 0x09 "リード対象セグメント不正", 0x0A "ライト対象PDEV不正", 0x0B "ドライブパススルーでグループコード不正", 0x0C "システム領域使用不能(構成チェック)", 0x0D "D-SPC強制停止(中断)", 0x0E "ドライブ実行タイムアウト", 0x0F "PDEV待ちタイムアウト", 0x10 "キャッシュ間コピー時LUN不正", 0x11 "キャッシュ間コピー時LBA不正", 0x12 "パリティ生成時LA不正", 0x13 "パリティ生成時LUN不正", 0x14 "パリティ生成時LBA不正", 0x15 "データ書き込み(ロックセグメント以外)", 0x16 "ダーティでないブロック書き込み", 0x17 "ダーティのないセグメント書き込み", 0x18 "ダーティブロック上に読み込み", 0x19 "キャッシュ書き込みセグメント位置不正", 0x1A "ライトセグメントキュー属性不正", 0x1B "DMA,SPC転送同期不正", 0x1C "DMA転送タイムアウト", 0x1D "LAチェック指定が不正", 0x20 "キュー遷移不正", 0x21 "まとめ書き対象が同一PDEVでない", 0x22 "PINしきい値オーバー", 0x23 "PINしきい値ダウン", 0x30 "立ち上げ不能(PINセグメント数)", 0x31 "ドライブ回転開始タイムアウト", 0x32 "概存LUストライプサイズ変更", 0x33 "概存LUホストLBAサイズ変更", 0x34 "システム領域を使用不可にした", 0x35 "PINデータ量多量", 0x36 "引き継ぎ情報退避ドライブなし", 0x37 "フォーマットデータ生成失敗", 0x38 "ディレクトリ生成できない", 0x39 "ディレクトリ構築不可能", 0x3A "セグメント数不足", 0x3B "メモリアクセスでアンコレクタブルエラー発生", 0x3C "ドライブへの引継情報書込失敗", 0x3D "立ち上げ不能(引き継ぎ失敗)", 0x3E "立ち上げ不能(ジョブ生成失敗)", 0x3F "サポート対象外のドライブ", 0x40 "データロストでユーザ指定のダウン", 0x41 "計画停止時にユーザ指定のダウン", 0x42 "計画停止時にCMアンコレエラー(警告)", 0x43 "計画停止時にCMアンコレエラー(ダウン)", 0x44 "P/S ON時にカレントドライブなくなる", 0x45 "オフライン監視検出CMエラー", 0x46 "挿入ドライブスピンアップ失敗", 0x47 "挿入ドライブInquiry不正", 0x48 "挿入ドライブRead Capacity不正", 0x49 "CM揮発でデータロスト(警告)", 0x50 "資源待ちタイムアウト(エクステントロック待)", 0x51 "資源待ちタイムアウト(セグメントロック待)", 0x52 "イベント待ちタイムアウト", 0x53 "イベント待ちタイムアウト(PDEV完了待)", 0x54 "イベント待ちタイムアウト(DRR完了待)", 0x55 "イベント待ちタイムアウト(REQ完了待)", 0x56 "オーバレイ待ちタイムアウト", 0x57 "資源待ちタイムアウト(セグメントロック待)", 0x58 "イベント待ちタイムアウト(PDEV完了待)", 0x59 "イベント待ちタイムアウト(DRR完了待)", 0x5A "オーバレイ待ちタイムアウト", 0x5B "子ジョブ終了待ちタイムアウト", 0x5C "ホストデータ転送タイムアウト(特化パス)", 0x80 "P/S ONリセット発生", 0x81 "MODE SELECTパラメタ変更", 0x82 "コマンドクリア(他イニシエータから)", 0x83 "マイクロプログラムダウンロード", 0x84 "パリティ整合性チェック", 0x85 "パリティ整合性チェック行えない", 0x86 "データロスト領域へのREAD/WRITE", 0x87 "ライトスルー(キャッシュバッテリ電圧低下)", 0x88 "ライトスルー(PINデータ数しきい値)", 0x89 "ライトスルー(DMA/SPC障害)", 0x8A "キャッシュバッテリ電圧低下", 0x8B "FAN STOP", 0x8C "電源部異常", 0x8D "DC電圧低下", 0x8E "引き継ぎ情報書き込み失敗", 0x8F "引継情報書込失敗ドライブあり", 0x90 "処理中断(ドライブ復旧起動中)", 0x91 "フォーマット実行(縮退状態)", 0x92 "フォーマット実行(閉塞状態)", 0x93 "キャッシュ上のパリティ不整合", 0x94 "SYNC CACHEライトエラー", 0x95 "プログラムサイズ大", 0x96 "引き継ぎ情報サイズ大", 0x97 "LAチェック中にダーティ、Pin検出", 0x98 "フォーマットに必要なセグメントを確保不能", 0xA0 "ドライブ復旧正常終了", 0xA1 "ドライブ復旧強制終了", 0xA2 "強制回復による終了", 0xA3 "構成情報変化により中断終了", 0xA4 "回復先スペアにダーティ有りで中断", 0xA5 "ドライブ復旧がタイムアウト検出", 0xB4 "ＬＵ切り替え発生", 0xC0 "カーネルがタイムアウト検出(エクステントロック待ち)", 0xC1 "カーネルがタイムアウト検出(セグメント待ち)", 0xC2 "カーネルがタイムアウト検出(ホストデータ転送待ち)", 0xC3 "カーネルがタイムアウト検出(PDEV完了待ち)", 0xC4 "カーネルがタイムアウト検出(DRR完了待ち)", 0xC5 "カーネルがタイムアウト検出(REQ IN待ち)", 0xC6 "カーネルがタイムアウト検出(オーバレイ待ち)", 0xC7 "カーネルがタイムアウト検出(子ジョブ終了待ち)", 0xC8 "カーネルがタイムアウト検出(特化パス)", 0xD0 "他系→自系へのCTL閉塞要求", 0xD4 "解放待ちタイムアウト(統合資源)", 0xE0 "自己矛盾(初期設定)", 0xE1 "自己矛盾(計画停止)", 0xE2 "自己矛盾(リセット)", 0xE3 "自己矛盾(カーネル)", 0xE4 "自己矛盾(割込み)", 0xE5 "自己矛盾(資源管理)", 0xE6 "自己矛盾(H-SCSI制御)", 0xE7 "自己矛盾(SCP管理)", 0xE8 "自己矛盾(H-SPC割込み)", 0xE9 "自己矛盾(コマンド)", 0xEA "自己矛盾(先読み)", 0xEB "自己矛盾(まとめ書き)", 0xEC "自己矛盾(キャッシュ制御)", 0xED "自己矛盾(RAID制御)", 0xEE "自己矛盾(入出力実行)", 0xEF "自己矛盾(データ転送制御)", 0xF0 "自己矛盾(障害処理支援)", 0xF1 "自己矛盾(構成制御)", 0xF2 "自己矛盾(ドライブ復旧)", 0xF3 "自己矛盾(オフライン監視)", 0xF4 "自己矛盾(オンライン監視)", 0xF5 "自己矛盾(緊急デステージ)", 0xF6 "自己矛盾(強制パリティ回復)", 0xF7 "自己矛盾(共通関数)", 0xF8 "自己矛盾(SVPインターフェース)", 0xFF "論理不良発生".
- Failed part 0x12 ("Micro障害(SVP不良)"), 9 rows: 0x01 "プロトコルシーケンスエラー", 0x02 "SVPタスク起動時イニシエータID不当", 0x03 "SVPタスク起動時ターゲットID不当", 0x04 "SVPタスク起動時LUN不当", 0x05 "パラメタ転送長不正", 0x06 "SVP内部不良", 0x07 "RS232Cによるopenエラー", 0x08 "socketのopenエラー", 0x09 "acceptのopenエラー".
- Failed part 0x20 ("FFC障害"), 63 rows: 0x00 "L.A.発生 LPB受信", 0x01 "L.A.発生 Reset LIP/IL受信", 0x02 "L.A.発生 Link Down", 0x03 "L.A.発生 LIP受信", 0x04 "LPB リカバー", 0x10 "Error Attention発生", 0x20 "LS処理でCHK1エラー発生", 0x21 "LS処理のレジスタチェックでCHK1エラー発生", 0x22 "LS処理で有限回リトライエラー", 0x23 "LS処理で無限回リトライエラー", 0x24 "LSクリア発生", 0x25 "FLOGIでS_IDリトライエラー発生", 0x26 "FLOGIでClassリトライエラー発生", 0x27 "LS処理で処理できないエラー発生", 0x30 "FCP_CMND受領時にCHK1エラー発生", 0x31 "FCP_CMND受領時のレジスタチェックでCHK1エラー発生", 0x32 "FCP_CMND受領時に処理できないエラー発生", 0x40 "R2ATTNでCHK1エラー発生", 0x41 "R2ATTNのレジスタチェックでCHK1", 0x42 "R2ATTNで有限回リトライするエラー", 0x43 "R2ATTNで無限回リトライするエラー", 0x44 "FCP_DATA時のエクスチェンジ中断", 0x45 "FCP_DATA時のシーケンス中断", 0x46 "FCP_RSP時のエクスチェンジ中断", 0x47 "R2ATTNで処理できないエラー発生", 0x50 "メイルボックスコマンド異常終了", 0x60 "FFC割込バッファキューイング不可", 0xE0 "LS処理でFFCエラー発生", 0xE1 "LS処理でリトライしたが回復しない", 0xF0 "MB発行処理でエラー発生", 0xF1 "診断処理でBIUエラー発生", 0xF2 "FFCがREADYにならない", 0xF3 "バッファキューイング不可", 0xF4 "MBコマンド発行処理でエラー", 0x80 "FFCドライバ起動NG(特化)", 0x81 "FFC ST = リトライ1(特化)", 0x82 "FFC ST = リトライ2(特化)", 0x83 "FFC ST = リトライ3(特化)", 0x84 "FFC ST = コマンドクリア1(特化)", 0x85 "FFC ST = コマンドクリア2(特化)", 0x86 "特化パス中断タイムアウト", 0x90 "FFCドライバ起動NG(非特化)", 0x91 "FFC ST = リトライ1(非特化)", 0x92 "FFC ST = リトライ2(非特化)", 0x93 "FFC ST = リトライ3(非特化)", 0x94 "FFC ST = コマンドクリア1(非特化)", 0x95 "FFC ST = コマンドクリア2(非特化)", 0x96 "非特化パス中断タイムアウト", 0xA0 "FFCドライバ起動NG(PIO)", 0xA1 "FFC ST = リトライ1(PIO)", 0xA2 "FFC ST = リトライ2(PIO)", 0xA3 "FFC ST = リトライ3(PIO)", 0xA4 "FFC ST = コマンドクリア1(PIO)", 0xA5 "FFC ST = コマンドクリア2(PIO)", 0xA6 "FCP_DATA応答タイムアウト", 0xB0 "FFCドライバ起動NG(FCP_RSP)", 0xB1 "FFC ST = リトライ1(FCP_RSP)", 0xB2 "FFC ST = リトライ2(FCP_RSP)", 0xB3 "FFC ST = リトライ3(FCP_RSP)", 0xB4 "FFC ST = コマンドクリア1(FCP_RSP)", 0xB5 "FFC ST = コマンドクリア2(FCP_RSP)", 0xB6 "FCP_RSP終了応答タイムアウト", 0xC0 "コマンド受領用バッファキューイングNG".
- Failed part 0x21 ("PD-CTL障害"), 28 rows: 0x00 "PD-RAMパリティエラー(Bit0～7)", 0x01 "PD-RAMパリティエラー(Bit8～15)", 0x02 "PD-RAMパリティエラー(Bit16～23)", 0x03 "PD-RAMパリティエラー(Bit24～31)", 0x04 "PCIデータパリティエラー", 0x05 "DMAデータパリティエラー(Bit0～7)", 0x06 "DMAデータパリティエラー(Bit8～15)", 0x09 "FIFOオーバラン", 0x0A "FIFOアンダーラン", 0x0B "PCIアドレス不連続", 0x0C "転送方向矛盾(PCI)", 0x0D "不当FIFOアクセス", 0x0E "転送方向矛盾(DCTL)", 0x0F "独立転送領域オーバ", 0x10 "PDRAM WE信号チェックエラー", 0x11 "PDRAM CAS信号チェックエラー", 0x12 "PDRAM RAS信号チェックエラー", 0x13 "PDRAM PCIパリティエラー(Bit0～7)", 0x14 "PDRAM PCIパリティエラー(Bit8～15)", 0x15 "PDRAM PCIパリティエラー(Bit16～23)", 0x16 "PDRAM PCIパリティエラー(Bit24～31)", 0x17 "CORE内FIFO(READ)アンダーラン", 0x18 "CORE内FIFO(WRITE)アンダーラン", 0x19 "PDRAM FFパリティエラー(Bit0～7)", 0x1A "PDRAM FFパリティエラー(Bit8～15)", 0x1B "PDRAM FFパリティエラー(Bit16～23)", 0x1C "PDRAM FFパリティエラー(Bit24～31)", 0xFF "PD-CTLエラー無し".
- Failed part 0x22 ("マイクロ障害(FC)"), 4 rows: 0x00 "P/S ON時リンクサービスタスク生成失敗", 0x01 "リセット時リンクサービスタスク生成失敗", 0xF0 "論理矛盾(FFC制御)", 0xF1 "論理矛盾(リンクサービス制御)".
)listing";

using NameRows = std::vector<std::pair<std::uint32_t, std::string>>;

// The names are kept as UTF-8 and in listing order. A part without detail codes has no key in
// details, and EveryListedName relies on that to tell which fallback form to expect.
struct ListedTables {
  NameRows detectors;
  NameRows parts;
  std::map<std::uint32_t, NameRows> details;  // by failed part
};

// The (0xNN "text") pairs of one listing line.
NameRows parse_rows(std::string_view line) {
  NameRows rows;
  // The search resumes after the closing quote of the last row, so a 0x inside a quoted text would
  // not be taken for a code.
  for (std::size_t at = line.find("0x"); at != std::string_view::npos; at = line.find("0x", at)) {
    const std::size_t open = line.find('"', at);
    // If no opening quote was found, open + 1 wraps round to 0 and this search still runs
    // harmlessly. Both positions are tested before either is used, and a row cut short ends the
    // parse with the rows found so far.
    const std::size_t close = line.find('"', open + 1);
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    // Exactly two digits after 0x are read as the code, so 0x1A gives 26. The copy into a
    // std::string is needed because std::stoul does not accept a string_view.
    rows.emplace_back(std::stoul(std::string(line.substr(at + 2, 2)), nullptr, 16), std::string(line.substr(open + 1, close - open - 1)));
    at = close + 1;
  }
  return rows;
}

// Splits the listing into lines and chooses the target table by how the line begins. The raw
// string starts with a line end, so the first line is empty; it holds no colon and is skipped.
// Text that matches none of the three openings is ignored without an error, which is why the
// caller checks the table sizes.
ListedTables parse_listing(std::string_view listing) {
  ListedTables tables;
  for (std::size_t at = 0; at < listing.size();) {
    std::size_t end = listing.find('\n', at);
    // A last line without a line end is still parsed; at then becomes size + 1, which ends the
    // loop.
    if (end == std::string_view::npos) end = listing.size();
    const std::string_view line = listing.substr(at, end - at);
    at = end + 1;
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) continue;
    if (line.starts_with("obs_detector_names")) tables.detectors = parse_rows(line.substr(colon));
    if (line.starts_with("obs_part_names")) tables.parts = parse_rows(line.substr(colon));
    if (line.starts_with("- Failed part 0x")) {
      // The opening matched above is 16 characters long, so the two hex digits of the part start
      // at index 16.
      const std::uint32_t part = static_cast<std::uint32_t>(std::stoul(std::string(line.substr(16, 2)), nullptr, 16));
      const std::size_t rows_at = line.find("rows: ");
      // Looks backwards from the rows label for the nearest comma, so commas earlier in the
      // heading do not matter. The text from there reads like 28 rows: and so on, and std::stoul
      // stops at the first character that is not a digit, giving 28.
      const std::size_t count = std::stoul(std::string(line.substr(line.rfind(", ", rows_at) + 2)));
      // Parsing must start after the heading. From the start of the line, the part's own 0x code
      // and quoted name would be taken as a first row.
      tables.details[part] = parse_rows(line.substr(rows_at));
      // The count stated in the heading guards against rows that parse_rows dropped or ran
      // together. It has to be an EXPECT, because a gtest ASSERT returns without a value and does
      // not compile in a function that returns one.
      EXPECT_EQ(tables.details[part].size(), count) << "listing of part " << part;
    }
  }
  return tables;
}

// The buffer holds two digits and the terminating null. The mask keeps the value to two digits;
// without it snprintf would cut a larger number after its leading digits.
std::string hex2(std::uint32_t v) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", v & 0xFF);
  return text;
}

TEST(EarlyObstacleDecoder, EveryListedName) {
  const ListedTables listed = parse_listing(kTableListing);
  // Without these checks a parser that found nothing would leave the loops below empty and the
  // test would pass. The 13 detail tables are those of the 16 parts less 0x00, 0x13 and 0x14.
  ASSERT_EQ(listed.detectors.size(), 4u);
  ASSERT_EQ(listed.parts.size(), 16u);
  ASSERT_EQ(listed.details.size(), 13u);
  const std::string head = "  !! FAILURE[JCB:0x00c0ffee]:";

  for (const Storage storage : kGenerations) {
    for (const auto& [code, name] : listed.detectors) {
      // Part 0x30 is not listed, so the line shows the detector's name followed by plain numbers,
      // and only the name varies from one row to the next.
      Obstacle o = with(static_cast<std::uint8_t>(code), 0x30, 0x01);
      EXPECT_EQ(decode(storage, o), head + cp932(name) + ":00000030:0x01(00)\n");
    }
    // Each part with a detail code that no table holds.
    for (const auto& [part, name] : listed.parts) {
      Obstacle o = with(0x40, static_cast<std::uint8_t>(part), 0xFE, 0x3C);
      o.position = 0x12;
      // 0xFE appears in none of the detail tables, so a part that has a table prints eight digits,
      // and one that has none prints 0xfe.
      std::string detail = listed.details.contains(part) ? "000000fe" : "0x" + hex2(0xFE);
      // The drive bytes keep their default of zero, and for part 0x00 they replace the detail
      // altogether. This assignment must come before the next line, which appends the position
      // 0x12 as CDEV 1, RDEV 2.
      if (part == 0x00) detail = "00/00-00";
      if (part == 0x00 || part == 0x01) detail += "[CDEV:1,RDEV:2]";
      EXPECT_EQ(decode(storage, o), head + cp932("MPU検出エラー:") + cp932(name) + ":" + detail + "(3c)\n");
    }
    // Every detail of every table.
    for (const auto& [part, rows] : listed.details) {
      // The detail tables are keyed by code alone, so the part's printed name has to be looked up
      // in the list of parts.
      const auto part_name = std::find_if(listed.parts.begin(), listed.parts.end(), [&](const auto& p) { return p.first == part; });
      // Stops the test when a detail table belongs to an unlisted part, since the end iterator
      // would otherwise be dereferenced below.
      ASSERT_NE(part_name, listed.parts.end());
      for (const auto& [detail, text] : rows) {
        // The detail code is used as the tail too, so the number in parentheses changes with the
        // row. Both bitmaps stay at zero, so part 0x07 with detail 0x06 prints its text without a
        // drive list.
        Obstacle o = with(0x01, static_cast<std::uint8_t>(part), static_cast<std::uint8_t>(detail), static_cast<std::uint8_t>(detail));
        o.position = 0x30;
        // Part 0x00 also prints a position, but it has no detail table and does not come up in
        // this loop, so part 0x01 is the only exception here.
        const std::string drive = part == 0x01 ? "[CDEV:3,RDEV:0]" : "";
        EXPECT_EQ(decode(storage, o), head + cp932("ドライブ検出エラー:") + cp932(part_name->second) + ":" + cp932(text) + drive + "(" + hex2(detail) + ")\n")
            << "part " << part << " detail " << detail;
      }
    }
  }
}

// Runs the trace generator and the decoder together, and checks coverage rather than exact lines.
// A missing name can mean that the generator did not produce its code or that the decoder did not
// print it; the table test above helps to tell the two apart.
TEST(EarlyObstacleDecoder, GeneratedEntriesNameEveryPartAndDrive) {
  const ListedTables listed = parse_listing(kTableListing);
  for (const Storage storage : kGenerations) {
    // The generator is created anew with the same seed for each storage, so the second run does
    // not depend on how many numbers the first one drew.
    gen::Random random(11);
    std::string all;
    for (int n = 0; n < 2000; ++n) {
      gen::MemoryImage image(96, storage);
      gen::fill_early_obstacle_body(image, 0, 96, storage == Storage::big_endian, random);
      all += decode(image.bytes(), storage);
    }
    // The bracket and colon before the name tie the match to the field right after the JCB
    // address, where the detector stands. Part names are looked for between two colons instead.
    for (const auto& [code, name] : listed.detectors) EXPECT_NE(all.find("]:" + cp932(name) + ":"), std::string::npos) << name;
    for (const auto& [code, name] : listed.parts) EXPECT_NE(all.find(":" + cp932(name) + ":"), std::string::npos) << name;
    EXPECT_NE(all.find(" IN]"), std::string::npos);
    EXPECT_NE(all.find(" OUT]"), std::string::npos);
    // The closing bracket is left out of the search text, because IN, OUT or the bracket itself
    // may follow the position. In a drive change this is the position printed for bit 20.
    EXPECT_NE(all.find("[CDEV:4,RDEV:4"), std::string::npos);
  }
}

}  // namespace
