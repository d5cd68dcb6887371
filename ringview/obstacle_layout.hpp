// Where an obstacle trace entry holds its fields (logical offsets within the entry): those of
// every generation (common/obstacle_layout.hpp) and the current generation's own. The entry
// ends in the 16-byte rtc tail.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/obstacle_layout.hpp"

namespace ringview::obstacle {

using namespace common::obstacle;

inline constexpr std::size_t kPathByte = 42;
inline constexpr std::size_t kLoopByte = 43;
inline constexpr std::size_t kLunByte = 52;        // pair change
inline constexpr std::size_t kPartnerLunByte = 53;
inline constexpr std::size_t kPairStateByte = 54;
inline constexpr std::size_t kCopyKindByte = 55;
inline constexpr std::size_t kResetPathByte = 71;  // D-SPC path reset
inline constexpr std::size_t kRtcTailSize = 16;

// The failed parts and details whose lines name more than the detail.
inline constexpr std::uint8_t kMicro2Part = 0x13;
inline constexpr std::uint8_t kPairChangeDetail = 0xa1;  // a copy pair was suspended
inline constexpr std::uint8_t kCopyingPairState = 1;

}  // namespace ringview::obstacle
