// Where the HDUs of a path stand on its fibre loop: the neighbour lookups that charge an error
// to the parts its transfer passed.
#pragma once

#include <array>
#include <cstdint>

#include "loopdiag/model.hpp"

namespace loopdiag {

class LoopMap {
 public:
  LoopMap(const Model& model, int path);

  int positions() const { return positions_; }
  // The slot after the HDU positions; it stands for the CTL and for "no HDU".
  int ctl_slot() const { return positions_; }

  // Record position of the HDU just before (upstream) or just after (downstream) the HDU at
  // record position x on the loop; the CTL slot when there is none, or when x is the CTL slot.
  int upstream_of(int x) const { return step(x, -1); }
  int downstream_of(int x) const { return step(x, +1); }

  // Record position of the HDU at place k of the loop (0 = the first after the CTL).
  int at_loop_place(int k) const { return list_position_at_[static_cast<std::size_t>(k)]; }
  // Place on the loop of the HDU at record position x: the inverse of at_loop_place.
  int loop_place_of(int x) const { return loop_place_of_[static_cast<std::size_t>(x)]; }

 private:
  int step(int x, int by) const;

  int positions_;
  std::array<int, kMaxPositions> loop_place_of_{};
  std::array<int, kMaxPositions> list_position_at_{};
};

// An HDU by unit and drive; "none" is unit 255, drive 255, and is printed as such.
struct Hdu {
  int unit;
  int drive;
};
inline constexpr Hdu kNoHdu{255, 255};

// The HDU that stands just before hdu_code on the path's loop, or kNoHdu for the first.
Hdu loop_predecessor(const Model& model, int path, std::uint8_t hdu_code);

}  // namespace loopdiag
