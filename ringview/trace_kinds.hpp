// The 25 trace kinds of the current generation: the file names that tell them, the labels of
// their entry head lines and the decoders of their bodies, one row a kind.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "ringview/decoder.hpp"
#include "ringview/trace_format.hpp"

namespace ringview {

inline constexpr std::size_t kMaxPrefixes = 6;

struct TraceKind {
  std::string_view label;  // printed after "Trace Kind = ", trailing blanks included
  // Lower-case prefixes of a file's base name, tried left to right; unused places are empty.
  std::array<std::string_view, kMaxPrefixes> prefixes;
  Decoder decode;      // the body as text
  Decoder hex_decode;  // the body in hex code output mode (-c)
};

extern const std::array<TraceKind, kTraceKinds> trace_kinds;

// The decoder of an entry of the kind: the one place that hex code output mode is decided.
inline Decoder body_decoder(std::size_t kind, bool hex_mode) {
  return hex_mode ? trace_kinds[kind].hex_decode : trace_kinds[kind].decode;
}

// The kind of the file at path, from the part after the last "/" in lower case, by the first
// row with a matching prefix; -1 when none matches.
int kind_from_file_name(std::string_view path);

// The kind's name, its label without the trailing blanks ("HCMDTRC").
std::string_view kind_name(std::size_t kind);

// The kind whose name is `name`, without regard to letter case.
std::optional<std::size_t> kind_named(std::string_view name);

}  // namespace ringview
