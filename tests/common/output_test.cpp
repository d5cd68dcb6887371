#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/encoding.hpp"
#include "common/output.hpp"

TEST(Output, ReportsAFailedWrite) {
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  common::Output out(fd, 64);
  out.put(std::string(200, 'a'));
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  close(fd);
}

namespace {

// What an Output with a buffer of `capacity` bytes writes when `print` prints through it.
template <typename Print>
std::string written(std::size_t capacity, Print print) {
  std::FILE* file = std::tmpfile();
  {
    common::Output out(fileno(file), capacity);
    print(out);
    EXPECT_TRUE(out.flush());
  }
  std::string text;
  std::rewind(file);
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  std::fclose(file);
  return text;
}

std::string printf_text(const char* format, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

// Numbers as printf formats them, at every place in a small buffer, so that each fast path
// also meets a full buffer.
TEST(Output, NumbersReadAsPrintfWritesThem) {
  const std::uint64_t values[] = {0,        7,        9,         10,        99,        100,       999,
                                  1000,     9999,     10000,     12345,     99999,     100000,    999999,
                                  1000000,  9999999,  10000000,  16777216,  99999999,  100000000, 4294967295u,
                                  18446744073709551615u};
  const std::int64_t signed_values[] = {0, -1, -9, -10, -2147483648LL, 2147483647, INT64_MIN};
  const int widths[] = {0, 1, 5, 8, 10, 40};
  for (std::size_t lead = 0; lead < 64; ++lead) {
    std::string expected(lead, '>');
    const std::string got = written(64, [&](common::Output& out) {
      out.put(std::string(lead, '>'));
      for (const std::uint64_t v : values) {
        for (const int width : widths) out.dec(v, width);
        out.hex(v, 2);
        out.hex(v, 8);
        out.hex(v, 16);
        out.put('|');
      }
      for (const std::int64_t v : signed_values) {
        for (const int width : widths) out.sdec(v, width);
        out.put('|');
      }
    });
    for (const std::uint64_t v : values) {
      for (const int width : widths) expected += printf_text("%*llu", width, static_cast<unsigned long long>(v));
      const auto x = static_cast<unsigned long long>(v);
      expected += printf_text("%02llx", x & 0xFF) + printf_text("%08llx", x & 0xFFFFFFFF) + printf_text("%016llx", x);
      expected += '|';
    }
    for (const std::int64_t v : signed_values) {
      for (const int width : widths) expected += printf_text("%*lld", width, static_cast<long long>(v));
      expected += '|';
    }
    ASSERT_EQ(got, expected) << "after " << lead << " bytes";
  }
}

TEST(Output, BlanksAndRoomLargerThanTheBuffer) {
  const std::string got = written(64, [](common::Output& out) {
    out.put("ab");
    out.blanks(3);
    out.blanks(100);
    char* at = out.room(200);  // more than the buffer holds
    for (int i = 0; i < 200; ++i) *at++ = static_cast<char>('0' + i % 10);
    out.wrote(at);
    out.put('!');
  });
  std::string expected = "ab" + std::string(103, ' ');
  for (int i = 0; i < 200; ++i) expected += static_cast<char>('0' + i % 10);
  EXPECT_EQ(got, expected + "!");
}

// In UTF-8 every byte leaves through the converter, those formatted in place too, wherever a
// drain cuts a double-byte character.
TEST(Output, Utf8ConvertsWhatIsFormattedInPlace) {
  for (std::size_t lead = 0; lead < 64; ++lead) {
    const auto print = [lead](common::Output& out) {
      out.put(std::string(lead, 'x'));
      for (int i = 0; i < 20; ++i) {
        out.put("\x95\x5C");  // a character whose trail byte is "\"
        out.dec(static_cast<std::uint64_t>(i) * 977, 7);
        char* at = out.room(3);
        std::memcpy(at, "\xB1\x81\x46", 3);  // a half-width katakana and a full-width colon
        out.wrote(at + 3);
        out.hex(0xC0FFEEu * static_cast<unsigned>(i), 8);
        out.blanks(static_cast<std::size_t>(i));
      }
    };
    const std::string cp932 = written(64, print);
    const std::string utf8 = written(64, [&](common::Output& out) {
      out.set_encoding(common::Encoding::utf8);
      print(out);
    });
    ASSERT_EQ(utf8, common::cp932_to_utf8(cp932)) << "after " << lead << " bytes";
  }
}
