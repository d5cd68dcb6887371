/*
 * Appends the extra items that follow a detail name on an obstacle line. For D-SPC failures a
 * range table maps the detail code to the kind of position, and that kind selects which bytes of
 * the entry are printed. For a pair change the LUNs and the old state come out in a fixed order,
 * and codes without a name fall back to raw hex. The functions keep no state and write straight to
 * the output.
 */
#include "ringview/obstacle_details.hpp"

#include "ringview/obstacle_tables.hpp"

namespace ringview::obstacle {
namespace {

enum class Position : std::uint8_t { drive, path_and_loop, reset_path };

// Which D-SPC detail codes name a drive, a path and loop, or the path that was reset.
struct PositionRange {
  std::uint8_t first;
  std::uint8_t last;
  Position position;
};

// The ranges are inclusive and don't overlap, so their order doesn't affect the result. Detail
// 0x20 lies in 0x1f to 0x21 and prints path and loop; 0x08 lies in no range and adds nothing.
const PositionRange dspc_positions[] = {
    {0x02, 0x07, Position::drive},
    {0x09, 0x09, Position::drive},
    {0x0c, 0x0d, Position::drive},
    {0x0f, 0x0f, Position::drive},
    {0x11, 0x16, Position::path_and_loop},
    {0x18, 0x19, Position::drive},
    {0x1c, 0x1e, Position::drive},
    {0x1f, 0x21, Position::path_and_loop},
    {0x22, 0x23, Position::drive},
    {0x25, 0x25, Position::drive},
    {0x30, 0x37, Position::drive},
    {0x80, 0x80, Position::drive},
    {0xf0, 0xf3, Position::drive},
    {0xf4, 0xf4, Position::reset_path},
};

void print_named_or_raw(common::Output& out, std::uint8_t code, common::CodeTable table) {
  if (const char* text = common::find_code_name(code, table)) {
    out.put(text);
  } else {
    print_raw_code(out, code);
  }
}

}  // namespace

void print_raw_code(common::Output& out, std::uint8_t code) {
  out.put("0x");
  out.hex(code, 2);
}

void print_dspc_position(common::Output& out, const common::StorageView& entry, std::uint8_t detail) {
  for (const PositionRange& range : dspc_positions) {
    if (detail < range.first || detail > range.last) continue;
    switch (range.position) {
      case Position::drive:
        print_drive(out, entry);
        break;
      case Position::path_and_loop:
        out.put(" PATH:");
        out.dec(entry.byte(kPathByte));
        out.put(",LOOP:");
        out.dec(entry.byte(kLoopByte));
        break;
      case Position::reset_path:
        out.put(" PATH:");
        out.dec(entry.byte(kResetPathByte));
        break;
    }
    return;
  }
}

void print_pair_change(common::Output& out, const common::StorageView& entry) {
  out.put(" LUN:");
  out.dec(entry.byte(kLunByte));
  out.put(",相手LUN:");
  out.dec(entry.byte(kPartnerLunByte));
  out.put(",ﾍﾟｱ状態(変更前):");
  const std::uint8_t state = entry.byte(kPairStateByte);
  print_named_or_raw(out, state, pair_state_names());
  // The copy kind is printed only for state 1 (COPY); state 2 ends the items after "PAIR".
  if (state != kCopyingPairState) return;
  out.put(",ｺﾋﾟｰ種別(変更前):");
  print_named_or_raw(out, entry.byte(kCopyKindByte), copy_kind_names());
}

}  // namespace ringview::obstacle
