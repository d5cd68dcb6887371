// The labels that open the rows of the listing and of the weighting tables, padded with blanks
// so that the numbers stand under their column heads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/output.hpp"
#include "loopdiag/model.hpp"

namespace loopdiag {

// Every row label of the listing ("HDU(0,4)", "CTL", "Others") takes this many characters.
inline constexpr std::size_t kListingLabelWidth = 10;

// "HDU(u,d)", the drive right-aligned in the model's drive digits.
std::string hdu_label(const Model& model, std::uint8_t hdu_code);

// The width of the weighting tables' labels: as wide as the model's HDU labels.
std::size_t weighting_label_width(const Model& model);

// label, then blanks up to width.
void put_padded(common::Output& out, std::string_view label, std::size_t width);

}  // namespace loopdiag
