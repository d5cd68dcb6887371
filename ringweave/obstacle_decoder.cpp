// The obstacle trace decoder: one line per failure the controller detected, naming the
// detecting unit, the failed part and its detail code, and the drive where one is concerned.
#include <cstddef>

#include "common/obstacle_drives.hpp"
#include "common/obstacle_layout.hpp"
#include "ringweave/decoder.hpp"
#include "ringweave/obstacle_tables.hpp"

namespace ringweave {
namespace {

using namespace common::obstacle;

void print_detail(common::Output& out, std::uint8_t part, const common::StorageView& entry) {
  const std::uint8_t detail = entry.byte(kDetailByte);
  if (const ObsDetailTable* table = find_obs_detail_table(part)) {
    common::print_code_name(out, nullptr, detail, table->details);
  } else {
    out.put("0x");
    out.hex(detail, 2);
  }
}

void print_drive_failure(common::Output& out, std::uint8_t /*part*/, const common::StorageView& entry) {
  print_drive_sense(out, entry);
}

void print_detail_and_position(common::Output& out, std::uint8_t part, const common::StorageView& entry) {
  print_detail(out, part, entry);
  print_drive(out, entry);
}

void print_detail_and_drive_changes(common::Output& out, std::uint8_t part, const common::StorageView& entry) {
  print_detail(out, part, entry);
  if (entry.byte(kDetailByte) == kDriveChangeDetail) {
    print_drive_changes(out, entry.word(kFirstDriveMap), entry.word(kSecondDriveMap));
  }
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
    {kMpuPart, &print_detail_and_drive_changes},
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
  out.hex(entry.word(kJcbAddress), 8);
  out.put("]:");
  common::print_code_name(out, nullptr, entry.byte(kDetectorByte), obs_detector_names);
  out.put(':');
  const std::uint8_t part = entry.byte(kFailedPartByte);
  common::print_code_name(out, nullptr, part, obs_part_names);
  out.put(':');
  printer_of(part)(out, part, entry);
  out.put('(');
  out.hex(entry.byte(kExtraCodeByte), 2);
  out.put(")\n");
}

}  // namespace ringweave
