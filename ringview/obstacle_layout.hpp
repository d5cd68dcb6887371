// Where an obstacle trace entry holds its fields (logical offsets within the entry). The entry
// ends in the 16-byte rtc tail.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ringview::obstacle {

inline constexpr std::size_t kJcbAddress = 12;     // 32 bits
inline constexpr std::size_t kDriveByte = 41;      // CDEV in the high nibble, RDEV in the low one
inline constexpr std::size_t kPathByte = 42;
inline constexpr std::size_t kLoopByte = 43;
inline constexpr std::size_t kSenseBytes = 49;     // three sense bytes of a drive failure
inline constexpr std::size_t kFirstDriveMap = 52;  // 32 bits, MPU drive change
inline constexpr std::size_t kSecondDriveMap = 60;
inline constexpr std::size_t kLunByte = 52;        // pair change
inline constexpr std::size_t kPartnerLunByte = 53;
inline constexpr std::size_t kPairStateByte = 54;
inline constexpr std::size_t kCopyKindByte = 55;
inline constexpr std::size_t kResetPathByte = 71;  // D-SPC path reset
inline constexpr std::size_t kDetectorByte = 84;
inline constexpr std::size_t kFailedPartByte = 85;
inline constexpr std::size_t kExtraCodeByte = 86;  // printed last, in parentheses
inline constexpr std::size_t kDetailByte = 87;
inline constexpr std::size_t kRtcTailSize = 16;

// The failed parts and details whose lines name more than the detail.
inline constexpr std::uint8_t kMpuPart = 0x07;
inline constexpr std::uint8_t kDriveChangeDetail = 0x06;  // drives came or went
inline constexpr std::uint8_t kMicro2Part = 0x13;
inline constexpr std::uint8_t kPairChangeDetail = 0xa1;  // a copy pair was suspended
inline constexpr std::uint8_t kCopyingPairState = 1;

}  // namespace ringview::obstacle
