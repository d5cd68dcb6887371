#include "ringview/trace_kinds.hpp"

#include "common/ascii_case.hpp"

namespace ringview {

// Rows by trace kind index; a file belongs to the first row with a matching prefix. No prefix
// begins a prefix of another row, so no name can match two rows and the order of the rows
// decides the kind of no file. The labels are printed as they stand, blanks and all, so that
// the engineer's old listings and scripts keep their columns. to_array takes its length from
// the rows, so a missing or extra row fails to build.
const std::array<TraceKind, kTraceKinds> trace_kinds = std::to_array<TraceKind>({
    {"DCMDTRC  ", {"s1drv", "dcmd", "d-dcmd", "c-dcmd", "d-drivec", "c-drivec"}, &decode_hex_dump, &decode_hex_dump},
    {"HCMDTRC  ", {"s1host", "hcmd", "d-hcmd", "c-hcmd", "d-hostco", "c-hostco"}, &decode_host_command, &decode_hex_dump},
    {"INTTRC   ", {"s1inter", "int", "d-int", "c-int", "d-interr", "c-interr"}, &decode_hex_dump, &decode_hex_dump},
    {"MODUTRC  ", {"s1module", "modu", "d-modu", "c-modu"}, &decode_module_trace, &decode_hex_dump},
    {"JOBTRC   ", {"s1job", "job", "d-job", "c-job"}, &decode_job_trace, &decode_hex_dump},
    {"SSBTRC   ", {"s1ssb", "ssb", "d-ssb", "c-ssb"}, &decode_rtc_and_hex_dump, &decode_rtc_and_hex_dump},
    {"ERRTRC   ", {"s1err", "err", "d-err", "c-err"}, &decode_error_trace, &decode_hex_dump},
    {"OBSTRC   ", {"s1fail", "obs", "d-fail", "c-fail"}, &decode_obstacle_trace, &decode_rtc_and_hex_dump},
    {"DOWNTRC  ", {"s1down", "down", "d-down", "c-down"}, &decode_hex_dump, &decode_hex_dump},
    {"LUCTRC   ", {"s1luc", "luc"}, &decode_hex_dump, &decode_hex_dump},
    {"LCMDTRC   ", {"s1link", "lcmd"}, &decode_hex_dump, &decode_hex_dump},
    {"SVPTRC   ", {"svp"}, &decode_hex_dump, &decode_hex_dump},
    {"FENDTRC   ", {"s1fend", "fend"}, &decode_hex_dump, &decode_hex_dump},
    {"ONOPETRC   ", {"s1onope", "onope"}, &decode_hex_dump, &decode_hex_dump},
    {"BOBSTRC   ", {"s1bobs", "bobs"}, &decode_hex_dump, &decode_hex_dump},
    {"BLINKTRC   ", {"s1blink", "blink"}, &decode_hex_dump, &decode_hex_dump},
    {"BMODUTRC   ", {"s1bmodu", "bmodu"}, &decode_hex_dump, &decode_hex_dump},
    {"FCINTTRC   ", {"s1fcint", "fcint"}, &decode_hex_dump, &decode_hex_dump},
    {"FCMODU  ", {"s1fcmodu", "fcmodu"}, &decode_module_trace, &decode_hex_dump},
    {"PREMODU   ", {"s1premf", "prem"}, &decode_hex_dump, &decode_hex_dump},
    {"GIJI   ", {"s1gijif", "giji"}, &decode_hex_dump, &decode_hex_dump},
    {"EASYDSC   ", {"s1easyf", "easy"}, &decode_hex_dump, &decode_hex_dump},
    {"PREOPE   ", {"s1preof", "preo"}, &decode_hex_dump, &decode_hex_dump},
    {"BEASY   ", {"s1beasyf", "beasy"}, &decode_hex_dump, &decode_hex_dump},
    {"SHJOBTRC  ", {"s1share", "share"}, &decode_module_trace, &decode_hex_dump},
});
static_assert(trace_kinds.size() == kTraceKinds);

namespace {

bool starts_with_lowered(std::string_view name, std::string_view prefix) {
  if (prefix.empty() || name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (common::lower_ascii(name[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

int kind_from_file_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (std::size_t kind = 0; kind < trace_kinds.size(); ++kind) {
    for (std::string_view prefix : trace_kinds[kind].prefixes) {
      if (starts_with_lowered(name, prefix)) return static_cast<int>(kind);
    }
  }
  return -1;
}

std::string_view kind_name(std::size_t kind) {
  const std::string_view label = trace_kinds[kind].label;
  return label.substr(0, label.find(' '));
}

std::optional<std::size_t> kind_named(std::string_view name) {
  for (std::size_t kind = 0; kind < trace_kinds.size(); ++kind) {
    if (common::equal_ignoring_case(kind_name(kind), name)) return kind;
  }
  return std::nullopt;
}

}  // namespace ringview
