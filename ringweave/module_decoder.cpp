// Module trace entries: only the cache module ("rch") is decoded; every other module's entry
// is a hex dump.

#include "common/hex_dump.hpp"
#include "ringweave/cache_functions.hpp"
#include "ringweave/early_decoders.hpp"
#include "ringweave/early_format.hpp"

namespace ringweave {

namespace {

// The function whose fields are shown by name; the others show three raw words.
constexpr std::uint8_t kDiscardDirty = 0x93;

// All three letters must match in lower case; byte 15 is not looked at.
bool is_cache_module(const common::StorageView& entry) {
  return entry.byte(12) == 'r' && entry.byte(13) == 'c' && entry.byte(14) == 'h';
}

// The entry's words are read unsigned, so the cast is what makes 0xFFFFFFFF print as -1.
void put_signed(common::Output& out, std::uint32_t value) { out.sdec(static_cast<std::int32_t>(value)); }

void put_function(common::Output& out, std::uint8_t function) {
  out.put("     ");
  if (const char* name = common::find_code_name(function, cache_function_names)) {
    out.put(name);
  } else {
    out.put("??[");
    out.hex(function, 2);
    out.put("):");
  }
}

// The event letter decides how bytes 28 to 31 of function 0x93 are read: for 'S' as four separate
// one-byte fields, for any other letter as one signed word, the return value. Word 20 is the dirty
// count in both cases.
void put_details(common::Output& out, const common::StorageView& entry, std::uint8_t function,
                 std::uint8_t letter) {
  if (function == kDiscardDirty && letter == 'S') {
    out.put(" mode:");
    out.dec(entry.byte(28));
    out.put(", CDEV:");
    out.dec(entry.byte(30));
    out.put(", RDEV:");
    out.dec(entry.byte(31));
    // The fields are not printed in storage order: LUN comes last but lies at byte 29, ahead of
    // CDEV and RDEV.
    out.put(", LUN:");
    out.dec(entry.byte(29));
    out.put(", Total dirty count:");
    put_signed(out, entry.word(20));
  } else if (function == kDiscardDirty) {
    out.put(" Total dirty count:");
    put_signed(out, entry.word(20));
    out.put(", Return Value:");
    put_signed(out, entry.word(28));
  } else {
    // Shows the words at 20, 24 and 28, each as eight hex digits.
    for (std::size_t w = 20; w <= 28; w += 4) {
      out.put(' ');
      out.hex(entry.word(w), 8);
    }
  }
}

}  // namespace

void decode_module_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  common::Output& out = context.report;
  // Entries of other modules leave here, before any field is given the cache module's meaning.
  if (!is_cache_module(entry)) {
    common::hex_dump_entry(out, address, entry);
    return;
  }
  const std::uint8_t letter = read_early_head(entry).event_letter;
  const std::uint8_t function = entry.byte(18);
  out.put("          rch[");
  // The letter is held as a small integer; the cast has it written as a character.
  out.put(static_cast<char>(letter));
  out.put("]:0x");
  out.hex(entry.half(16), 4);
  out.put(':');
  put_function(out, function);
  put_details(out, entry, function, letter);
  out.put('\n');
}

}  // namespace ringweave
