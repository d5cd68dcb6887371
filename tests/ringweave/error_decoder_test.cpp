// The early error decoder on entries of both generations: the message texts, how their
// parameters are filled, the codes outside the catalogue, and a walk over every message.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/output.hpp"
#include "ringweave/decoder.hpp"
#include "tests/ringweave/report_capture.hpp"
#include "tools/gen/bytes.hpp"
#include "tools/gen/trace_bodies.hpp"

namespace {

using common::Storage;

using ringweave_test::capture;
using ringweave_test::kGenerations;

// An error entry whose head and tail differ from the body fields, so a field read at the wrong
// offset shows.
gen::Bytes error_entry(Storage storage, std::uint16_t code, std::uint8_t a, std::uint8_t b, std::size_t size = 32) {
  // Builds the full 32 bytes in the given byte order and then cuts or zero-extends them to size.
  // The code lies at offset 12, A at 14 and B at 15, so a size of 12 drops the code and both
  // parameters, while 14 keeps the code and drops only the parameters. A and B are single bytes
  // and look the same in both generations; the words and the code do not.
  gen::MemoryImage image(32, storage);
  image.word(0, 0x01020304);
  image.word(4, 0x05060708);
  image.word(8, 0x4A4B4C4D);
  image.half(12, code);
  image.byte(14, a);
  image.byte(15, b);
  image.word(16, 0x41424344);
  gen::Bytes bytes = image.bytes();
  bytes.resize(size);
  return bytes;
}

// Sends one entry through decode_entry with the error decoder and returns the text it printed. The
// storage is used twice, for the view that reads the fields and for the context's generation flag,
// and both must agree. The address 0x00C01230 shows up only in the hex dump. The view borrows
// bytes, which outlive it because capture finishes before this function returns.
std::string decode(const gen::Bytes& bytes, Storage storage, bool hex_flag = false) {
  const common::StorageView entry(bytes.data(), bytes.size(), storage);
  return capture([&](common::Output& out) {
    const ringweave::DecodeContext context{out, hex_flag, storage == Storage::big_endian};
    ringweave::decode_entry(context, &ringweave::decode_error_trace, 0x00C01230, entry);
  });
}

// Shorthand for a full-size entry, written and read in the same byte order, with the hex dump off.
std::string decode(Storage storage, std::uint16_t code, std::uint8_t a, std::uint8_t b) {
  return decode(error_entry(storage, code, a, b), storage);
}

// The frame adds 6 characters in front and 4 behind, counting the line feed. Tests further down
// cut a message out of its frame by these numbers, so a change here has to be made there as well.
std::string framed(std::string_view message) { return "   [[ " + std::string(message) + " ]]\n"; }

// One expected message for a code and its parameters. The high byte of the code is the kind and
// the low byte the number, so 0x01D8 is kind 1, number 216.
struct MessageCase {
  const char* name;
  std::uint16_t code;
  std::uint8_t a;
  std::uint8_t b;
  std::string_view message;
};

// Digit characters are computed without a range check on the value: 123 gives 12 and 3, and '0' +
// 12 is '<', hence <3. An A of 0xFF counts as unset and gives * for its digits. In the first
// weight 22 row A is '5', that is 0x35 or 53: A prints as 35 and as the character 5, then the tens
// character '5' prints as 35 and the units character as 3, which makes W620355 LAERR0-353.
const MessageCase kMessageCases[] = {
    {"two hex digits of A twice", 0x0204, 0x01, 0x00, "W30401 FANALM-01"},
    {"B is not part of a weight 2 text", 0x0204, 0x01, 0x09, "W30401 FANALM-01"},
    {"high parameter bytes stay unsigned", 0x0204, 0x85, 0x00, "W30485 FANALM-85"},
    {"A and B in both halves", 0x0105, 0x02, 0x0C, "I0052C DRVRCV-2C"},
    {"hex pairs take no leading zero", 0x0202, 0x0A, 0xFF, "W202AFF DRVALM-AFF"},
    {"plain text", 0x0101, 0x33, 0x44, "I00100 BATRCV"},
    {"second %X of a weight 2 text prints two digits", 0x032C, 0x05, 0x07, "H50B05 PONCMERR-05"},
    {"same for POFCMER", 0x0352, 0xAB, 0x07, "H00FAB POFCMER-AB"},
    {"version code", 0x0500, 0x12, 0x34, "Version (sckt_sysmng.sysprg.c_ver & M_REV)"},
    {"empty number of kind 1", 0x010A, 0x00, 0x00, "kind:1 num:10"},
    {"empty number 44 of kind 1", 0x012C, 0x00, 0x00, "kind:1 num:44"},
    {"kind 6", 0x0600, 0x00, 0x00, "kind:6 num:0"},
    {"kind 5 besides the version", 0x0501, 0x00, 0x00, "kind:5 num:1"},
    {"code 0", 0x0000, 0x00, 0x00, "kind:0 num:0"},
    {"kind 0", 0x0017, 0x00, 0x00, "kind:0 num:23"},
    {"number past the last", 0x01D8, 0x00, 0x00, "kind:1 num:216"},
    {"last number of kind 3", 0x03D7, 0x00, 0x00, "HZ5500 SYSACCERR"},
    {"all ones", 0xFFFF, 0xFF, 0xFF, "kind:255 num:255"},
    {"kind 4 number 0", 0x0400, 0x00, 0x00, "H66000 LRCGENERR"},
    {"weight 1: A", 0x0217, 0x3C, 0x00, "W01600 SNMP INV3C"},
    {"weight 1: GWADER", 0x0221, 0x07, 0x09, "W01700 GWADER-7"},
    {"weight 13: A, B, units digit of A, B", 0x0216, 0x01, 0x02, "W50812 CMALM1-02"},
    {"weight 13 with A unset", 0x0216, 0xFF, 0x0C, "W508FFC CMALM*-12"},
    {"weight 20: decimal digits of A", 0x032F, 42, 0x00, "HZ9042 MICRODWN"},
    {"weight 20 with one digit", 0x039C, 7, 0x00, "HZ9R07 MICROPRO"},
    {"weight 20 with A unset", 0x0348, 0xFF, 0x00, "HZ9P** MICROSVI"},
    {"weight 40: digits of A in both halves", 0x0123, 99, 0x00, "I61A99 CMRCV-99"},
    {"weight 40 with A unset", 0x03A8, 0xFF, 0x00, "H540** ECCW-**"},
    {"weight 40 above 99", 0x03AD, 123, 0x00, "H00F<3 POFCMER<3"},
    // Weight 22 takes A, A, then the two digit characters, in the order of its conversions.
    {"weight 22", 0x0224, '5', 0x00, "W620355 LAERR0-353"},
    {"weight 22 with A unset", 0x022B, 0xFF, 0x00, "W627FF\xFF LRCER3-2A*"},
    {"weight 22, character first", 0x0403, 'A', 0x00, "W203A41 LUALM-635"},
    {"weight 22 of kind 4 number 0x25", 0x0425, 'C', 0x00, "I01CC43 LUDEL-637"},
};

// error_entry stores the code in the byte order that decode then reads it with, so each row must
// give the same text in both generations.
TEST(EarlyErrorDecoder, MessagesInBothGenerations) {
  for (const Storage storage : kGenerations) {
    for (const MessageCase& c : kMessageCases) {
      EXPECT_EQ(decode(storage, c.code, c.a, c.b), framed(c.message))
          << c.name << (storage == Storage::big_endian ? " (second generation)" : " (first generation)");
    }
  }
}

TEST(EarlyErrorDecoder, CodeIsReadInTheGenerationsByteOrder) {
  // The same two bytes 02 04 are code 0x0204 in a second-generation entry, 0x0402 in a first.
  gen::Bytes bytes = error_entry(Storage::big_endian, 0x0204, 0x01, 0x00);
  // Only the reading order changes between these two calls; the bytes are the same. Number 2 of
  // kind 4 has no text, so the second call falls back to the kind and number line.
  EXPECT_EQ(decode(bytes, Storage::big_endian), framed("W30401 FANALM-01"));
  EXPECT_EQ(decode(bytes, Storage::little_endian), framed("kind:4 num:2"));
}

// Fields past the end of an entry read as 0 and do not stop the decoder. Cutting at 12 and at 14
// puts the end right before the code and right before A, the two places where a missing field
// changes the message. The empty entry must give the same line as the one cut at 12.
TEST(EarlyErrorDecoder, ShortEntriesReadZeros) {
  for (const Storage storage : kGenerations) {
    // Without the message code the entry reads as code 0.
    EXPECT_EQ(decode(error_entry(storage, 0x0204, 0x01, 0x00, 12), storage), framed("kind:0 num:0"));
    // Without the parameters they read as 0.
    EXPECT_EQ(decode(error_entry(storage, 0x0204, 0x01, 0x00, 14), storage), framed("W30400 FANALM-00"));
    EXPECT_EQ(decode(gen::Bytes{}, storage), framed("kind:0 num:0"));
  }
}

// The dump groups bytes in the order they lie in memory and does not turn them into words:
// 0x01020304 stored little-endian shows as 04030201, and code 0x0204 with A = 1 and B = 0 as
// 04020100. Unprintable bytes appear as dots on the right, and the address grows by 16 a line. No
// framed message follows.
TEST(EarlyErrorDecoder, HexFlagGivesOnlyTheHexDump) {
  const gen::Bytes bytes = error_entry(Storage::little_endian, 0x0204, 0x01, 0x00);
  EXPECT_EQ(decode(bytes, Storage::little_endian, true),
            "00c01230 : 04030201 08070605 4d4c4b4a 04020100  |........MLKJ....|\n"
            "00c01240 : 44434241 00000000 00000000 00000000  |DCBA............|\n");
}

// The catalogue as the controller's message list gives it, kind by kind.
constexpr std::string_view kCatalogueListing = R"listing(
Kind 1, 34 texts: 0x01 "I00100 BATRCV", 0x02 "I002%02X FANRCV-%02X", 0x03 "I003%02X PSRCV-%02X", 0x04 "I00400 MPURCV", 0x05 "I005%X%X DRVRCV-%X%X", 0x06 "I006%X%X SPDRCN-%X%X", 0x07 "I007%X%X LUFMT-%X%X", 0x08 "I00800 RGINIT", 0x09 "I00900 LUINIT", 0x0D "I00A00 PRTYRCSTR", 0x0E "I00B00 PRTYRCEND", 0x0F "I00C%X%X LURCV-%X%X", 0x10 "I00D%X%X SYS-CP-%X%X", 0x11 "I00E%X%X SYSRCV-%X%X", 0x12 "I00F%X%X SYSFLT-%X%X", 0x13 "I010%X%X RCV-ST-%X%X", 0x14 "I011%X%X RCVEND-%X%X", 0x15 "I012%X%X RCVFLT-%X%X", 0x16 "I01300 PINUNDER", 0x17 "I01400 SYSDRVNG", 0x18 "I01500 PINSEGOV", 0x19 "I016%X%X DRVERR-%X%X", 0x1A "I017%X%X RCVWNG-%X%X", 0x1B "I01700 PKGRCV", 0x1C "IZ1801 NOLUCHGPN", 0x1D "IZ1802 NOLUCHGCS", 0x1E "IZ1803 NOLUCHGHS", 0x1F "IZ1804 NOLUCHGLU", 0x20 "IZ1805 NOLUCHGCT", 0x21 "I619%02X CTLRCV-%02X", 0x22 "I61A%X%X CMRECV-%X%X", 0x23 "I61A%c%c CMRCV-%c%c", 0x24 "I01B%02X RGDEL-%02X", 0x25 "I01C%X%X LUDEL-%X%X".
Kind 2, 43 texts: 0x01 "W10100 BATALM", 0x02 "W202%X%X DRVALM-%X%X", 0x03 "W203%X%X LUALM-%X%X", 0x04 "W304%02X FANALM-%02X", 0x05 "W405%02X PSALM-%02X", 0x06 "W20600 M-PIN", 0x07 "W20700 P-PIN", 0x08 "W508%02X CACHE-%02X", 0x09 "W60900 EX-MPUDWN", 0x0A "W60A%02X DMAALM-%02X", 0x0B "W20B%X%X LUWAR-%X%X", 0x0C "W20C%X%X SPINUP-%X%X", 0x0D "W20D%X%X INQDAT-%X%X", 0x0E "W20E%X%X RDCAPA-%X%X", 0x0F "W00F00 TOOMNYPIN", 0x10 "W01000 POFFBODER", 0x11 "W01100 SYSDTSVER", 0x12 "W01200 POFFCMUNC", 0x13 "W01300 USRDATLST", 0x14 "W01400 PINOVER", 0x15 "W015%02X CTLALM-%02X", 0x16 "W508%X%X CMALM%c-%02d", 0x17 "W01600 SNMP INV%X", 0x18 "W01601 FD ERR", 0x19 "W01602 FOPN ERR", 0x1A "W01603 FRD ERR", 0x1B "W01604 FSIZE OV", 0x1C "W01605 RDEV MKER", 0x1D "W01606 RDEV IER", 0x1E "W01607 RDEV CER", 0x1F "W01608 RDEV WER", 0x20 "W01609 SNMP ERR", 0x21 "W01700 GWADER-%X", 0x22 "W01800 SHTDWNWAR", 0x23 "W619%02X FLSWAR-%02X", 0x24 "W620%X%c LAERR0-%X%c", 0x25 "W621%X%c LRCER0-%X%c", 0x26 "W622%X%c LAERR1-%X%c", 0x27 "W623%X%c LRCER1-%X%c", 0x28 "W624%X%c LAERR2-%X%c", 0x29 "W625%X%c LRCER2-%X%c", 0x2A "W626%X%c LAERR3-%X%c", 0x2B "W627%X%c LRCER3-%X%c".
Kind 3, 215 texts: 0x01 "HZ0100 ACFAIL", 0x02 "H40200 DCVALM", 0x03 "H403%02X PSALM-%02X", 0x04 "H60401 RGDP1ERR", 0x05 "H60402 RGDP0ERR", 0x06 "H60403 SQCNTERR", 0x07 "H60404 WCDG1PERR", 0x08 "H60405 RDRGWRERR", 0x09 "HZ0406 WRRGRDERR", 0x0A "HZ0407 ROMWRERR", 0x0B "HZ0408 RDYTMOUT", 0x0C "HZ0409 PTYERR0", 0x0D "HZ0410 PTYERR1", 0x0E "H50411 ECCWRPERR", 0x0F "H50412 ECCGENERR", 0x10 "H50413 ECCUNERR", 0x11 "H50414 ECCCORERR", 0x12 "HZ0415 DBF2BWR", 0x13 "H60416 SFMLKTM", 0x14 "H60417 EXMLKTM", 0x15 "H60418 ACKOFF", 0x16 "H60419 LANPERR", 0x17 "HZ0501 SEGPOSERR", 0x18 "HZ0502 WRNODTYBK", 0x19 "HZ0503 WRNODTYSG", 0x1A "HZ0504 RDDTYBLK", 0x1B "HZ0505 RDSEGERR", 0x1C "HZ0506 WSGQATERR", 0x1D "HZ0507 WSEGPDEV", 0x1E "HZ0508 WSEGLOCK", 0x1F "HZ0509 CCPLUNERR", 0x20 "HZ0510 CPPLBAERR", 0x21 "HZ0511 PARLAERR", 0x22 "HZ0512 PARLUNERR", 0x23 "HZ0513 PARLBAERR", 0x24 "HZ0514 QUEUEERR", 0x25 "HZ0601 STRSIZCHG", 0x26 "HZ0602 LBASIZCHG", 0x27 "HZ0701 NOSYSTDRV", 0x28 "HZ0702 NOSYSTDAT", 0x29 "HZ0801 CACHE4MB", 0x2A "HZ0802 PINSEGOV", 0x2B "HZ0803 NOPINSEG", 0x2C "H50B%02X PONCMERR-%X", 0x2D "HZ0902 UNSPTDRV", 0x2E "HZ0A00 JOBMKERR", 0x2F "HZ90%c%c MICRODWN", 0x30 "HZ91%c%c MICROINM", 0x31 "HZ92%c%c MICROPOF", 0x32 "HZ93%c%c MICRORST", 0x33 "HZ94%c%c MICROSCK", 0x34 "HZ95%c%c MICROCIT", 0x35 "HZ96%c%c MICRORSM", 0x36 "HZ97%c%c MICROHSC", 0x37 "HZ98%c%c MICROSCP", 0x38 "HZ99%c%c MICROHSW", 0x39 "HZ9A%c%c MICROCMD", 0x3A "HZ9B%c%c MICROPRS", 0x3B "HZ9C%c%c MICROCOW", 0x3C "HZ9D%c%c MICRORCH", 0x3D "HZ9E%c%c MICRORAD", 0x3E "HZ9F%c%c MICRODSC", 0x3F "HZ9G%c%c MICRODMA", 0x40 "HZ9H%c%c MICROERR", 0x41 "HZ9I%c%c MICRORCF", 0x42 "HZ9J%c%c MICRODRC", 0x43 "HZ9K%c%c MICROOFW", 0x44 "HZ9L%c%c MICROONW", 0x45 "HZ9M%c%c MICRODST", 0x46 "HZ9N%c%c MICROCPR", 0x47 "HZ9O%c%c MICROCOM", 0x48 "HZ9P%c%c MICROSVI", 0x49 "H60B00 PONCMER-0", 0x4A "H60B01 PONCMER-1", 0x4B "H60B02 PONCMER-2", 0x4C "H60B03 PONCMER-3", 0x4D "HZ0C00 WCDGTOUT", 0x4E "HZ0515 COWDRVERR", 0x4F "HZ0516 LACHEKMOD", 0x50 "H00D00 DTLSTDWN", 0x51 "H00E00 POFSYSDWN", 0x52 "H00F%02X POFCMER-%X", 0x53 "HZ1001 RSOPENERR", 0x54 "HZ1002 SOOPENERR", 0x55 "HZ1003 ACOPENERR", 0x56 "HZ1100 PSONTOUT", 0x57 "H60420 RGDP3ERR", 0x58 "H60421 RGDP2ERR", 0x59 "H61200 PONDMAERR", 0x5A "HZ1301 POFNONCLD", 0x5B "HZ1302 POFSEQERR", 0x5C "HZ0517 DSTPOSERR", 0x5D "HZ0518 DSTLAERR", 0x5E "HZ14%X%X PONCAP%X%X", 0x5F "H630%X%X DSCWSCP%X%X", 0x60 "H631%X%X DSCMPUP%X%X", 0x61 "H632%X%X DSCDMAP%X%X", 0x62 "H633%X%X DSCWSMP%X%X", 0x63 "H634%X%X DSCWSDP%X%X", 0x64 "H635%X%X DSCSTIF%X%X", 0x65 "H636%X%X DSCMSIF%X%X", 0x66 "H637%X%X DSCCMRJ%X%X", 0x67 "H638%X%X DSCCMIV%X%X", 0x68 "H639%X%X DSCRGPR%X%X", 0x69 "H63A%X%X DSCINTV%X%X", 0x6A "H61501 IMPTY1", 0x6B "H61502 IMRDYT", 0x6C "H61503 IMPTY0", 0x6D "H61504 IMSEQ", 0x6E "H61505 ICLKERR", 0x6F "H61506 DMPERR", 0x70 "H61507 DMPCOR", 0x71 "H61508 DMPARB", 0x72 "H61509 EADRPER2", 0x73 "H6150A EADRPER1", 0x74 "H6150B EADRPER0", 0x75 "H6150C EMPTY1", 0x76 "H6150D EMRDYT", 0x77 "H6150E EMPTY0", 0x78 "H6150F EMSEQ", 0x79 "H61510 ECLKERR", 0x7A "H61511 ID2PTY1", 0x7B "H61512 ID2RDYT", 0x7C "H61513 ID2PTY0", 0x7D "H61514 ID2SEQ", 0x7E "H61515 ED2PTY1", 0x7F "H61516 ED2RDYT", 0x80 "H61517 ED2PTY0", 0x81 "H61518 ED2SEQ", 0x82 "H61519 ID0PTY1", 0x83 "H6151A ID0RDYT", 0x84 "H6151B ID0PTY0", 0x85 "H6151C ID0SEQ", 0x86 "H6151D ED0PTY1", 0x87 "H6151E ED0RDYT", 0x88 "H6151F ED0PTY0", 0x89 "H61520 ED0SEQ", 0x8A "HZ0519 SEGPOSOTH", 0x8B "HZ051A PARLAOTH", 0x8C "HZ051B CMPNGHC", 0x8D "HZ051C CMPNGSP", 0x8E "HZ051D CMPNGPA", 0x8F "HZ051E CMPNGCP", 0x90 "HZ051F CMPNGCTL", 0x91 "HZ0520 CMPNGDC", 0x92 "HZ0521 CMPNGCD", 0x93 "HZ1601 SYSCHGPIN", 0x94 "HZ1602 SYSCHGPOF", 0x95 "HZ1603 SYSCHGCTL", 0x96 "HZ1701 CMPKGCNS", 0x97 "H60422 CTLFAIL", 0x98 "H61801 CUDGNG", 0x99 "H61101 PROTOUT", 0x9A "H61102 RSMTOUT", 0x9B "HZ9Q%c%c MICROLUC", 0x9C "HZ9R%c%c MICROPRO", 0x9D "H61900 CMCPYERR", 0x9E "H61A%X%X CTLNRY-%X%X", 0x9F "HZ1103 POFTOUT", 0xA0 "H61B00 DDM2DTE", 0xA1 "H61C00 DDM0DTE", 0xA2 "H61D00 DMAFRSTNG", 0xA3 "H61E00 POFMTEWAR", 0xA4 "H61104 LUCTOUT", 0xA5 "HZ0603 SPDUSED", 0xA6 "H62000 MDTDCHK", 0xA7 "H61105 OFWTOUT", 0xA8 "H540%c%c ECCW-%c%c", 0xA9 "H541%c%c ECCG-%c%c", 0xAA "H542%c%c ECCU-%c%c", 0xAB "H543%c%c ECCC-%c%c", 0xAC "H50B%c%c PONCMER%c%c", 0xAD "H00F%c%c POFCMER%c%c", 0xAE "HZ21%02X EEPROM-%02X", 0xAF "H544%02X ECCULP-%02X", 0xB0 "H61F00 DRRRSTNG", 0xB1 "H61F01 DMA3RSTNG", 0xB2 "HZ1500 DRVSTSERR", 0xB3 "H60428 CTCCH0PER", 0xB4 "H60429 CTCCH1PER", 0xB5 "HZ2400 M-CADROV", 0xB6 "HZ2401 D0-CADROV", 0xB7 "HZ2402 D1-CADROV", 0xB8 "HZ2403 D2-CADROV", 0xB9 "HZ2404 D1BCADROV", 0xBA "HZ2200 ROWLBACHG", 0xBB "H623%02X RTCALM-%02X", 0xBC "H650%02X REGSTS-%02X", 0xBD "HZ51%02X ROMINF-%02X", 0xBE "H61521 ID1BPTY1", 0xBF "H61522 ID1BRDYT", 0xC0 "H61523 ID1BPTY0", 0xC1 "H61524 ID1BSEQ", 0xC2 "H61525 ED1BPTY1", 0xC3 "H61526 ED1BRDYT", 0xC4 "H61527 ED1BPTY0", 0xC5 "H61528 ED1BSEQ", 0xC6 "H61529 D1BICLKER", 0xC7 "H6152A D1BECLKER", 0xC8 "H6152B DDM1BDTE", 0xC9 "H61531 ID1PTY1", 0xCA "H61532 ID1RDYT", 0xCB "H61533 ID1PTY0", 0xCC "H61534 ID1SEQ", 0xCD "H61535 ED1PTY1", 0xCE "H61536 ED1RDYT", 0xCF "H61537 ED1PTY0", 0xD0 "H61538 ED1SEQ", 0xD1 "H61539 D1ICLKER", 0xD2 "H6153A D1ECLKER", 0xD3 "H6153B DDM1DTE", 0xD4 "H6042A REG2BWR", 0xD5 "HZ0522 CCPLAERR", 0xD6 "H65200 FLASH WER", 0xD7 "HZ5500 SYSACCERR".
Kind 4, 6 texts: 0x00 "H66000 LRCGENERR", 0x03 "W203%c%X LUALM-%c%X", 0x07 "I007%c%X LUFMT-%c%X", 0x0B "W20B%c%X LUWAR-%c%X", 0x11 "I00E%c%X SYSRCV-%c%X", 0x25 "I01C%c%X LUDEL-%c%X".
)listing";

