// The obstacle trace decoder: one line per failure the controller detected, naming the
// detecting unit, the failed part and its detail code, and the drive where one is concerned.
#include <cstddef>

#include "ringweave/decoder.hpp"
#include "ringweave/obstacle_tables.hpp"

namespace ringweave {
namespace {

// Offsets of the entry body.
constexpr std::size_t kJcbAddressOffset = 12;
constexpr std::size_t kDrivePositionOffset = 41;  // CDEV in the high nibble, RDEV in the low
constexpr std::size_t kDriveBytesOffset = 49;     // three bytes reported by the failed drive
constexpr std::size_t kDrivesBeforeOffset = 52;   // drive bitmaps compared by an MPU drive change
constexpr std::size_t kDrivesAfterOffset = 60;
constexpr std::size_t kDetectorOffset = 84;
constexpr std::size_t kPartOffset = 85;
constexpr std::size_t kTailOffset = 86;
constexpr std::size_t kDetailOffset = 87;

// The MPU's detail code for a change of the installed drives.
constexpr std::uint8_t kMpuDriveChange = 0x06;

void put_decimal_pair(common::Output& out, unsigned cdev, unsigned rdev) {
  out.put("[CDEV:");
  out.dec(cdev);
  out.put(",RDEV:");
  out.dec(rdev);
}

void print_drive_position(common::Output& out, const common::StorageView& entry) {
  const std::uint8_t position = entry.byte(kDrivePositionOffset);
  put_decimal_pair(out, position >> 4, position & 0x0F);
  out.put(']');
}

void print_detail(common::Output& out, std::uint8_t part, const common::StorageView& entry) {
  const std::uint8_t detail = entry.byte(kDetailOffset);
  if (const ObsDetailTable* table = find_obs_detail_table(part)) {
    common::print_code_name(out, nullptr, detail, table->details);
  } else {
    out.put("0x");
    out.hex(detail, 2);
  }
}

// Drives 0 to 23 of the bitmaps: a drive set only in the first came in, one set only in the
// second went out. Bit 20 is the drive at CDEV 4, RDEV 4; every other bit i is CDEV i / 4,
// RDEV i % 4.
void print_drive_changes(common::Output& out, const common::StorageView& entry) {
  constexpr unsigned kDriveBits = 24;
  constexpr unsigned kOddDriveBit = 20;
  const std::uint32_t before = entry.word(kDrivesBeforeOffset);
  const std::uint32_t after = entry.word(kDrivesAfterOffset);
  // The drives set in exactly one bitmap. (Comparing the two bits as bools instead is
  // miscompiled by g++ 12.2 at -O2, which then skips every bit clear in the second bitmap.)
  const std::uint32_t changed = before ^ after;
  for (unsigned i = 0; i < kDriveBits; ++i) {
    const std::uint32_t bit = std::uint32_t{1} << i;
    if ((changed & bit) == 0) continue;
    if (i == kOddDriveBit) {
      put_decimal_pair(out, 4, 4);
    } else {
      put_decimal_pair(out, i / 4, i % 4);
    }
    out.put((before & bit) != 0 ? " IN]" : " OUT]");
  }
}

void print_drive_failure(common::Output& out, std::uint8_t /*part*/, const common::StorageView& entry) {
  for (std::size_t b = 0; b < 3; ++b) {
    if (b > 0) out.put(b == 1 ? '/' : '-');
    out.hex(entry.byte(kDriveBytesOffset + b), 2);
  }
  print_drive_position(out, entry);
}

void print_detail_and_position(common::Output& out, std::uint8_t part, const common::StorageView& entry) {
  print_detail(out, part, entry);
  print_drive_position(out, entry);
}

void print_detail_and_drive_changes(common::Output& out, std::uint8_t part, const common::StorageView& entry) {
  print_detail(out, part, entry);
  if (entry.byte(kDetailOffset) == kMpuDriveChange) print_drive_changes(out, entry);
}

using PartPrinter = void (*)(common::Output& out, std::uint8_t part, const common::StorageView& entry);

struct PartRule {
  std::uint8_t part;
  PartPrinter print;
};

// Parts that show more than their detail code; every other part shows only that.
constexpr PartRule kPartRules[] = {
    {0x00, &print_drive_failure},
    {0x01, &print_detail_and_position},
    {0x07, &print_detail_and_drive_changes},
};

PartPrinter printer_of(std::uint8_t part) {
  for (const PartRule& rule : kPartRules) {
    if (rule.part == part) return rule.print;
  }
  return &print_detail;
}

}  // namespace

void decode_obstacle_trace(const DecodeContext& context, std::uint32_t /*address*/, const common::StorageView& entry) {
  common::Output& out = context.report;
  out.put("  !! FAILURE[JCB:0x");
  out.hex(entry.word(kJcbAddressOffset), 8);
  out.put("]:");
  common::print_code_name(out, nullptr, entry.byte(kDetectorOffset), obs_detector_names);
  out.put(':');
  const std::uint8_t part = entry.byte(kPartOffset);
  common::print_code_name(out, nullptr, part, obs_part_names);
  out.put(':');
  printer_of(part)(out, part, entry);
  out.put('(');
  out.hex(entry.byte(kTailOffset), 2);
  out.put(")\n");
}

}  // namespace ringweave
