/*
 * Checks the text decode_interrupt gives for start (S) and end (E) entries whose source is 0x0602,
 * and its fallback to a hex dump for others. interrupt_entry puts the source and three words into
 * an entry of 32 bytes, and the letter decides how those words are read. The decoded lines are
 * expected to be the same in both generations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ringweave/early_decoders.hpp"
#include "tests/ringweave/report_capture.hpp"

namespace {

using ringweave_test::decode;
using ringweave_test::make_entry;

// Named by offset because the meaning depends on the letter: at20 holds attention bits in a start
// entry and the completion code in an end entry.
struct Registers {
  std::uint32_t at20;
  std::uint32_t at24;
  std::uint32_t at28;
};

gen::Bytes interrupt_entry(bool second_generation, char letter, std::uint16_t source, Registers r) {
  return make_entry(second_generation, 32, letter, [&](gen::MemoryImage& e) {
    e.half(16, source);
    e.word(20, r.at20);
    e.word(24, r.at24);
    e.word(28, r.at28);
  });
}

TEST(InterruptDecoder, StartLineNamesAttentionAndStatusBits) {
  struct Case {
    Registers registers;
    const char* line;
  };
  // Each four bits of the attention half form one group, R3 at the top, whose name is written once
  // before its bits from high to low. 0xF260 is thus 0xF for R3, 2 for R2, 6 for R1 and nothing
  // for R0.
  const std::vector<Case> cases = {
      {{0x0081, 0xC0000000, 0}, "** FFC Interrupt(S):HOST ATTEN REG(/R1ATT/R0RE_REQ),STAT REG(/FFER1/FFER2)\n"},
      {{0, 0, 0}, "** FFC Interrupt(S):HOST ATTEN REG(),STAT REG()\n"},
      // Only the low half of the attention word and the top byte of the status word count.
      {{0xFFFF4000, 0x01FFFFFF, 0}, "** FFC Interrupt(S):HOST ATTEN REG(/R3ERR),STAT REG(/FFER8)\n"},
      {{0xF260, 0x00000000, 0}, "** FFC Interrupt(S):HOST ATTEN REG(/R3ATTERRCE_RSPRE_REQ/R2CE_RSP/R1ERRCE_RSP),STAT REG()\n"},
  };
  for (bool second : {false, true}) {
    for (const Case& c : cases) {
      EXPECT_EQ(decode(&ringweave::decode_interrupt, second, interrupt_entry(second, 'S', 0x0602, c.registers)),
                c.line);
    }
  }
}

TEST(InterruptDecoder, EndLineNamesEventCompletionStatusClassAndTags) {
  struct Case {
    Registers registers;  // completion, tags, event word
    const char* line;
  };
  // In the event word, bits 8 to 15 give the event, bits 4 to 7 the status and the bits from 16 up
  // the class less one: 0x000723A0 is event 0x23, status 0xA and class 7 + 1. Codes without a name
  // print in hex, as completion 34 does.
  const std::vector<Case> cases = {
      {{0, 0x00120034, 0x00021A00}, "** FFC Interrupt(E):DATA SEND(SUCCESS),SUCCESS,CLASS3,TAG:(0x0012/0x0034)\n"},
      {{33, 0xFFFF0001, 0x000723A0}, "** FFC Interrupt(E):RESPONSE END(IREAD_NO_DATA),BA_RJT,CLASS8,TAG:(0xffff/0x0001)\n"},
      {{34, 0, 0x000001B0}, "** FFC Interrupt(E):COMMAND RECEIVE(0x00000022),0x0b,CLASS1,TAG:(0x0000/0x0000)\n"},
      {{0x80000001, 0, 0x000055F0}, "** FFC Interrupt(E):00000055(0x80000001),0x0f,CLASS1,TAG:(0x0000/0x0000)\n"},
      {{26, 0, 0x00010D30}, "** FFC Interrupt(E):LS SEND(LINK_DOWN),LOCAL REJECT,CLASS2,TAG:(0x0000/0x0000)\n"},
  };
  for (bool second : {false, true}) {
    for (const Case& c : cases) {
      EXPECT_EQ(decode(&ringweave::decode_interrupt, second, interrupt_entry(second, 'E', 0x0602, c.registers)),
                c.line);
    }
  }
}

TEST(InterruptDecoder, OtherSourcesAndLettersGiveAHexDump) {
  const Registers registers{0x0081, 0xC0000000, 0};
  // 0x0206 is 0x0602 with its bytes swapped, so a source read in the wrong byte order shows. X has
  // the right source and is turned away for its letter alone.
  for (const auto& [letter, source] : std::vector<std::pair<char, std::uint16_t>>{{'S', 0x0601}, {'E', 0x0206}, {'X', 0x0602}}) {
    const std::string text = decode(&ringweave::decode_interrupt, false, interrupt_entry(false, letter, source, registers));
    EXPECT_EQ(text.substr(0, 11), "00100000 : ") << letter << source;
    EXPECT_EQ(text.find("FFC"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  }
}

}  // namespace
