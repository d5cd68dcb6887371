// PLACEHOLDER until the error catalogue lands: error entries print as hex dumps.
#include "common/hex_dump.hpp"
#include "ringview/decoder.hpp"

namespace ringview {

void decode_error_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  common::hex_dump_entry(context.out, address, entry);
}

}  // namespace ringview
