// Module trace entries (also the FC module and share job traces). Only the "hcr" module leads
// to a decoded line; every other module shows as a hex dump.
#include <array>

#include "common/code_table.hpp"
#include "common/hex_dump.hpp"
#include "ringview/decoder.hpp"
#include "ringview/module_events.hpp"

namespace ringview {
namespace {

constexpr common::CodeName module_event_rows[] = {
    {0x01, "INT0 DC電圧異常:"},
    {0x02, "INT0 OFFREQタイムアウト:"},
};

}  // namespace

const common::CodeTable module_events = module_event_rows;

namespace {

// The module codes as they lie in word-swapped files: each three-letter name byte-reversed.
constexpr std::array<std::array<char, 3>, 16> module_codes = {{
    {'d', 'm', 'c'},
    {'m', 'o', 'c'},
    {'w', 'o', 'c'},
    {'a', 'm', 'd'},
    {'c', 's', 'd'},
    {'r', 'r', 'e'},
    {'c', 's', 'h'},
    {'m', 'n', 'i'},
    {'w', 'n', 'o'},
    {'f', 'c', 'r'},
    {'h', 'c', 'r'},
    {'v', 'c', 'r'},
    {'m', 's', 'r'},
    {'k', 'c', 's'},
    {'p', 'v', 's'},
    {'c', 'r', 't'},
}};
constexpr std::size_t kDecodedModule = 10;  // "hcr"

constexpr std::uint8_t kDirtyCountEvent = 0x93;
constexpr std::uint8_t kStartLetter = 'S';
constexpr std::size_t kCodeAt = 12;

// The index of the module whose code the stored bytes 12..14 hold, or -1.
int find_module(const common::StorageView& entry) {
  for (std::size_t i = 0; i < module_codes.size(); ++i) {
    const auto& code = module_codes[i];
    if (entry.raw(kCodeAt) == static_cast<std::uint8_t>(code[0]) &&
        entry.raw(kCodeAt + 1) == static_cast<std::uint8_t>(code[1]) &&
        entry.raw(kCodeAt + 2) == static_cast<std::uint8_t>(code[2])) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void print_event_name(common::Output& out, std::uint8_t event) {
  if (const char* text = common::find_code_name(event, module_events)) {
    out.put(text);
    return;
  }
  out.put("？？？？(");
  out.hex(event, 2);
  out.put("):");
}

void print_signed_after(common::Output& out, const char* label, std::uint32_t value) {
  out.put(label);
  out.sdec(static_cast<std::int32_t>(value));
}

void print_event_values(common::Output& out, const common::StorageView& entry, std::uint8_t event) {
  if (event != kDirtyCountEvent) {
    for (std::size_t w = 20; w <= 28; w += 4) {
      out.put(' ');
      out.hex(entry.word(w), 8);
    }
  } else if (entry.byte(10) == kStartLetter) {
    out.put(" mode:");
    out.dec(entry.byte(28));
    out.put(", CDEV:");
    out.dec(entry.byte(30));
    out.put(", RDEV:");
    out.dec(entry.byte(31));
    out.put(", LUN:");
    out.dec(entry.byte(29));
    print_signed_after(out, ", 全ﾀﾞｰﾃｨ数:", entry.word(20));
  } else {
    print_signed_after(out, " 全ﾀﾞｰﾃｨ数:", entry.word(20));
    print_signed_after(out, ", 返却値:", entry.word(28));
  }
  out.put('\n');
}

}  // namespace

bool module_trace_is_hex_rows(const common::StorageView& entry) {
  return find_module(entry) != static_cast<int>(kDecodedModule);
}

void decode_module_trace(common::Output& out, std::uint32_t address, const common::StorageView& entry) {
  if (module_trace_is_hex_rows(entry)) {
    common::hex_dump_entry(out, address, entry);
    return;
  }
  // The module name as stored, which reads "hcr" in both storages.
  out.put("          ");
  for (std::size_t i = 0; i < 3; ++i) out.put(static_cast<char>(entry.raw(kCodeAt + i)));
  out.put('[');
  out.put(static_cast<char>(entry.byte(10)));
  out.put("]:0x");
  out.hex(entry.half(16), 4);
  out.put(':');
  out.put("     ");
  const std::uint8_t event = entry.byte(18);
  print_event_name(out, event);
  print_event_values(out, entry, event);
}

}  // namespace ringview
