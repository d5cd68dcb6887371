// Error and obstacle entries read back from the decoded lines both analysers print.
#include "triage/trace_lines.hpp"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(TraceLines, MessagesByTheCodeTheirTextOpensWith) {
  struct Case {
    Lines lines;
    const char* code;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{"   [[ RA1000 Loop error                             :ENC   /DMP ]]"}, "RA1000",
       "RA1000 Loop error                             :ENC   /DMP"},
      // Parameters are part of the code the engineer reads: W0E0 with LU 74.
      {{"   [[ W0E074 LU alarm(LU-74)                        :MANUAL/TRC ]]"}, "W0E074",
       "W0E074 LU alarm(LU-74)                        :MANUAL/TRC"},
      {{"   [[ W0D02* CACHE alarm(CTL-*,CACHE-3)             :CACHE /TRC ]]"}, "W0D02*",
       "W0D02* CACHE alarm(CTL-*,CACHE-3)             :CACHE /TRC"},
      {{"   [[ W30401 FANALM-01 ]]"}, "W30401", "W30401 FANALM-01"},  // the early generations
      {{"   [[ kind:1 num:20 ]]"}, "kind:1 num:20", "kind:1 num:20"},
      {{"   [[ Version 表示(sckt_sysmng.sysprg.c_ver & M_REV) ]]"}, "Version 表示(sckt_sysmng.sysprg.c_ver & M_REV)",
       "Version 表示(sckt_sysmng.sysprg.c_ver & M_REV)"},
      // A special code with an empty slot prints nothing between the brackets.
      {{"   [[  ]]"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const auto message = triage::read_message(c.lines);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->code, c.code);
    EXPECT_EQ(message->text, c.text);
  }
  EXPECT_FALSE(triage::read_message(Lines{"0x01000000 : 00000000 00000000 00000000 00000000 ................"}));
  EXPECT_FALSE(triage::read_message(Lines{}));
}

TEST(TraceLines, MessageClassesByTheirFirstLetter) {
  EXPECT_EQ(triage::message_class("H40100"), triage::MessageClass::error);
  EXPECT_EQ(triage::message_class("RA1000"), triage::MessageClass::error);
  EXPECT_EQ(triage::message_class("W03000"), triage::MessageClass::warning);
  EXPECT_EQ(triage::message_class("I00300"), triage::MessageClass::information);
  EXPECT_EQ(triage::message_class("kind:1 num:20"), triage::MessageClass::information);
}

TEST(TraceLines, ObstaclesByDetectorFailedPartAndDetail) {
  struct Case {
    Lines lines;
    const char* detector;
    const char* failed_part;
    const char* detail;
    std::vector<std::string> drives;
  };
  const std::vector<Case> cases = {
      {{"RTC情報：26/12/22 13:05:12",
        "  !! 障害[JCB:0x00400000]:ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(DRV)ﾌﾚｰﾑﾀｲﾑｱｳﾄ（ED_TOV 2s)[CDEV:2,RDEV:1](00)"},
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ", "D-SPC障害", "(DRV)ﾌﾚｰﾑﾀｲﾑｱｳﾄ（ED_TOV 2s)", {"CDEV:2,RDEV:1"}},
      // A drive failure: the part's own name holds a colon, the sense bytes stay in the detail.
      {{"RTC情報：26/12/22 13:05:12",
        "  !! 障害[JCB:0x00400000]:ﾄﾞﾗｲﾌﾞ検出ｴﾗｰ:ﾄﾞﾗｲﾌﾞ障害:PDEVｾﾝｽﾃﾞｰﾀ:8f/01-a0[CDEV:2,RDEV:3](01)"},
       "ﾄﾞﾗｲﾌﾞ検出ｴﾗｰ", "ﾄﾞﾗｲﾌﾞ障害", "PDEVｾﾝｽﾃﾞｰﾀ:8f/01-a0", {"CDEV:2,RDEV:3"}},
      // Drives that came and went, in the early generations' words.
      {{"  !! FAILURE[JCB:0x00000000]:MPU検出エラー:MPU障害:DRV CHNG[CDEV:0,RDEV:1 IN][CDEV:4,RDEV:4 OUT](00)"},
       "MPU検出エラー", "MPU障害", "DRV CHNG", {"CDEV:0,RDEV:1 IN", "CDEV:4,RDEV:4 OUT"}},
      {{"  !! 障害[JCB:0x00400000]:ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(Link)DFPC Link Failure検出 PATH:1,LOOP:0(00)"},
       "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ", "D-SPC障害", "(Link)DFPC Link Failure検出 PATH:1,LOOP:0", {}},
      // Codes without a name print as eight hex digits, a detail without a table as 0x%02x.
      {{"  !! 障害[JCB:0x00000000]:00000005:00000004:0x06(03)"}, "00000005", "00000004", "0x06", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const auto obstacle = triage::read_obstacle(c.lines);
    ASSERT_TRUE(obstacle);
    EXPECT_EQ(obstacle->detector, c.detector);
    EXPECT_EQ(obstacle->failed_part, c.failed_part);
    EXPECT_EQ(obstacle->detail, c.detail);
    EXPECT_EQ(obstacle->drives, c.drives);
  }
  EXPECT_FALSE(triage::read_obstacle(Lines{"RTC情報：26/12/22 13:05:12"}));
}

}  // namespace
