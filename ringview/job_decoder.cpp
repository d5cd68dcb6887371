// Job trace entries: the job, its type and state on one line, why it ran on the next.
#include "common/code_table.hpp"
#include "ringview/decoder.hpp"
#include "ringview/job_tables.hpp"

namespace ringview {
namespace {

constexpr std::uint8_t kChildJob = 2;          // byte 21: the job names its parent at 12
constexpr std::uint8_t kWaitEvent = 0x62;      // job state that waits for events at 28
constexpr std::uint8_t kEventCompleted = 2;    // cause code 2 with completed events at 26
constexpr std::uint8_t kResourceReleased = 3;  // cause code 2 with a released resource at 26

void print_job_line(common::Output& out, const common::StorageView& entry) {
  out.put("        0x");
  out.hex(entry.word(16), 8);
  out.put(' ');
  common::print_code_name(out, "*", entry.byte(20), job::job_types);
  out.put('(');
  out.hex(entry.byte(21), 2);
  out.put(')');
  if (entry.byte(21) == kChildJob) {
    out.put('(');
    out.hex(entry.half(12), 4);
    out.put(')');
  }
  out.put(", ");
  const std::uint8_t state = entry.byte(22);
  common::print_code_name(out, nullptr, state, job::job_states);
  if (state == kWaitEvent) {
    out.put('(');
    common::print_bit_names(out, nullptr, entry.byte(28), job::awaited_events);
    out.put(')');
  }
  out.put('\n');
}

void print_detail(common::Output& out, std::uint8_t cause, std::uint16_t detail) {
  if (cause == kResourceReleased) {
    out.put(", ");
    common::print_code_name(out, "詳細ｺｰﾄﾞ=", detail, job::released_resources);
  } else if (cause == kEventCompleted) {
    out.put(", ");
    if (detail != 0) {
      common::print_bit_names(out, "詳細ｺｰﾄﾞ=", detail, job::completed_events);
    } else {
      out.put("詳細ｺｰﾄﾞ=なし");
    }
  }
}

void print_cause_line(common::Output& out, const common::StorageView& entry) {
  out.put("         ");
  const std::uint8_t first = entry.byte(24);
  if (first != 0) {
    common::print_bit_names(out, "要因ｺｰﾄﾞ1=", first, job::first_causes);
    out.put(", ");
  }
  const std::uint8_t second = entry.byte(25);
  common::print_code_name(out, "要因ｺｰﾄﾞ2=", second, job::second_causes);
  print_detail(out, second, entry.half(26));
  out.put('\n');
}

}  // namespace

void decode_job_trace(common::Output& out, std::uint32_t, const common::StorageView& entry) {
  print_job_line(out, entry);
  print_cause_line(out, entry);
}

}  // namespace ringview
