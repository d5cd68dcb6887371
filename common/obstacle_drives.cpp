#include "common/obstacle_drives.hpp"

#include "common/obstacle_layout.hpp"

namespace common::obstacle {
namespace {

constexpr unsigned kDriveBits = 24;
constexpr unsigned kOddDriveBit = 20;  // the drive the array numbers CDEV 4, RDEV 4

void print_drive_number(Output& out, unsigned cdev, unsigned rdev) {
  out.put("[CDEV:");
  out.dec(cdev);
  out.put(",RDEV:");
  out.dec(rdev);
}

}  // namespace

void print_drive(Output& out, const StorageView& entry) {
  const std::uint8_t drive = entry.byte(kDriveByte);
  print_drive_number(out, drive >> 4, drive & 0x0F);
  out.put(']');
}

void print_drive_sense(Output& out, const StorageView& entry) {
  out.hex(entry.byte(kSenseBytes), 2);
  out.put('/');
  out.hex(entry.byte(kSenseBytes + 1), 2);
  out.put('-');
  out.hex(entry.byte(kSenseBytes + 2), 2);
  print_drive(out, entry);
}

void print_drive_changes(Output& out, std::uint32_t first_map, std::uint32_t second_map) {
  // The changed drives come from one XOR: comparing the two bits as bools is miscompiled by
  // g++ 12.2 at -O2, which then skips every bit clear in the second map.
  const std::uint32_t changed = first_map ^ second_map;
  for (unsigned bit = 0; bit < kDriveBits; ++bit) {
    if (((changed >> bit) & 1u) == 0) continue;
    const bool in_first = ((first_map >> bit) & 1u) != 0;
    if (bit == kOddDriveBit) {
      print_drive_number(out, 4, 4);
    } else {
      print_drive_number(out, bit / 4, bit % 4);
    }
    out.put(in_first ? " IN]" : " OUT]");
  }
}

}  // namespace common::obstacle