// One text of the listing with its conversions still unfilled, as in W304%02X FANALM-%02X.
struct ListedMessage {
  std::uint32_t kind;
  std::uint32_t number;
  std::string text;
};

// Every (0xNN "text") pair of each "Kind k, ..." line.
std::vector<ListedMessage> parse_listing(std::string_view listing) {
  // Scans by position, not by line, and keeps the last kind seen for the numbers that follow it.
  // It relies on a one-digit kind, a colon after the kind's heading, two-digit hex numbers and
  // texts without quotes inside them.
  std::vector<ListedMessage> messages;
  std::uint32_t kind = 0;
  for (std::size_t at = 0; at < listing.size();) {
    if (listing.substr(at).starts_with("Kind ")) {
      kind = static_cast<std::uint32_t>(listing[at + 5] - '0');
      // Jumping past the colon skips the count of texts, which is not checked here; the test
      // checks the total.
      at = listing.find(':', at) + 1;
    } else if (listing.substr(at).starts_with("0x")) {
      const std::uint32_t number = static_cast<std::uint32_t>(std::stoul(std::string(listing.substr(at + 2, 2)), nullptr, 16));
      const std::size_t open = listing.find('"', at);
      const std::size_t close = listing.find('"', open + 1);
      messages.push_back({kind, number, std::string(listing.substr(open + 1, close - open - 1))});
      // Going on after the closing quote keeps the text itself from being scanned for headings or
      // numbers.
      at = close + 1;
    } else {
      ++at;
    }
  }
  return messages;
}

