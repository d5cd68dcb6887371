// The key by which the merge orders the entries its inputs offer: power-on count, time and
// total number, most significant first (equal keys go to the input named first, which the
// merge tree sees to). The field widths come from the entry head, so a wider field moves the
// fields above it and the assertion below sees whether the key still fits.
#pragma once

#include <cstdint>
#include <limits>

#include "common/merge_tree.hpp"
#include "ringview/trace_format.hpp"
#include "ringview/trace_input.hpp"

namespace ringview {

namespace merge_key_layout {

template <typename Field>
inline constexpr unsigned kBits = std::numeric_limits<Field>::digits;

inline constexpr unsigned kTimeShift = kBits<decltype(EntryHead::total_number)>;
inline constexpr unsigned kPowerOnShift = kTimeShift + kBits<decltype(EntryHead::time_ms)>;
inline constexpr unsigned kKeyBits = kPowerOnShift + kBits<decltype(TraceInput::power_on)>;

static_assert(kKeyBits <= common::MergeTree::kKeyBits, "the key leaves the merge tree room for the input's number");

}  // namespace merge_key_layout

constexpr std::uint64_t merge_key(decltype(TraceInput::power_on) power_on, decltype(EntryHead::time_ms) time,
                                  decltype(EntryHead::total_number) total) {
  using namespace merge_key_layout;
  return std::uint64_t{power_on} << kPowerOnShift | std::uint64_t{time} << kTimeShift | std::uint64_t{total};
}

}  // namespace ringview
