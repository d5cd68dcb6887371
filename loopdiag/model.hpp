// What tells the two array models apart: the two-path, fifty-drive back end that loopdiag
// serves and the one-path, twelve-drive back end of loopdiag2. Each program's row runs the
// diagnosis with one of these parameter sets; everything else is shared.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace loopdiag {

// The HDU positions of a record never exceed this; the CTL slot follows them.
inline constexpr int kMaxPositions = 50;
inline constexpr int kMaxPaths = 2;

// How the back-end error area is taken from the dump file.
enum class AreaRead : std::uint8_t {
  whole_area,          // all sixteen records in one read
  path0_records_only,  // the eight path-0 records one at a time, path-1 records skipped
};

struct Model {
  const char* program;  // the program that serves the model
  int paths;      // back-end paths analysed and reported
  int positions;  // HDU positions per loop; the CTL slot is this number
  int units;      // units that can become the focus unit of the link isolation
  // hdu_code rows per path, in record order and in the order the HDUs stand on the loop.
  std::array<std::span<const std::uint8_t>, kMaxPaths> hdu_list;
  std::array<std::span<const std::uint8_t>, kMaxPaths> loop_order;
  AreaRead area_read;
  bool path_option;          // whether -P selects a path
  const char* version_line;  // last line of the usage text
  // Digits the drive number of a row label takes: "HDU(0,4)" or, with drives up to 11,
  // "HDU(0, 4)", so that the rows stay aligned.
  int drive_digits;
};

extern const Model kTwoPathModel;  // loopdiag
extern const Model kOnePathModel;  // loopdiag2

inline int hdu_unit(std::uint8_t hdu_code) { return hdu_code >> 4; }
inline int hdu_drive(std::uint8_t hdu_code) { return hdu_code & 0x0F; }

}  // namespace loopdiag
