/*
 * Checks the text that decode_module_trace produces for rch entries and for other module names.
 * module_entry builds a 32-byte entry, the shared decode helper runs the decoder on it, and the
 * result is compared with literal output. The rch cases are compared as whole lines in both
 * generations, while the other module names are checked only for the shape of a hex dump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ringweave/early_decoders.hpp"
#include "tests/support/cp932.hpp"
#include "tests/ringweave/report_capture.hpp"

namespace {

using ringweave_test::decode;
using ringweave_test::make_entry;
using test_support::cp932;

// The half word at 16 is fixed, which is why 0x0102 stands in all the expected rch lines.
gen::Bytes module_entry(bool second_generation, char letter, const char* module, std::uint8_t function,
                        std::uint32_t w20, std::uint32_t w24, std::uint32_t w28) {
  return make_entry(second_generation, 32, letter, [&](gen::MemoryImage& e) {
    e.text(12, module);
    e.half(16, 0x0102);
    e.byte(18, function);
    e.word(20, w20);
    e.word(24, w24);
    e.word(28, w28);
  });
}

TEST(ModuleDecoder, CacheModuleCallsAreNamed) {
  struct Case {
    char letter;
    std::uint8_t function;
    std::uint32_t w20, w24, w28;
    std::string line;
  };
  const std::string lead = "          rch[E]:0x0102:     ";
  const std::vector<Case> cases = {
      {'E', 0x11, 0x11223344, 0x55667788, 0x99AABBCC, lead + cp932("セグメント解放:") + " 11223344 55667788 99aabbcc\n"},
      {'E', 0xB0, 0, 0, 0xFFFFFFFF, lead + cp932("キャッシュコピー関数") + " 00000000 00000000 ffffffff\n"},
      {'E', 0xC5, 1, 2, 3, lead + "??[c5): 00000001 00000002 00000003\n"},
      // The segment reservation text is the controller's own bytes, whatever they decode to.
      {'E', 0x10, 0, 0, 0,
       lead + "\x8E\xBE\x8E\xB8\x8E\xDE\x8E\xD2\x8E\xDD\x8E\xC4\x8A\x6D\x95\xDB\x3A" + " 00000000 00000000 00000000\n"},
      // Discarding dirty data: the counts are signed.
      {'E', 0x93, 0xFFFFFFFB, 0, 7, lead + cp932("ダーティ破棄:") + " Total dirty count:-5, Return Value:7\n"},
      // Start form: mode at 28, LUN at 29, CDEV at 30, RDEV at 31.
      {'S', 0x93, 1234, 0, 0x02030405,
       "          rch[S]:0x0102:     " + cp932("ダーティ破棄:") + " mode:2, CDEV:4, RDEV:5, LUN:3, Total dirty count:1234\n"},
  };
  for (bool second : {false, true}) {
    for (const Case& c : cases) {
      // Stored high byte first, 0x02030405 puts 02 03 04 05 at 28 to 31; stored low byte first,
      // 0x05040302 gives the same bytes, so one expected line serves both.
      std::uint32_t w28 = c.w28;
      // The start form reads single bytes, which lie at the same offsets in both generations.
      if (c.letter == 'S' && !second) w28 = 0x05040302;
      EXPECT_EQ(decode(&ringweave::decode_module_trace, second, module_entry(second, c.letter, "rch", c.function, c.w20, c.w24, w28)),
                c.line)
          << second << " " << int(c.function);
    }
  }
}

TEST(ModuleDecoder, OtherModulesGiveAHexDump) {
  for (const char* module : {"RCH", "hsc", "rcv", "rc"}) {
    const std::string text = decode(&ringweave::decode_module_trace, false, module_entry(false, 'E', module, 0x11, 0, 0, 0));
    // The module name must match in case and in full. The two line ends counted below are the 32
    // bytes at 16 per row.
    EXPECT_EQ(text.substr(0, 11), "00100000 : ") << module;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << module;
  }
}

}  // namespace
