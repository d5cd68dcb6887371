/*
 * Builds trace entries byte by byte and compares the exact text decode_host_command gives for
 * each. make_entry writes the head and the letter, then a filler such as command_fields or
 * status_fields sets bytes from offset 12 on. The letter S leads to the command line and E to the
 * status line, while X or the hex flag leads to a dump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ringweave/early_decoders.hpp"
#include "tests/ringweave/report_capture.hpp"

namespace {

using ringweave_test::decode;
using ringweave_test::make_entry;

// Nexus bytes that differ from each other and a READ(10) command, so that a swapped or shifted
// byte shows.
void command_fields(gen::MemoryImage& e) {
  // Bytes 12 to 15 print in order and byte 16 in brackets. Byte 17, here 0x01, leads the list in
  // the second generation and is left out in the first.
  const std::uint8_t nexus[] = {0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x01};
  for (std::size_t i = 0; i < sizeof nexus; ++i) e.byte(12 + i, nexus[i]);
  // Twelve bytes are printed, two more than a READ(10) needs, so 0xAA and 0xBB show that the whole
  // field comes out.
  const std::uint8_t cdb[] = {0x28, 0x00, 0x00, 0x12, 0x34, 0x56, 0x00, 0x00, 0x08, 0x00, 0xAA, 0xBB};
  for (std::size_t i = 0; i < sizeof cdb; ++i) e.byte(20 + i, cdb[i]);
  e.byte(32, 0xEE);  // past the command bytes
}

void status_fields(gen::MemoryImage& e, std::uint16_t nego) {
  e.half(12, 0xBEEF);
  e.byte(16, 0x02);
  e.byte(17, 0x00);
  e.byte(18, 0x03);
  e.half(20, nego);
}

TEST(HostCommandDecoder, CommandLinesOfBothGenerations) {
  EXPECT_EQ(decode(&ringweave::decode_host_command, false, make_entry(false, 40, 'S', command_fields)),
            "## Command receive(1234) I-T-L-Q : 0a-0b-0c-0d(20) CMD : 28000012345600000800aabb\n");
  EXPECT_EQ(decode(&ringweave::decode_host_command, true, make_entry(true, 40, 'S', command_fields)),
            "## Command receive(1234) P-I-T-L-Q : 01-0a-0b-0c-0d(20) CMD : 28000012345600000800aabb\n");
}

TEST(HostCommandDecoder, FirstGenerationStatusHasNoNegotiation) {
  // 0x5522 reads as Narrow-04MB/s in the second generation, so a first-generation decoder that
  // looked at offset 20 would fail here.
  const auto entry = make_entry(false, 32, 'E', [](gen::MemoryImage& e) { status_fields(e, 0x5522); });
  EXPECT_EQ(decode(&ringweave::decode_host_command, false, entry),
            "## Status send    (beef) STAT:02, MSG:00, S_FLAG:03\n");
}

TEST(HostCommandDecoder, SecondGenerationStatusNamesTheNegotiatedRate) {
  struct Case {
    std::uint16_t nego;
    const char* info;
  };
  // Bit 0x0800 separates narrow from wide: 0x5522 and 0x5D22 differ in that bit alone and give 04
  // and 08. An unknown period prints the raw value, while a known period with an unlisted offset
  // keeps its width and gives a rate of 00.
  const std::vector<Case> cases = {
      {0x5522, "Narrow-04MB/s"},  // period 0x5500, offset 0x20
      {0x5D22, "Wide---08MB/s"},  // the same, wide
      {0x5500, "Async(5500)"},    // no offset bits: asynchronous before anything else
      {0x1234, "etc(1234)"},      // a period the table lacks
      {0x3521, "Narrow-00MB/s"},  // a known period with an offset it does not list
      {0x3501, "Narrow-10MB/s"},
      {0x5F01, "Wide---20MB/s"},
      {0x4501, "Narrow-06MB/s"},
      {0x6F01, "Wide---13MB/s"},
      {0x7701, "Narrow-05MB/s"},
      {0x7F41, "Wide---06MB/s"},
      {0x55C1, "Narrow-02MB/s"},
      {0x9501, "Narrow-20MB/s"},
      {0xBF01, "Wide---40MB/s"},
      {0x9F01, "Wide---80MB/s"},
      {0x9721, "Narrow-33MB/s"},
      {0x9F21, "Wide---66MB/s"},
      {0xA501, "Narrow-13MB/s"},
      {0xCF01, "Wide---26MB/s"},
  };
  for (const Case& c : cases) {
    const auto entry = make_entry(true, 32, 'E', [&](gen::MemoryImage& e) { status_fields(e, c.nego); });
    EXPECT_EQ(decode(&ringweave::decode_host_command, true, entry),
              std::string("## Status send    (beef) STAT:02, MSG:00, S_FLAG:03, Nego.Info.:") + c.info + "\n")
        << std::hex << c.nego;
  }
}

TEST(HostCommandDecoder, OtherLettersAndTheHexFlagGiveAHexDump) {
  const auto other = make_entry(false, 16, 'X', nullptr);
  const std::string dump = "00100000 : 34120000 0d0c0b0a 0f0e5801 00000000  |4.........X.....|\n";
  EXPECT_EQ(decode(&ringweave::decode_host_command, false, other), dump);
  // The letter S would normally give a command line; the last argument of decode overrides it.
  const auto command = make_entry(false, 16, 'S', nullptr);
  const std::string command_dump = "00100000 : 34120000 0d0c0b0a 0f0e5301 00000000  |4.........S.....|\n";
  EXPECT_EQ(decode(&ringweave::decode_host_command, false, command, true), command_dump);
}

}  // namespace
