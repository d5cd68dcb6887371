/*
 * Checks that OutputCapture hands over the text written since the last take, byte for byte, and
 * then starts empty again.
 */
#include "common/output_capture.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(OutputCapture, EachTakeHoldsWhatWasWrittenSinceTheLast) {
  common::OutputCapture capture;
  EXPECT_EQ(capture.take(), "");
  capture.out().put("first line\n");
  capture.out().hex(0x1a2b, 4);
  EXPECT_EQ(capture.take(), "first line\n1a2b");
  EXPECT_EQ(capture.take(), "");
  // Raw bytes pass as they are, a NUL included.
  capture.out().put(std::string_view("\x00\x82\xA0\n", 4));
  EXPECT_EQ(capture.take(), std::string_view("\x00\x82\xA0\n", 4));
}

TEST(OutputCapture, ATakeLargerThanOneReadComesWhole) {
  common::OutputCapture capture;
  std::string large;
  for (int i = 0; large.size() < 300000; ++i) large += "row " + std::to_string(i) + "\n";
  capture.out().put(large);
  // Compared as a plain bool, so a failure does not print two texts of some 300000 characters.
  EXPECT_TRUE(capture.take() == large);
  capture.out().put("after\n");
  EXPECT_EQ(capture.take(), "after\n");
}
