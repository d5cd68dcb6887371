// Which files ringview takes: the kind from the name, the limit of 64 rings, long names, and
// the storage that the headers choose.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ringview/byte_order_detect.hpp"
#include "ringview/trace_kinds.hpp"
#include "tests/ringview/ring_fixture.hpp"
#include "tests/support/cp932.hpp"
#include "tests/support/temp_dir.hpp"

namespace ringview_test {
namespace {

using common::Storage;

struct NameCase {
  const char* path;
  int kind;
};

TEST(KindFromFileName, FirstMatchingRowOfTheBaseName) {
  const NameCase cases[] = {
      {"C-DCMD.01", 0},
      {"dumps/2024/C-DCMD.01", 0},
      {"s1fcmodu.00", 18},   // not FCINTTRC, though both begin "s1fc"
      {"s1fcint.01", 17},
      {"s1premf.00", 19},
      {"interrupts.bin", 2},  // through "int"
      {"S1HOST.00", 1},
      {"d-hostco.dat", 1},
      {"obs.01", 7},
      {"s1fail.00", 7},
      {"s1share.01", 24},
      {"beasy.00", 23},
      {"s1beasyf.00", 23},
      {"svp", 11},
      {"sv", -1},            // shorter than every prefix
      {"dir\\s1job.00", -1},  // a back-slash does not separate folders
      {"s1job/x.00", -1},    // only the base name counts
      {"", -1},
      {"jobs/", -1},
      {"hardware.00", -1},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ringview::kind_from_file_name(c.path), c.kind) << c.path;
}

// The kind of a file does not hang on the order of the rows: no prefix begins a prefix of
// another kind, so a name matches the prefixes of one kind at most.
TEST(KindFromFileName, NoPrefixBeginsAPrefixOfAnotherKind) {
  for (std::size_t a = 0; a < ringview::kTraceKinds; ++a) {
    for (std::string_view shorter : ringview::trace_kinds[a].prefixes) {
      if (shorter.empty()) continue;
      for (std::size_t b = 0; b < ringview::kTraceKinds; ++b) {
        if (b == a) continue;
        for (std::string_view longer : ringview::trace_kinds[b].prefixes) {
          EXPECT_FALSE(!longer.empty() && longer.starts_with(shorter)) << shorter << " begins " << longer;
        }
      }
    }
  }
}

struct OrderCase {
  std::uint8_t b0, b3;
  Storage before;
  Storage after;
};

TEST(DetectByteOrder, TestsTheFirstAndFourthByte) {
  const OrderCase cases[] = {
      {0x00, 0x02, Storage::word_swapped, Storage::word_swapped},  // 00 10 00 02
      {0x02, 0x00, Storage::word_swapped, Storage::big_endian},    // 02 00 10 00
      {0x01, 0x98, Storage::word_swapped, Storage::big_endian},
      {0x02, 0x98, Storage::word_swapped, Storage::big_endian},
      {0x03, 0x98, Storage::word_swapped, Storage::word_swapped},
      {0x98, 0x01, Storage::word_swapped, Storage::word_swapped},
      {0xFF, 0xFF, Storage::word_swapped, Storage::big_endian},
      {0x00, 0x01, Storage::big_endian, Storage::big_endian},      // never switches back
      {0x00, 0x98, Storage::big_endian, Storage::big_endian},
  };
  for (const OrderCase& c : cases) {
    std::uint8_t header[16] = {};
    header[0] = c.b0;
    header[1] = 0x10;
    header[3] = c.b3;
    Storage mode = c.before;
    ringview::detect_byte_order(mode, header);
    EXPECT_EQ(mode, c.after) << int{c.b0} << " " << int{c.b3};
  }
}

// Every kind prints its own label; the rows are named here as the engineer sees them.
TEST(KindLabels, EveryKindPrintsItsLabel) {
  struct LabelCase {
    const char* file;
    const char* label;
  };
  const LabelCase kinds[] = {
      {"s1drv.00", "DCMDTRC  "},    {"hcmd.00", "HCMDTRC  "},    {"s1inter.00", "INTTRC   "},
      {"c-modu.00", "MODUTRC  "},   {"job.00", "JOBTRC   "},     {"d-ssb.00", "SSBTRC   "},
      {"s1err.00", "ERRTRC   "},    {"d-fail.00", "OBSTRC   "},  {"down.00", "DOWNTRC  "},
      {"luc.00", "LUCTRC   "},      {"lcmd.00", "LCMDTRC   "},   {"svp.00", "SVPTRC   "},
      {"fend.00", "FENDTRC   "},    {"onope.00", "ONOPETRC   "}, {"bobs.00", "BOBSTRC   "},
      {"blink.00", "BLINKTRC   "},  {"bmodu.00", "BMODUTRC   "}, {"fcint.00", "FCINTTRC   "},
      {"fcmodu.00", "FCMODU  "},    {"prem.00", "PREMODU   "},  {"giji.00", "GIJI   "},
      {"easy.00", "EASYDSC   "},    {"preo.00", "PREOPE   "},    {"beasy.00", "BEASY   "},
      {"share.00", "SHJOBTRC  "},
  };
  static_assert(std::size(kinds) == 25);
  test_support::TempDir dir;
  std::vector<std::string> args = {"-c"};
  std::string expected = power_on_line(1);
  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    // 12-byte entries: every decoder, hex dump or not, has nothing to show past the head.
    const auto time = static_cast<std::uint32_t>(k + 1);
    dir.write(kinds[k].file, ring_file(Storage::word_swapped, {{1, time, 1, 1}}));
    args.push_back(kinds[k].file);
    expected += head_line(kinds[k].label, time, 1, 1);
  }
  const test_support::RunResult result = run_ringview(dir, args);
  EXPECT_EQ(result.status, 0);
  // ERRTRC and OBSTRC print their own lines even for an entry with no body; keep only heads.
  std::string heads;
  for (std::size_t at = 0; at < result.out.size();) {
    const std::size_t end = result.out.find('\n', at);
    const std::string line = result.out.substr(at, end + 1 - at);
    if (line.rfind("Trace Kind = ", 0) == 0 || line.rfind("<<<", 0) == 0) heads += line;
    at = end + 1;
  }
  EXPECT_EQ(test_support::utf8_from_cp932(heads), test_support::utf8_from_cp932(expected));
}

TEST(Inputs, SixtyFifthFileIsLeftOutAndNamed) {
  test_support::TempDir dir;
  std::vector<std::string> args;
  std::string expected_heads;
  for (int i = 0; i < 65; ++i) {
    const std::string name = "s1drv." + std::to_string(100 + i);
    dir.write(name, ring_file(Storage::word_swapped, {{1, static_cast<std::uint32_t>(i + 1), 1, 1}}));
    args.push_back(name);
    if (i < 64) expected_heads += head_line("DCMDTRC  ", static_cast<std::uint32_t>(i + 1), 1, 1);
  }
  args.push_back("-t");
  args.push_back("-c");
  const test_support::RunResult result = run_ringview(dir, args);
  EXPECT_EQ(result.status, 0);
  // -t and -c: only the P/S ON START line is left of the 64 entries.
  EXPECT_EQ(result.out, "s1drv.164 : too many trace files\n" + power_on_line(1));

  args.resize(64);
  args.push_back("-c");
  const test_support::RunResult listed = run_ringview(dir, args);
  EXPECT_EQ(listed.out, power_on_line(1) + expected_heads);
}

TEST(Inputs, NamesOfAnyLength) {
  test_support::TempDir dir;
  const std::string folder(200, 'f');
  ASSERT_EQ(::mkdir(dir.file(folder).c_str(), 0755), 0);
  const std::string path = folder + "/s1drv" + std::string(150, 'x');  // longer than 257 characters
  dir.write(path, std::string());
  const test_support::RunResult empty = run_ringview(dir, {path});
  EXPECT_EQ(empty.out, path + " : read error\n");
  dir.write(path, ring_file(Storage::word_swapped, {{1, 5, 6, 1}}));
  const test_support::RunResult listed = run_ringview(dir, {"-c", path});
  EXPECT_EQ(listed.out, power_on_line(1) + head_line("DCMDTRC  ", 5, 6, 1));
}

}  // namespace
}  // namespace ringview_test
