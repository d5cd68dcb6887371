#include "common/code_table.hpp"

namespace common {

namespace {

const CodeName* find_row(std::uint32_t value, CodeTable table) {
  for (const CodeName& row : table) {
    if (row.code == value) return &row;
  }
  return nullptr;
}

}  // namespace

const char* find_code_name(std::uint32_t value, CodeTable table) {
  const CodeName* row = find_row(value, table);
  return row != nullptr ? row->text : nullptr;
}

void print_code_name(Output& out, const char* prefix, std::uint32_t value, CodeTable table) {
  if (prefix != nullptr) out.put(prefix);
  if (const CodeName* row = find_row(value, table)) {
    out.put(row->view());
  } else {
    out.hex(value, 8);
  }
}

void print_bit_names(Output& out, const char* prefix, std::uint32_t value, CodeTable table) {
  if (prefix != nullptr) out.put(prefix);
  bool any = false;
  for (const CodeName& row : table) {
    if (row.code != 0 && (value & row.code) == row.code) {
      if (any) out.put(':');
      out.put(row.view());
      any = true;
    }
  }
  if (!any) out.hex(value, 8);
}

}  // namespace common