// True when `shown` is `text` with every conversion replaced by something of its form:
// "%02X" two upper-case hex digits, "%X" one or two, "%02d" two or three decimal digits,
// "%c" any one character.
bool fills(std::string_view text, std::string_view shown) {
  // Only upper-case letters pass as hex digits, so a parameter printed in lower case makes the
  // match fail.
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The spelling is the conversion as the listing writes it; least and most bound how many
  // characters it may have printed.
  struct Form {
    std::string_view spelling;
    std::size_t least, most;
    bool (*accepts)(char);
  };
  // A parameter is one byte, so %X prints at most two digits. The 2 in %02d is only a minimum
  // width, and a byte above 99 takes three decimal digits. No spelling here begins with another
  // one, so their order does not matter.
  const Form forms[] = {{"%02X", 2, 2, +hex}, {"%X", 1, 2, +hex}, {"%02d", 2, 3, +digit}, {"%c", 1, 1, [](char) { return true; }}};
  // The recursion ends here: once the text is used up, nothing may be left over in the message.
  if (text.empty()) return shown.empty();
  for (const Form& form : forms) {
    if (!text.starts_with(form.spelling)) continue;
    // Tries the shortest length first and goes on to a longer one when the rest does not fit. For
    // %X%X against 475 followed by a space, the first conversion takes 4 and the second tries 7,
    // which leaves a 5 where the space should be; the second then takes 75 and the rest matches. A
    // match thus shows that some split works, not that it is the one the decoder used.
    for (std::size_t n = form.least; n <= form.most && n <= shown.size(); ++n) {
      if (!form.accepts(shown[n - 1])) break;
      if (fills(text.substr(form.spelling.size()), shown.substr(n))) return true;
    }
    // A known conversion that fits at no length settles the answer; its percent sign is not then
    // compared as plain text.
    return false;
  }
  // Everything else must match character by character. A conversion missing from the forms would
  // also land here and match its own unfilled spelling, which is why the test looks for a leftover
  // percent sign as well.
  return !shown.empty() && shown[0] == text[0] && fills(text.substr(1), shown.substr(1));
}

