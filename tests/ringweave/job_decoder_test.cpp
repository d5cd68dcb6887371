/*
 * Checks the two lines decode_job_trace gives for a job entry: identifier, kind and state first,
 * then the causes. job_entry places the JobFields at fixed offsets, and the expected texts are
 * converted to CP932, the encoding the decoder writes, before the comparison. The rows run for
 * both generations with the same result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ringweave/early_decoders.hpp"
#include "tests/ringweave/report_capture.hpp"
#include "tests/support/cp932.hpp"

namespace {

using ringweave_test::decode;
using ringweave_test::make_entry;
using test_support::cp932;

// The rows below fill these by position, so changing the order here changes what each row means.
struct JobFields {
  std::uint8_t at20, kind, state, cause1, cause2;
  std::uint16_t detail;
  std::uint8_t wait;
};

gen::Bytes job_entry(bool second_generation, const JobFields& f) {
  return make_entry(second_generation, 32, 'S', [&](gen::MemoryImage& e) {
    // Shows in the job line for kind 2, as (abcd); the rows of other kinds check that it is left
    // out.
    e.half(12, 0xABCD);
    e.word(16, 0x00001234);
    e.byte(20, f.at20);
    e.byte(21, f.kind);
    e.byte(22, f.state);
    e.byte(24, f.cause1);
    e.byte(25, f.cause2);
    e.half(26, f.detail);
    e.byte(28, f.wait);
  });
}

TEST(JobDecoder, JobLineAndCauseLine) {
  struct Case {
    const char* what;
    JobFields fields;
    const char* job_line;    // after the eight blanks and the identifier
    const char* cause_line;  // after the nine blanks
  };
  // Cause Code 1 is left out when it is zero. The detail code follows cause 2 values 2 and 3, so
  // 0x1234 beside value 5 does not show, and a zero detail has its own wording for each of the
  // two. The wait bits are named in state 0x62, where 0x03 gives two names joined by a colon; 0x1F
  // in state 0x64 adds nothing. Unknown codes print as eight hex digits.
  const std::vector<Case> cases = {
      {"worked example", {0x05, 1, 0x62, 0xC0, 2, 0x0005, 0x03},
       "*優先同期コマンド(05), WAIT_EVENT(PDEV転送待ち:REQ IN 待ち)",
       "Cause Code 1=中断要求:P/S OFF要求, Cause Code 2=イベント完了再起動, Detail Code=PDEV転送:ホストデータ転送"},
      {"synchronous command shows its extra word", {0x05, 2, 0x80, 0, 0, 0, 0},
       "*同期コマンド(05)(abcd), RUN", "Cause Code 2=初期起動"},
      {"unknown kind and state", {0x00, 0x0A, 0x99, 0, 9, 0, 0}, "*0000000a(00), 00000099", "Cause Code 2=00000009"},
      {"waiting for nothing known", {0x01, 9, 0x62, 0x10, 5, 0x1234, 0},
       "*計画停止(01), WAIT_EVENT(00000000)", "Cause Code 1=00000010, Cause Code 2=オーバレイロード完了再起動"},
      {"event restart without detail", {0x01, 3, 0x43, 0x20, 2, 0, 0},
       "*先読みステージング(01), READY_NORMAL", "Cause Code 1=WAIT タイムアウト, Cause Code 2=イベント完了再起動, Detail Code=None"},
      {"resource restart without detail", {0x01, 4, 0x63, 0, 3, 0, 0},
       "*まとめ書き(01), WAIT_RESOURCE", "Cause Code 2=資源待ち再起動, Detail Code=詳細コードなし"},
      {"resource restart by a post", {0x01, 6, 0x64, 0, 3, 0x4000, 0x1F},
       "*ドライブ復旧(01), WAIT_TIMER", "Cause Code 2=資源待ち再起動, Detail Code=資源待ち中のポスト受領"},
      {"unknown events", {0x01, 7, 0x62, 0, 2, 0x0020, 0x1C},
       "*オフライン監視(01), WAIT_EVENT(ホストデータ転送待ち:DRR完了待ち:子ジョブ終了待ち)",
       "Cause Code 2=イベント完了再起動, Detail Code=00000020"},
  };
  for (bool second : {false, true}) {
    for (const Case& c : cases) {
      const std::string expected =
          "        0x00001234 " + cp932(c.job_line) + "\n" + "         " + cp932(c.cause_line) + "\n";
      EXPECT_EQ(decode(&ringweave::decode_job_trace, second, job_entry(second, c.fields)), expected)
          << c.what << (second ? ", second generation" : ", first generation");
    }
  }
}

TEST(JobDecoder, TheHexFlagGivesAHexDump) {
  // The dump keeps memory order, so the first generation's 0xABCD at offset 12 reads cdab.
  const std::string text = decode(&ringweave::decode_job_trace, false, job_entry(false, {5, 1, 0x80, 0, 0, 0, 0}), true);
  EXPECT_EQ(text,
            "00100000 : 34120000 0d0c0b0a 0f0e5301 cdab0000  |4.........S.....|\n"
            "00100010 : 34120000 05018000 00000000 00000000  |4...............|\n");
}

}  // namespace
