/*
 * Checks is_utf8 and repaired_utf8 against one table, so that the verdict and the repaired text
 * are compared for the same bytes.
 */
#include "common/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, WellFormedTextStaysAndEveryOtherByteBecomesTheReplacement) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Row {
    std::string bytes;
    bool valid;
    std::string repaired;
  };
  // Each bad byte gets its own replacement: 0x83 0x5F gives one and then the valid 0x5F as an
  // underscore, and the surrogate's three bytes give three.
  const Row rows[] = {
      {"s1host.00", true, "s1host.00"},
      {"\xE3\x83\x80\xE3\x83\xB3/s1err.01", true, "\xE3\x83\x80\xE3\x83\xB3/s1err.01"},
      {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},  // four bytes
      {"\x83\x5F.00", false, r + "_.00"},              // code page 932
      {"\xC0\xAF", false, r + r},                      // an overlong "/"
      {"\xED\xA0\x80", false, r + r + r},              // a surrogate
      {"\xF4\x90\x80\x80", false, r + r + r + r},      // past U+10FFFF
      {"ab\xE3\x83", false, "ab" + r + r},             // cut short
  };
  for (const Row& row : rows) {
    EXPECT_EQ(common::is_utf8(row.bytes), row.valid) << row.bytes;
    EXPECT_EQ(common::repaired_utf8(row.bytes), row.repaired) << row.bytes;
  }
}
