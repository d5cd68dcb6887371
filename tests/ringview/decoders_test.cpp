// The body decoders of the host command, module, job and SSB traces and the hex dump, on small
// entries in both storages.
#include <gtest/gtest.h>

#include <string>

#include "common/output.hpp"
#include "ringview/trace_kinds.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/cp932.hpp"
#include "tools/gen/bytes.hpp"

namespace ringview_test {
namespace {

using common::Storage;

// The loops over both storages expect the same text from each, so a decoder that reads without
// regard to word order fails in one of them.
constexpr Storage kStorages[] = {Storage::word_swapped, Storage::big_endian};

// Runs the decoder of the named kind, in the mode given, over an entry built by logical offset,
// and returns what it printed as UTF-8.
std::string decode(std::string_view kind, const gen::MemoryImage& image, bool hex_mode = false,
                   std::uint32_t address = 0x2000) {
  // The view below borrows these bytes, so the image has to outlive the decoder call. It takes the
  // storage from the image as well; with another one, logical offsets would reach other bytes than
  // those written.
  const gen::Bytes& bytes = image.bytes();
  const common::StorageView entry(bytes.data(), bytes.size(), image.storage());
  const ringview::Decoder decoder = ringview::body_decoder(ringview::kind_named(kind).value(), hex_mode);
  // Decoders print code page 932, while the literals in this file are UTF-8, hence the conversion
  // before any comparison.
  return test_support::utf8_from_cp932(test_support::capture([&](common::Output& out) { decoder(out, address, entry); }));
}

// A 32-byte entry whose head differs from its body, so that a field read at the wrong offset
// shows.
gen::MemoryImage entry32(Storage storage, std::uint8_t letter) {
  // Offsets 12 to 31 are left for the caller to fill. The values here are distinct so that they
  // can be recognised: 0x1234 comes back as the number in brackets of the host command lines.
  gen::MemoryImage image(32, storage);
  image.half(0, 0x1234);
  image.half(2, 0xAAAA);
  image.word(4, 0x00010203);
  image.half(8, 0x0507);
  image.byte(10, letter);
  image.byte(11, 3);
  return image;
}

// DCMDTRC prints a dump even without hex mode, which makes it the reference for the other dump
// tests. Rows hold 16 bytes, so the 40 bytes give two rows and leave 8 over.
TEST(HexDump, RowsShowMemoryInBigEndianOrder) {
  for (Storage storage : kStorages) {
    gen::MemoryImage image(40, storage);
    image.text(0, "JOB ");
    image.word(4, 1);
    image.byte(16, 0x7F);
    // The text column shows 0x7F and 0x80 as dots, but 0x20 as a blank and 'a' as itself, which
    // covers both ends of the printable range.
    image.byte(17, 0x80);
    image.byte(18, 0x20);
    image.byte(19, 'a');
    image.byte(32, 'Z');  // in the last 8 bytes, which no row shows
    EXPECT_EQ(decode("DCMDTRC", image),
              "00002000 : 4a4f4220 00000001 00000000 00000000  |JOB ............|\n"
              "00002010 : 7f802061 00000000 00000000 00000000  |.. a............|\n");
  }
}

// The letter at offset 10 chooses the line: 'S' gives the command line and 'E' the status line,
// each with its own reading of the bytes from 12 on.
TEST(HostCommand, CommandAndStatusLines) {
  for (Storage storage : kStorages) {
    gen::MemoryImage command = entry32(storage, 'S');
    const std::uint8_t nexus[] = {0x01, 0x02, 0x03, 0x04, 0x20, 0x07};  // bytes 12..17: I T L Q, 16, P
    // The printed order is not the stored one: byte 17 comes first and byte 16 goes in brackets,
    // so 01 02 03 04 20 07 becomes 07-01-02-03-04(20).
    for (std::size_t i = 0; i < 6; ++i) command.byte(12 + i, nexus[i]);
    const std::uint8_t cdb[] = {0x28, 0x00, 0x00, 0x12, 0x34, 0x50, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};
    // Twelve bytes from offset 20 reach exactly the end of the 32-byte entry.
    for (std::size_t i = 0; i < 12; ++i) command.byte(20 + i, cdb[i]);
    EXPECT_EQ(decode("HCMDTRC", command),
              "## CMD受領(1234) P-I-T-L-Q : 07-01-02-03-04(20) CMD : 280000123450000008000000\n");

    gen::MemoryImage status = entry32(storage, 'E');
    status.half(12, 0xBEEF);
    status.byte(16, 0x02);
    status.byte(17, 0x00);
    status.byte(18, 0x41);
    status.half(20, 0x0123);
    EXPECT_EQ(decode("HCMDTRC", status),
              "## STS送信(beef) STAT:02, MSG:00, 特化ﾌﾗｸﾞ:41, SEST :0123\n");
  }
}

// A letter with no line of its own falls back to the dump, and hex mode gives the dump even for
// 'S', which would otherwise be decoded.
TEST(HostCommand, OtherLettersAndHexModeDumpTheEntry) {
  const gen::MemoryImage other = entry32(Storage::big_endian, 'R');
  const std::string dump =
      "00002000 : 1234aaaa 00010203 05075203 00000000  |.4........R.....|\n"
      "00002010 : 00000000 00000000 00000000 00000000  |................|\n";
  EXPECT_EQ(decode("HCMDTRC", other), dump);
  gen::MemoryImage command = entry32(Storage::big_endian, 'S');
  EXPECT_EQ(decode("HCMDTRC", command, true),
            "00002000 : 1234aaaa 00010203 05075303 00000000  |.4........S.....|\n"
            "00002010 : 00000000 00000000 00000000 00000000  |................|\n");
}

// A module entry whose stored bytes 12..14 hold code; the rest by logical offset.
gen::MemoryImage module_entry(Storage storage, const char* code, std::uint8_t letter, std::uint8_t event) {
  gen::MemoryImage image = entry32(storage, letter);
  // raw places the bytes as stored, without the word swap that byte and half apply. Exactly three
  // characters are copied, so code must hold at least three and its terminator stays out.
  image.raw(12, gen::Bytes(code, code + 3));
  image.half(16, 0x00AB);
  image.byte(18, event);
  // This value tells signed from unsigned printing: it is fffffffe in a plain event line and -2
  // where the dirty count is shown.
  image.word(20, 0xFFFFFFFE);
  image.word(24, 0x11111111);
  // Four different bytes show which field comes from where: mode 10, LUN 11, CDEV 12, RDEV 13.
  // Read as one decimal word, as in the return value, they are 168496141.
  image.word(28, 0x0A0B0C0D);
  return image;
}

struct ModuleCase {
  const char* name;
  std::uint8_t letter;
  std::uint8_t event;
  const char* line;
};

TEST(ModuleTrace, HcrLines) {
  // Event 0x93 has no name in the output, yet its letter selects the fields: 'S' splits the last
  // word into four bytes, 'E' prints it whole. Other events show three hex words under either
  // letter.
  const ModuleCase cases[] = {
      {"named event", 'S', 0x01, "          hcr[S]:0x00ab:     INT0 DC電圧異常: fffffffe 11111111 0a0b0c0d\n"},
      {"second named event", 'E', 0x02,
       "          hcr[E]:0x00ab:     INT0 OFFREQタイムアウト: fffffffe 11111111 0a0b0c0d\n"},
      {"unnamed event", 'S', 0x10, "          hcr[S]:0x00ab:     ？？？？(10): fffffffe 11111111 0a0b0c0d\n"},
      {"end-of-table code is unnamed", 'S', 0xFF,
       "          hcr[S]:0x00ab:     ？？？？(ff): fffffffe 11111111 0a0b0c0d\n"},
      {"dirty count at start", 'S', 0x93,
       "          hcr[S]:0x00ab:     ？？？？(93): mode:10, CDEV:12, RDEV:13, LUN:11, 全ﾀﾞｰﾃｨ数:-2\n"},
      {"dirty count at end", 'E', 0x93,
       "          hcr[E]:0x00ab:     ？？？？(93): 全ﾀﾞｰﾃｨ数:-2, 返却値:168496141\n"},
  };
  for (Storage storage : kStorages) {
    for (const ModuleCase& c : cases) {
      EXPECT_EQ(decode("MODUTRC", module_entry(storage, "hcr", c.letter, c.event)), c.line)
          << c.name;
    }
  }
}

TEST(ModuleTrace, OtherModulesAndHexModeDumpTheEntry) {
  for (Storage storage : kStorages) {
    const gen::MemoryImage crt = module_entry(storage, "crt", 'S', 0x01);
    // Comparing with the DCMDTRC output avoids repeating the rows, whose form HexDump already
    // fixes.
    EXPECT_EQ(decode("MODUTRC", crt), decode("DCMDTRC", crt));
    const gen::MemoryImage hcr = module_entry(storage, "hcr", 'S', 0x01);
    EXPECT_EQ(decode("MODUTRC", hcr, true), decode("DCMDTRC", hcr));
  }
  // The test is on the stored bytes: "hcr" written at logical 12..14 of a word-swapped entry
  // lies reversed in the file and is not the module.
  gen::MemoryImage logical = module_entry(Storage::word_swapped, "xxx", 'S', 0x01);
  // Logical 12, 13 and 14 are stored at 15, 14 and 13, so stored bytes 12 to 14 read "xrc" and the
  // entry is dumped.
  logical.text(12, "hcr");
  EXPECT_EQ(decode("MODUTRC", logical).rfind("00002000 : ", 0), 0u);
  gen::MemoryImage reversed = module_entry(Storage::word_swapped, "xxx", 'S', 0x01);
  // Logical 13, 14 and 15 are stored at 14, 13 and 12, so "rch" lies in the file as "hcr" and the
  // decoder takes the entry for that module.
  reversed.text(13, "rch");
  EXPECT_EQ(decode("MODUTRC", reversed).rfind("          hcr[S]", 0), 0u);
}

// A sink that writes hex rows straight from the bytes must know every entry whose body is just
// those rows, and no other.
TEST(HexRows, ShownExactlyWhenTheDecoderPrintsOnlyTheRows) {
  struct Case {
    const char* kind;
    gen::MemoryImage image;
    bool hex_mode;
  };
  for (Storage storage : kStorages) {
    const Case cases[] = {
        {"DCMDTRC", entry32(storage, 'S'), false},
        {"HCMDTRC", entry32(storage, 'S'), false},
        {"HCMDTRC", entry32(storage, 'E'), false},
        {"HCMDTRC", entry32(storage, 'R'), false},
        {"HCMDTRC", entry32(storage, 'S'), true},
        {"MODUTRC", module_entry(storage, "hcr", 'S', 0x01), false},
        {"MODUTRC", module_entry(storage, "crt", 'S', 0x01), false},
        {"MODUTRC", module_entry(storage, "hcr", 'S', 0x01), true},
        {"JOBTRC", entry32(storage, 0), false},
        {"SSBTRC", entry32(storage, 0), false},
    };
    for (const Case& c : cases) {
      const gen::Bytes& bytes = c.image.bytes();
      const common::StorageView entry(bytes.data(), bytes.size(), storage);
      const ringview::Decoder decoder = ringview::body_decoder(ringview::kind_named(c.kind).value(), c.hex_mode);
      EXPECT_EQ(ringview::shows_hex_rows(decoder, entry), decode(c.kind, c.image, c.hex_mode) == decode("DCMDTRC", c.image))
          << c.kind << " letter " << static_cast<int>(entry.byte(10)) << (c.hex_mode ? " -c" : "");
    }
  }
}

// The numeric members go to offsets 20 to 28 of the entry; name merely labels a failure.
struct JobCase {
  const char* name;
  std::uint8_t type, relation, state, events, first_cause, second_cause;
  std::uint16_t detail;
  const char* text;
};

TEST(JobTrace, TwoLines) {
  // Events and first causes are bit sets: 0x05 gives two names joined by a colon, and a first
  // cause of 0 drops that part. Second cause 2 reads the detail as completed events and 3 as a
  // resource, while the other second causes here print no detail. Values without a name appear as
  // eight hex digits.
  const JobCase cases[] = {
      {"plain run", 0x02, 0x01, 0x80, 0x00, 0x00, 0x00, 0x0000,
       "        0x00301200 *同期ｺﾏﾝﾄﾞ(01), RUN\n         要因ｺｰﾄﾞ2=初期起動\n"},
      {"child job names its parent", 0x04, 0x02, 0x20, 0x00, 0x00, 0x01, 0x0000,
       "        0x00301200 *まとめ書き(02)(0456), INACT\n         要因ｺｰﾄﾞ2=ﾘｺﾈｸﾄ待ち再起動\n"},
      {"waiting for events", 0x10, 0x00, 0x62, 0x05, 0x00, 0x04, 0x0000,
       "        0x00301200 *ﾊﾞｯｸｴﾝﾄﾞ診断ｼﾞｮﾌﾞ(00), WAIT_EVENT(PDEV転送待ち:ﾎｽﾄﾃﾞｰﾀ転送待ち)\n"
       "         要因ｺｰﾄﾞ2=ｽﾘｰﾌﾟﾀｲﾏ再起動\n"},
      {"waiting for nothing known", 0x01, 0x00, 0x62, 0x40, 0x00, 0x00, 0x0000,
       "        0x00301200 *優先同期ｺﾏﾝﾄﾞ(00), WAIT_EVENT(00000040)\n         要因ｺｰﾄﾞ2=初期起動\n"},
      {"unknown type and state", 0x33, 0x00, 0x33, 0x00, 0x00, 0x00, 0x0000,
       "        0x00301200 *00000033(00), 00000033\n         要因ｺｰﾄﾞ2=初期起動\n"},
      {"two first causes", 0x02, 0x00, 0x80, 0x00, 0xC0, 0x00, 0x0000,
       "        0x00301200 *同期ｺﾏﾝﾄﾞ(00), RUN\n         要因ｺｰﾄﾞ1=中断要求:P/S OFF要求, 要因ｺｰﾄﾞ2=初期起動\n"},
      {"unknown first cause", 0x02, 0x00, 0x80, 0x00, 0x01, 0x09, 0x0000,
       "        0x00301200 *同期ｺﾏﾝﾄﾞ(00), RUN\n         要因ｺｰﾄﾞ1=00000001, 要因ｺｰﾄﾞ2=00000009\n"},
      {"events completed", 0x02, 0x00, 0x80, 0x00, 0x00, 0x02, 0x0003,
       "        0x00301200 *同期ｺﾏﾝﾄﾞ(00), RUN\n         要因ｺｰﾄﾞ2=ｲﾍﾞﾝﾄ完了再起動, 詳細ｺｰﾄﾞ=PDEV転送:REQ IN \n"},
      {"no event completed", 0x02, 0x00, 0x80, 0x00, 0x00, 0x02, 0x0000,
       "        0x00301200 *同期ｺﾏﾝﾄﾞ(00), RUN\n         要因ｺｰﾄﾞ2=ｲﾍﾞﾝﾄ完了再起動, 詳細ｺｰﾄﾞ=なし\n"},
      {"resource released", 0x02, 0x00, 0x80, 0x00, 0x00, 0x03, 0x4000,
       "        0x00301200 *同期ｺﾏﾝﾄﾞ(00), RUN\n         要因ｺｰﾄﾞ2=資源待ち再起動, 詳細ｺｰﾄﾞ=資源待ち中のﾎﾟｽﾄ受領\n"},
      {"unknown resource", 0x02, 0x00, 0x80, 0x00, 0x00, 0x03, 0x0005,
       "        0x00301200 *同期ｺﾏﾝﾄﾞ(00), RUN\n         要因ｺｰﾄﾞ2=資源待ち再起動, 詳細ｺｰﾄﾞ=00000005\n"},
  };
  for (Storage storage : kStorages) {
    for (const JobCase& c : cases) {
      gen::MemoryImage image = entry32(storage, 0);
      // The parent's number is expected just for relation 2, as (0456). The other cases would fail
      // if it were printed regardless.
      image.half(12, 0x0456);
      // This value and the 0xEE at offset 23 occur in no expected line, so a read that strays onto
      // them shows.
      image.half(14, 0xEEEE);
      image.word(16, 0x00301200);
      image.byte(20, c.type);
      image.byte(21, c.relation);
      image.byte(22, c.state);
      image.byte(23, 0xEE);
      image.byte(24, c.first_cause);
      image.byte(25, c.second_cause);
      image.half(26, c.detail);
      image.byte(28, c.events);
      EXPECT_EQ(decode("JOBTRC", image), c.text) << c.name;
    }
  }
}

TEST(SsbTrace, RtcLineThenTheEntryWithoutItsTail) {
  for (Storage storage : kStorages) {
    // Hex mode makes no difference for this kind: both runs expect the time line and the dump.
    for (bool hex_mode : {false, true}) {
      gen::MemoryImage image(48, storage);
      image.text(0, "SSB");
      const std::uint8_t rtc[] = {0x01, 0x04, 0x26, 0x14, 0x53, 0x20};
      // The tail is the last 16 bytes, here from offset 32. Its digits are printed as hex, so 0x26
      // appears as 26 and not as 38.
      for (std::size_t i = 0; i < 6; ++i) image.byte(32 + i, rtc[i]);
      // A mark in the last byte of the tail, which would show up in a third row if the dump did
      // not stop at 32.
      image.byte(47, 0x99);
      EXPECT_EQ(decode("SSBTRC", image, hex_mode),
                "RTC情報：01/04/26 14:53:20\n"
                "00002000 : 53534200 00000000 00000000 00000000  |SSB.............|\n"
                "00002010 : 00000000 00000000 00000000 00000000  |................|\n");
    }
  }
}

TEST(SsbTrace, EntryShorterThanItsTailReadsZeros) {
  // With 12 bytes the tail would start at 12 - 16 = -4. The date and hour fall before the entry
  // and read as zero, minutes and seconds come from its first two bytes, and no length is left for
  // a dump row.
  gen::MemoryImage image(12, Storage::word_swapped);
  image.byte(0, 0x12);  // tail byte 4: the tail begins 4 bytes before the entry
  image.byte(1, 0x34);  // tail byte 5
  EXPECT_EQ(decode("SSBTRC", image), "RTC情報：00/00/00 00:12:34\n");
}

}  // namespace
}  // namespace ringview_test
