#include <gtest/gtest.h>

#include <string>

#include "tests/support/cp932.hpp"

namespace pinned {
extern const char kHalfWidthKatakana[];
extern const char kFullWidthColon[];
extern const char kSecondByte5C[];
extern const char kMixed[];
}  // namespace pinned

TEST(Cp932, ProgramTextsLeaveAsCodePage932Bytes) {
  // Half-width katakana stay single bytes 0xA1..0xDF.
  EXPECT_EQ(std::string(pinned::kHalfWidthKatakana), "\xBA\xCF\xDD\xC4\xDE");
  EXPECT_EQ(std::string(pinned::kFullWidthColon), "\x81\x46");
  // A second byte of 0x5C must survive as it is, not as an escape.
  EXPECT_EQ(std::string(pinned::kSecondByte5C), "\x95\x5C");
  EXPECT_EQ(std::string(pinned::kMixed), "RTC\x8F\xEE\x95\xF1\x81\x46%d%d/");
}

TEST(Cp932, TestSideConversionAgreesWithTheCompiler) {
  EXPECT_EQ(test_support::cp932("ｺﾏﾝﾄﾞ表："), std::string(pinned::kHalfWidthKatakana) +
                                                  pinned::kSecondByte5C + pinned::kFullWidthColon);
}
