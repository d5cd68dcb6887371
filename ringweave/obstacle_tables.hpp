// The names that the obstacle trace decoder gives to the detecting unit, the failed part and
// the failed part's detail code.
#pragma once

#include <cstdint>
#include <span>

#include "common/code_table.hpp"

namespace ringweave {

// The unit that detected the failure.
extern const common::CodeTable obs_detector_names;

// The part that failed.
extern const common::CodeTable obs_part_names;

// The detail codes of one failed part.
struct ObsDetailTable {
  std::uint8_t part;
  common::CodeTable details;
};

// One detail table per failed part that has one, by part code.
extern const std::span<const ObsDetailTable> early_obs_tables;

// The detail table of failed part `part`, or null when the part has none.
const ObsDetailTable* find_obs_detail_table(std::uint8_t part);

}  // namespace ringweave