// Compares the decoder with the listing in both directions: a listed code must show its text, and
// an unlisted one must show the fallback line, so an extra message in the program fails too.
TEST(EarlyErrorDecoder, EveryListedMessageAndNoOther) {
  const std::vector<ListedMessage> listed = parse_listing(kCatalogueListing);
  // 34 + 43 + 215 + 6 texts. The check keeps a listing that was parsed only in part from turning
  // lost messages into expected fallbacks.
  ASSERT_EQ(listed.size(), 298u);
  std::map<std::uint32_t, std::string> by_code;
  // The key is built just like the code in an entry, kind in the high byte and number in the low
  // one.
  for (const ListedMessage& m : listed) by_code[m.kind << 8 | m.number] = m.text;

  for (const Storage storage : kGenerations) {
    for (std::uint32_t kind = 1; kind <= 4; ++kind) {
      // 0xD7 is the highest number listed, in kind 3. The other kinds run to the same limit, so
      // their gaps and the numbers past their last text are tested too, as is number 0.
      for (std::uint32_t number = 0; number <= 0xD7; ++number) {
        const std::uint16_t code = static_cast<std::uint16_t>(kind << 8 | number);
        // 'G' is 0x47, or 71 in decimal. It is printable as a character but is no hex digit, so a
        // character printed in the place of a hex number is noticed. For W620%X%c LAERR0-%X%c the
        // message is W62047G LAERR0-371: 47 and G from A, then the tens character '7' as 37 and
        // the units character 1.
        const std::string shown = decode(storage, code, 'G', 0x05);
        const auto listed_text = by_code.find(code);
        if (listed_text == by_code.end()) {
          // The fallback gives the number in decimal, so code 0x010A reads kind:1 num:10.
          EXPECT_EQ(shown, framed("kind:" + std::to_string(kind) + " num:" + std::to_string(number)));
          continue;
        }
        const std::string& text = listed_text->second;
        // This stops the test when the frame is not there, since the cut on the next line takes 6
        // characters from the front and 4 from the back without looking at them.
        ASSERT_TRUE(shown.starts_with("   [[ ") && shown.ends_with(" ]]\n")) << shown;
        const std::string_view message = std::string_view(shown).substr(6, shown.size() - 10);
        EXPECT_TRUE(fills(text, message)) << std::hex << code << ": " << text << " shown as " << message;
        // None of the values filled in for 'G' and 5 is a percent sign, so one in the message can
        // only come from a conversion that was not carried out.
        EXPECT_EQ(message.find('%'), std::string_view::npos) << text;
      }
    }
  }
}

