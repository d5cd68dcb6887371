// The focus of a combination's link errors, from which the isolation names its suspects.
#pragma once

#include "loopdiag/loop_map.hpp"
#include "loopdiag/run_context.hpp"

namespace loopdiag {

struct LinkFocus {
  int slot;  // an HDU position, or the CTL slot
  int unit;  // the unit with the highest total link score (needed when slot is an HDU)
};

// The slot with the highest link score: among equal HDU scores the HDU later on the loop,
// since a link error at one HDU charges it and the HDU before it equally and the later one is
// the HDU that saw it; the CTL only with a score above every HDU's. The unit is the lowest of
// those with the highest total above zero.
LinkFocus find_link_focus(const Model& model, const LoopMap& map, int path, const ScoreTable& table);

}  // namespace loopdiag
