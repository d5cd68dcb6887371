#include "loopdiag/loop_map.hpp"

namespace loopdiag {

LoopMap::LoopMap(const Model& model, int path) : positions_(model.positions) {
  const auto& list = model.hdu_list[static_cast<std::size_t>(path)];
  const auto& loop = model.loop_order[static_cast<std::size_t>(path)];
  // Both rows of a path hold the same HDUs, so every loop place finds its record position:
  // one pass over each row through the HDU codes, the last place a code stands winning.
  constexpr int kNowhere = -1;
  std::array<int, 256> position_of_code;
  std::array<int, 256> place_of_code;
  position_of_code.fill(kNowhere);
  place_of_code.fill(kNowhere);
  for (int x = 0; x < positions_; ++x) position_of_code[list[static_cast<std::size_t>(x)]] = x;
  for (int k = 0; k < positions_; ++k) place_of_code[loop[static_cast<std::size_t>(k)]] = k;
  for (int k = 0; k < positions_; ++k) {
    const int x = position_of_code[loop[static_cast<std::size_t>(k)]];
    if (x != kNowhere) list_position_at_[static_cast<std::size_t>(k)] = x;
  }
  for (int x = 0; x < positions_; ++x) {
    const int k = place_of_code[list[static_cast<std::size_t>(x)]];
    if (k != kNowhere) loop_place_of_[static_cast<std::size_t>(x)] = k;
  }
}

// Goes to the loop place, moves, and comes back to a record position. Stepping by -1 from place 0
// gives place -1 and so the CTL slot.
int LoopMap::step(int x, int by) const {
  if (x < 0 || x >= positions_) return ctl_slot();
  const int k = loop_place_of(x) + by;
  if (k < 0 || k >= positions_) return ctl_slot();
  return at_loop_place(k);
}

Hdu loop_predecessor(const Model& model, int path, std::uint8_t hdu_code) {
  const auto& loop = model.loop_order[static_cast<std::size_t>(path)];
  // Starts at 1 because the first HDU has none before it; an unknown code also ends in kNoHdu.
  for (std::size_t k = 1; k < loop.size(); ++k) {
    if (loop[k] == hdu_code) return {hdu_unit(loop[k - 1]), hdu_drive(loop[k - 1])};
  }
  return kNoHdu;
}

}  // namespace loopdiag
