// Where an obstacle trace entry holds the fields that every array generation shares (offsets
// from the start of the entry, in the storage's byte order).
#pragma once

#include <cstddef>
#include <cstdint>

namespace common::obstacle {

inline constexpr std::size_t kJcbAddress = 12;     // 32 bits
inline constexpr std::size_t kDriveByte = 41;      // CDEV in the high nibble, RDEV in the low one
inline constexpr std::size_t kSenseBytes = 49;     // three sense bytes of a drive failure
inline constexpr std::size_t kFirstDriveMap = 52;  // 32 bits, MPU drive change
inline constexpr std::size_t kSecondDriveMap = 60;
inline constexpr std::size_t kDetectorByte = 84;
inline constexpr std::size_t kFailedPartByte = 85;
inline constexpr std::size_t kExtraCodeByte = 86;  // printed last, in parentheses
inline constexpr std::size_t kDetailByte = 87;

// The failed part whose detail may report that drives came or went.
inline constexpr std::uint8_t kMpuPart = 0x07;
inline constexpr std::uint8_t kDriveChangeDetail = 0x06;

}  // namespace common::obstacle
