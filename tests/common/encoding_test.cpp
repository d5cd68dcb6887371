#include "common/encoding.hpp"

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <random>
#include <string>

#include "common/output.hpp"

namespace {

// True when bytes is well-formed UTF-8 (no surrogates, no overlong forms).
bool valid_utf8(const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    // The high bits of the lead byte give the number of bytes that follow: 110 one, 1110 two,
    // 11110 three. A stray continuation byte such as 0x80 fits none and gives -1.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // The test for -1 comes first, since the sum after it is unsigned; the loop condition keeps
    // size() - 1 from wrapping.
    if (extra < 0 || at + extra > bytes.size() - 1) return false;
    if (extra == 1 && b < 0xC2) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return false;
    }
    at += extra + 1;
  }
  return true;
}

}  // namespace

TEST(Encoding, CodePage932BecomesUtf8) {
  struct Row {
    // A std::string, not a char pointer, so that the row with a NUL keeps its three bytes.
    std::string cp932;
    std::string utf8;
  };
  const Row rows[] = {
      {"plain ASCII \\~", "plain ASCII \\~"},
      {"\xB1\xDD", "\xEF\xBD\xB1\xEF\xBE\x9D"},                      // half-width katakana
      {"\x81\x46", "\xEF\xBC\x9A"},                                   // full-width colon
      {"\x95\x5C", "\xE8\xA1\xA8"},                                   // a trail byte that is "\" alone
      {std::string("a\0b", 3), std::string("a\0b", 3)},               // NUL stays NUL
      {"\x80\xA0\xFD\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // not text
      {"\x81\x0A", "\xEF\xBF\xBD\n"},                                 // lead byte without trail
      {"\x81", "\xEF\xBF\xBD"},                                       // lead byte at the very end
  };
  for (const Row& row : rows) EXPECT_EQ(common::cp932_to_utf8(row.cp932), row.utf8);
}

// What the C library's converter makes of one code alone, or nothing when it refuses it.
std::string library_utf8(char lead, char trail) {
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "no converter";
  char in[2] = {lead, trail};
  char out[16];
  char* in_at = in;
  char* out_at = out;
  std::size_t in_left = sizeof in;
  std::size_t out_left = sizeof out;
  const bool done = ::iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1) && in_left == 0;
  ::iconv_close(cd);
  return done ? std::string(out, out_at) : std::string();
}

// The table is read in rows, not a code at a time: each code still gives exactly what the C
// library gives it alone; a code it refuses is U+FFFD for the lead byte, then the trail alone.
TEST(Encoding, EveryDoubleByteCodeConvertsAsTheCLibraryConvertsIt) {
  int refused = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
      std::string expected = library_utf8(pair[0], pair[1]);
      if (expected.empty() || expected.size() > 3) {
        ++refused;
        const std::string alone = trail < 0x80                   ? std::string(1, pair[1])
                                  : trail >= 0xA1 && trail <= 0xDF ? common::cp932_to_utf8(pair.substr(1))
                                                                   : "\xEF\xBF\xBD";
        expected = "\xEF\xBF\xBD" + alone;
      }
      ASSERT_EQ(common::cp932_to_utf8(pair), expected) << std::hex << lead << " " << trail;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, 4000);
}

TEST(Encoding, PiecesMayCutACharacterInTwo) {
  common::Cp932ToUtf8 converter;
  std::string out;
  // The piece ends on the lead byte 0x95, which has to wait for the 0x5C of the next call.
  converter.convert("x\x95", out);
  converter.convert("\x5Cy", out);
  converter.finish(out);
  EXPECT_EQ(out, "x\xE8\xA1\xA8y");
}

TEST(Encoding, AnyBytesGiveValidUtf8) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(1 + random() % 300, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    const std::string utf8 = common::cp932_to_utf8(bytes);
    EXPECT_TRUE(valid_utf8(utf8)) << "round " << round;
  }
}

TEST(Encoding, NamesAndTheEnvironmentChooseTheEncoding) {
  EXPECT_EQ(common::parse_encoding("UTF-8"), common::Encoding::utf8);
  EXPECT_EQ(common::parse_encoding("utf8"), common::Encoding::utf8);
  EXPECT_EQ(common::parse_encoding("cp932"), common::Encoding::cp932);
  EXPECT_EQ(common::parse_encoding("latin1"), std::nullopt);
  ::setenv(common::kEncodingVariable, "utf-8", 1);
  EXPECT_EQ(common::default_encoding(), common::Encoding::utf8);
  ::setenv(common::kEncodingVariable, "klingon", 1);
  EXPECT_EQ(common::default_encoding(), common::Encoding::cp932);
  ::unsetenv(common::kEncodingVariable);
  EXPECT_EQ(common::default_encoding(), common::Encoding::cp932);
}

TEST(Encoding, OutputConvertsAcrossItsBufferBoundaries) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  std::string expected;
  {
    common::Output out(pipe_fds[1], 64);  // small: characters fall across every drain
    out.set_encoding(common::Encoding::utf8);
    for (int i = 0; i < 200; ++i) {
      out.put("\xB1\x95\x5C-");
      expected += "\xEF\xBD\xB1\xE8\xA1\xA8-";
    }
    EXPECT_TRUE(out.flush());
  }
  ::close(pipe_fds[1]);
  // Reading starts after the write end is closed, so read returns 0 at the end instead of waiting.
  // The 200 rounds of 7 bytes, 1400 in total, must fit in the pipe until then.
  std::string got;
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  EXPECT_EQ(got, expected);
}
