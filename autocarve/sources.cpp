/*
 * Holds the fixed table of dump sources, in order of preference, and ties each kind to its byte
 * order.
 */
#include "autocarve/sources.hpp"

namespace autocarve {

namespace {

// The first of these that opens is used.
constexpr SourceRow kSources[] = {
    {SourceKind::web_dump, {"CACHE00.DMP", "CACHE00.DMP"}},
    {SourceKind::web_dump, {"CACHE01.DMP", "CACHE01.DMP"}},
    {SourceKind::area_dump, {"ctlfdump.00", "ctlfdump.01"}},
    {SourceKind::area_dump, {nullptr, "ctlfdump.01"}},
};

}  // namespace

// The table has static lifetime, so run() may keep a pointer to the chosen row.
std::span<const SourceRow> source_table() { return kSources; }

common::Storage storage_of(SourceKind kind) {
  return kind == SourceKind::web_dump ? common::Storage::word_swapped : common::Storage::big_endian;
}

}  // namespace autocarve
