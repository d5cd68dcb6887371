// The key by which the merge orders the entries its inputs offer: power-on count, time and
// total number, most significant first, and below them the index of the offering input, so
// that the smallest key names its input and equal entries go to the input named first. The
// field widths come from the entry head, so a wider field moves the fields above it and the
// assertions below see whether the key still fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "ringview/trace_format.hpp"
#include "ringview/trace_input.hpp"

namespace ringview {

namespace merge_key_layout {

template <typename Field>
inline constexpr unsigned kBits = std::numeric_limits<Field>::digits;

inline constexpr unsigned kInputBits = 6;
inline constexpr unsigned kTotalShift = kInputBits;
inline constexpr unsigned kTimeShift = kTotalShift + kBits<decltype(EntryHead::total_number)>;
inline constexpr unsigned kPowerOnShift = kTimeShift + kBits<decltype(EntryHead::time_ms)>;
inline constexpr unsigned kKeyBits = kPowerOnShift + kBits<decltype(TraceInput::power_on)>;

static_assert(kMaxInputs <= (std::size_t{1} << kInputBits), "every input index fits below the fields");
static_assert(kKeyBits < 64, "every real key lies below kNoEntry");

}  // namespace merge_key_layout

// The key of an input out of the merge: above every real one.
inline constexpr std::uint64_t kNoEntry = ~std::uint64_t{0};

constexpr std::uint64_t merge_key(decltype(TraceInput::power_on) power_on, decltype(EntryHead::time_ms) time,
                                  decltype(EntryHead::total_number) total, std::size_t input) {
  using namespace merge_key_layout;
  return std::uint64_t{power_on} << kPowerOnShift | std::uint64_t{time} << kTimeShift |
         std::uint64_t{total} << kTotalShift | input;
}

constexpr std::size_t input_of(std::uint64_t key) {
  return static_cast<std::size_t>(key & ((std::uint64_t{1} << merge_key_layout::kInputBits) - 1));
}

}  // namespace ringview
