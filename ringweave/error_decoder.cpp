// The error trace decoder: each entry is one controller message, named by its catalogue text
// with the parameters filled in.
#include "ringweave/decoder.hpp"
#include "ringweave/error_catalogue.hpp"
#include "ringweave/error_fill.hpp"

namespace ringweave {
namespace {

// The entry body: the message code (kind in the high byte, number in the low) and two parameters.
constexpr std::size_t kCodeOffset = 12;
constexpr std::size_t kParameterAOffset = 14;
constexpr std::size_t kParameterBOffset = 15;

// The controller records its program version under a code of its own.
constexpr std::uint16_t kVersionCode = 0x0500;
constexpr std::string_view kVersionText = "Version (sckt_sysmng.sysprg.c_ver & M_REV)";

void print_unknown_code(common::Output& out, std::uint32_t kind, std::uint32_t number) {
  out.put("kind:");
  out.dec(kind);
  out.put(" num:");
  out.dec(number);
}

}  // namespace

void decode_error_trace(const DecodeContext& context, std::uint32_t /*address*/, const common::StorageView& entry) {
  common::Output& out = context.report;
  const std::uint16_t code = entry.half(kCodeOffset);
  const std::uint32_t kind = code >> 8;
  const std::uint32_t number = code & 0xFF;
  out.put("   [[ ");
  if (code == kVersionCode) {
    out.put(kVersionText);
  } else if (const std::string_view text = early_error_text(kind, number); !text.empty()) {
    print_filled_text(out, text, entry.byte(kParameterAOffset), entry.byte(kParameterBOffset));
  } else {
    print_unknown_code(out, kind, number);
  }
  out.put(" ]]\n");
}

}  // namespace ringweave
