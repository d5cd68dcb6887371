// The back-end error information area: sixteen records of error counters, current and
// evacuation copy for each CTL, path and fibre loop, as the controller holds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace loopdiag {

inline constexpr std::size_t kAreaSize = 16640;
inline constexpr std::size_t kRecordSize = 1040;

enum class AreaKind : int { current = 0, evacuation = 1 };

// Byte of the area where the record of (kind, ctl, path, loop) starts.
constexpr std::size_t record_offset(AreaKind kind, int ctl, int path, int loop) {
  return static_cast<std::size_t>(kind) * 8320 + static_cast<std::size_t>(ctl) * 4160 +
         static_cast<std::size_t>(path) * 2080 + static_cast<std::size_t>(loop) * 1040;
}

// Offsets inside a record.
inline constexpr std::size_t kFirstStamp = 0;   // "Last update", or "Evacuation time"
inline constexpr std::size_t kSecondStamp = 8;  // "Clear time" of a current record
inline constexpr std::size_t kHduBlocks = 16;
inline constexpr std::size_t kCtlBlock = 816;
inline constexpr std::size_t kOthersBlock = 832;
inline constexpr std::size_t kBlockSize = 16;
inline constexpr std::size_t kShownStampBytes = 6;

struct ErrorArea {
  std::array<std::uint8_t, kAreaSize> bytes{};
};

// The four counters of a counter block that the engineer sees.
struct CounterBlock {
  std::uint16_t write;
  std::uint16_t read;
  std::uint16_t link;
  std::uint16_t others;
};

// One record of an area in controller byte order.
class ErrorRecord {
 public:
  ErrorRecord(const ErrorArea& area, AreaKind kind, int ctl, int path, int loop)
      : at_(area.bytes.data() + record_offset(kind, ctl, path, loop)) {}

  // The time stamp at `offset` as the listing shows it: its six bytes in hexadecimal, date
  // then time, "01/04/16 07:34:35" (packed decimal digits read as they stand).
  std::string stamp(std::size_t offset) const;
  CounterBlock hdu_block(int position) const {
    return block(kHduBlocks + static_cast<std::size_t>(position) * kBlockSize);
  }
  CounterBlock ctl_block() const { return block(kCtlBlock); }
  CounterBlock others_block() const { return block(kOthersBlock); }

 private:
  CounterBlock block(std::size_t offset) const;
  const std::uint8_t* at_;
};

// Dumps named VRS0.DMP and VRS1.DMP store every 32-bit word of the area with its bytes
// reversed; this turns the records back into the controller's own byte order in place.
void normalise_byte_order(ErrorArea& area, bool word_reversed);

}  // namespace loopdiag
