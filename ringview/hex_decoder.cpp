// Trace kinds without a decoder of their own show their entries as hex dumps.
#include "common/hex_dump.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {

void decode_hex_dump(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  common::hex_dump_entry(context.out, address, entry);
}

}  // namespace ringview
