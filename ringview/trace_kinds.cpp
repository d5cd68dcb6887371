#include "ringview/trace_kinds.hpp"

namespace ringview {

// Rows by trace kind index. The labels are printed as they stand, blanks and all, so that the
// engineer's old listings and scripts keep their columns.
// to_array takes its length from the rows, so a missing or extra row fails to build.
const std::array<TraceKind, kTraceKinds> trace_kinds = std::to_array<TraceKind>({
    {"DCMDTRC  ", &decode_hex_dump},
    {"HCMDTRC  ", &decode_host_command},
    {"INTTRC   ", &decode_hex_dump},
    {"MODUTRC  ", &decode_module_trace},
    {"JOBTRC   ", &decode_job_trace},
    {"SSBTRC   ", &decode_ssb_trace},
    {"ERRTRC   ", &decode_error_trace},
    {"OBSTRC   ", &decode_obstacle_trace},
    {"DOWNTRC  ", &decode_hex_dump},
    {"LUCTRC   ", &decode_hex_dump},
    {"LCMDTRC   ", &decode_hex_dump},
    {"SVPTRC   ", &decode_hex_dump},
    {"FENDTRC   ", &decode_hex_dump},
    {"ONOPETRC   ", &decode_hex_dump},
    {"BOBSTRC   ", &decode_hex_dump},
    {"BLINKTRC   ", &decode_hex_dump},
    {"BMODUTRC   ", &decode_hex_dump},
    {"FCINTTRC   ", &decode_hex_dump},
    {"FCMODU  ", &decode_module_trace},
    {"PREMODU   ", &decode_hex_dump},
    {"GIJI   ", &decode_hex_dump},
    {"EASYDSC   ", &decode_hex_dump},
    {"PREOPE   ", &decode_hex_dump},
    {"BEASY   ", &decode_hex_dump},
    {"SHJOBTRC  ", &decode_module_trace},
});
static_assert(trace_kinds.size() == kTraceKinds);

}  // namespace ringview
