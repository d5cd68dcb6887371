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

// The label without its padding ("HCMDTRC").
std::string_view kind_name(std::size_t kind);

// The kind whose label, without its padding, is name in either case, or nothing.
std::optional<std::size_t> kind_from_name(std::string_view name);

// The controller, 0 or 1, when the prefix that gives the kind names one ("c0-hcmd", "c1-err");
// nothing for the other prefixes and for names that are no trace.
std::optional<unsigned> controller_from_file_name(std::string_view name);

}  // namespace ringweave
