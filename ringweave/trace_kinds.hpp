// The ten trace kinds of the earlier generations: the file names that tell them, the labels of
// their entry head lines and the decoders of their bodies.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "ringweave/decoder.hpp"

namespace ringweave {

inline constexpr std::size_t kTraceKinds = 10;
inline constexpr std::size_t kPrefixSlots = 8;

struct TraceKind {
  std::string_view label;  // printed after "Trace Kind = ", nine characters
  // Lower-case prefixes of a file's base name, tried left to right; empty slots are empty.
  std::array<std::string_view, kPrefixSlots> prefixes;
  Decoder decode;
};

extern const std::array<TraceKind, kTraceKinds> trace_kinds;

// The kind whose prefix first begins the name's base name in lower case (kinds in order,
// prefixes left to right), or nothing.
std::optional<std::size_t> kind_from_file_name(std::string_view name);

}  // namespace ringweave