TEST(EarlyErrorDecoder, GeneratedEntriesSpreadOverTheCatalogue) {
  for (const Storage storage : kGenerations) {
    // Each generation starts from a new Random(7), so its entries do not depend on how many draws
    // the other one used.
    gen::Random random(7);
    std::set<std::string> messages;
    std::set<char> kinds;
    for (int n = 0; n < 3000; ++n) {
      gen::MemoryImage image(32, storage);
      gen::fill_early_error_body(image, 0, 32, storage == Storage::big_endian, random);
      const std::string shown = decode(image.bytes(), storage);
      messages.insert(shown);
      // Index 6 is the first character after the opening frame. It is I, W or H for catalogue
      // texts, V for the version text and k for the fallback line.
      kinds.insert(shown[6]);
      // Parameters fit their texts: every filled character is printable.
      for (const char c : shown.substr(0, shown.size() - 1)) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << shown;
    }
    // The sets must be equal, so the generator has to produce all five sorts of message and
    // nothing that starts otherwise.
    EXPECT_EQ(kinds, (std::set<char>{'I', 'W', 'H', 'V', 'k'}));
    // The count is of filled messages, so one text with different parameters counts more than
    // once. It shows variety among the 3000 entries, not that 250 separate codes were reached.
    EXPECT_GT(messages.size(), 250u);
  }
}

}  // namespace
