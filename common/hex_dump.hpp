// The generic hex dump of a trace entry, shared by both trace analysers.
#pragma once

#include <cstdint>

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace common {

// Rows of 16 bytes, view.size() / 16 of them (a shorter remainder is not shown). Row r reads
// "%08x :" with address + 16 r, four blank-led groups of four bytes as "%02x", "  |", the bytes
// as characters (0x20..0x7E as themselves, else "."), and "|\n". Bytes are taken through the
// view's storage, so a row shows memory in big-endian order in both storages; a view in
// big-endian storage shows the bytes at their own offsets.
void hex_dump_entry(Output& out, std::uint32_t address, const StorageView& view);

}  // namespace common
