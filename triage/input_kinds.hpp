// The kinds of file a dump folder holds, as the triage tells them apart.
#pragma once

#include <cstdint>
#include <string_view>

namespace triage {

enum class InputKind : std::uint8_t {
  lha_archive,         // *.lzh: dump pieces packed by the engineer
  web_dump,            // CACHE00.DMP, CACHE01.DMP
  fd_trace_block,      // TRCbs.DMP
  fd_giji_block,       // GIJIbs00.DMP
  fd_message_dump,     // LCDs00.dmp, MSGcs00.dmp
  auto_trace_dump,     // TRAC0.DMP, TRAC1.DMP
  area_dump,           // ctlfdump.00, ctlfdump.01
  backend_error_area,  // VRS0.DMP, VRS1.DMP, VRS
  trace_area,          // a ring of the current generation already cut: s1host.00 and the rest
  hardware_status,     // s1hard.00, s1hard.01
  detach_area,         // s1detach.00, s1detach.01
  message_listing,     // MSGCOM.TXT, C0-MSG.TXT, C1-MSG.TXT
  early_trace,         // a ring of the first or second generation: c0-hcmd.00 and the like
};

// The trace generation of a ring file; early rings tell theirs by their header.
enum class Generation : std::uint8_t { current, first, second, unknown };

// Stable names for the report's data ("web-dump", "first") and titles for its text ("web dump").
std::string_view kind_name(InputKind kind);
std::string_view kind_title(InputKind kind);
std::string_view generation_name(Generation generation);

}  // namespace triage
