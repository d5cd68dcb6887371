// Job trace entries: the job, its kind and state, then why it was (re)started.
#include "ringweave/early_decoders.hpp"
#include "ringweave/job_tables.hpp"

namespace ringweave {

namespace {

// The one kind whose job line also carries the half word at byte 12.
constexpr std::uint8_t kSynchronousCommand = 2;
constexpr std::uint8_t kWaitEvent = 0x62;
constexpr std::uint8_t kEventCompleted = 2;
constexpr std::uint8_t kResourceFreed = 3;

// Byte 21 gives the kind's name, while the two hex digits after it come from byte 20, a separate
// field and not the kind's own code.
void put_job_line(common::Output& out, const common::StorageView& entry) {
  const std::uint8_t kind = entry.byte(21);
  const std::uint8_t state = entry.byte(22);
  out.put("        0x");
  out.hex(entry.word(16), 8);
  out.put(' ');
  common::print_code_name(out, "*", kind, job_kind_names);
  out.put('(');
  out.hex(entry.byte(20), 2);
  out.put(')');
  // Kind 1 gets no such second pair of parentheses, although its table name also speaks of a
  // synchronous command.
  if (kind == kSynchronousCommand) {
    out.put('(');
    out.hex(entry.half(12), 4);
    out.put(')');
  }
  out.put(", ");
  common::print_code_name(out, nullptr, state, job_state_names);
  // Byte 28 is read only in state 0x62, and as a bit set: 0x05 stands for the waits 0x01 and 0x04
  // together.
  if (state == kWaitEvent) {
    out.put('(');
    common::print_bit_names(out, nullptr, entry.byte(28), job_wait_bits);
    out.put(')');
  }
  out.put('\n');
}

void put_cause_line(common::Output& out, const common::StorageView& entry) {
  const std::uint8_t cause1 = entry.byte(24);
  const std::uint8_t cause2 = entry.byte(25);
  const std::uint16_t detail = entry.half(26);
  out.put("         ");
  // A zero first cause drops its label and its comma, so the line then starts with cause code 2.
  if (cause1 != 0) {
    common::print_bit_names(out, "Cause Code 1=", cause1, cause1_bits);
    out.put(", ");
  }
  common::print_code_name(out, "Cause Code 2=", cause2, cause2_names);
  // The second cause decides how the detail half word is read. A detail of 3 is one code, the row
  // of 3 in detail3_names, after cause 3, but the two bits 0x01 and 0x02 after cause 2. After
  // other causes it is not shown.
  if (cause2 == kResourceFreed) {
    out.put(", ");
    common::print_code_name(out, "Detail Code=", detail, detail3_names);
  } else if (cause2 == kEventCompleted) {
    out.put(", ");
    // A zero detail has no bit to name, so the word None is written in its place.
    if (detail != 0) {
      common::print_bit_names(out, "Detail Code=", detail, detail2_bits);
    } else {
      out.put("Detail Code=None");
    }
  }
  out.put('\n');
}

}  // namespace

void decode_job_trace(const DecodeContext& context, std::uint32_t /*address*/, const common::StorageView& entry) {
  put_job_line(context.report, entry);
  put_cause_line(context.report, entry);
}

}  // namespace ringweave
