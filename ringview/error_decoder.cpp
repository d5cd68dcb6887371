// Error trace entries: the message code at 12 and the parameters p1 at 14 and p2 at 15, printed
// as the catalogue text they name between "   [[ " and " ]]".
#include "ringview/decoder.hpp"
#include "ringview/error_arguments.hpp"
#include "ringview/error_catalogue.hpp"
#include "ringview/error_format.hpp"

namespace ringview {
namespace {

constexpr std::uint16_t kVersionCode = 0xFFFF;

// The controller's version entry, which carries no message.
constexpr std::string_view kVersionText = "Version 表示(sckt_sysmng.sysprg.c_ver & M_REV)";

// Message 20 of kind 1 (PIN-over) is never shown to the engineer as a message.
constexpr std::size_t kWithdrawnNumber = 20;

void print_unknown(common::Output& out, std::size_t kind, std::size_t number) {
  out.put("kind:");
  out.dec(kind);
  out.put(" num:");
  out.dec(number);
}

// Kind 0 and kind 1 number 0 point before the first slot, so they are as unknown as a kind
// above 6 or a number above 221.
bool outside_catalogue(std::size_t kind, std::size_t number) {
  if (kind == 0 || kind > kMessageKinds || number >= kSlotsPerKind) return true;
  return kind == 1 && (number == 0 || number == kWithdrawnNumber);
}

void print_message(common::Output& out, std::uint16_t code, std::uint8_t p1, std::uint8_t p2) {
  if (code == kVersionCode) {
    out.put(kVersionText);
    return;
  }
  const std::size_t kind = (code >> 8) & 0xF;
  const std::size_t number = code & 0xFF;
  if (outside_catalogue(kind, number)) {
    print_unknown(out, kind, number);
    return;
  }
  const std::string_view text = err_catalogue[catalogue_slot(kind, number)];
  if (const ArgumentPattern* pattern = choose_pattern(code, text)) {
    format_catalogue_text(out, text, fill_arguments(*pattern, p1, p2));
  } else if (text.empty()) {
    print_unknown(out, kind, number);
  } else {
    out.put(text);
  }
}

}  // namespace

void decode_error_trace(common::Output& out, std::uint32_t, const common::StorageView& entry) {
  out.put("   [[ ");
  print_message(out, entry.half(12), entry.byte(14), entry.byte(15));
  out.put(" ]]\n");
}

}  // namespace ringview
