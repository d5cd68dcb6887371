// The 25 trace kinds of the current generation: the file names that tell them, the labels of
// their entry head lines and the decoders of their bodies.
#pragma once

#include <array>
#include <string_view>

#include "ringview/decoder.hpp"
#include "ringview/trace_format.hpp"

namespace ringview {

inline constexpr std::size_t kMaxPrefixes = 6;

// The base-name prefixes (lower case) of one trace kind; unused places are empty.
using KindPrefixes = std::array<std::string_view, kMaxPrefixes>;

extern const std::array<KindPrefixes, kTraceKinds> trace_file_prefixes;

struct TraceKind {
  std::string_view label;  // printed after "Trace Kind = ", trailing blanks included
  Decoder decode;
};

extern const std::array<TraceKind, kTraceKinds> trace_kinds;

// The kind of the file at path, from the part after the last "/" in lower case, by the first
// row with a matching prefix; -1 when none matches.
int kind_from_file_name(std::string_view path);

// The body decoders that the kinds share.
void decode_hex_dump(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_host_command(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_module_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_job_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_ssb_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

}  // namespace ringview
