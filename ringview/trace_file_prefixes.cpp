#include <cstddef>

#include "common/ascii_case.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {

// Rows by trace kind index; a name belongs to the first row with a matching prefix, so the
// longer "s1fcmodu" of FCMODU never reaches a shorter prefix of an earlier row by accident.
// to_array takes its length from the rows, so a missing or extra row fails to build.
const std::array<KindPrefixes, kTraceKinds> trace_file_prefixes = std::to_array<KindPrefixes>({
    {"s1drv", "dcmd", "d-dcmd", "c-dcmd", "d-drivec", "c-drivec"},  // DCMDTRC
    {"s1host", "hcmd", "d-hcmd", "c-hcmd", "d-hostco", "c-hostco"},  // HCMDTRC
    {"s1inter", "int", "d-int", "c-int", "d-interr", "c-interr"},   // INTTRC
    {"s1module", "modu", "d-modu", "c-modu"},                       // MODUTRC
    {"s1job", "job", "d-job", "c-job"},                             // JOBTRC
    {"s1ssb", "ssb", "d-ssb", "c-ssb"},                             // SSBTRC
    {"s1err", "err", "d-err", "c-err"},                             // ERRTRC
    {"s1fail", "obs", "d-fail", "c-fail"},                          // OBSTRC
    {"s1down", "down", "d-down", "c-down"},                         // DOWNTRC
    {"s1luc", "luc"},                                               // LUCTRC
    {"s1link", "lcmd"},                                             // LCMDTRC
    {"svp"},                                                        // SVPTRC
    {"s1fend", "fend"},                                             // FENDTRC
    {"s1onope", "onope"},                                           // ONOPETRC
    {"s1bobs", "bobs"},                                             // BOBSTRC
    {"s1blink", "blink"},                                           // BLINKTRC
    {"s1bmodu", "bmodu"},                                           // BMODUTRC
    {"s1fcint", "fcint"},                                           // FCINTTRC
    {"s1fcmodu", "fcmodu"},                                         // FCMODU
    {"s1premf", "prem"},                                            // PREMODU
    {"s1gijif", "giji"},                                            // GIJI
    {"s1easyf", "easy"},                                            // EASYDSC
    {"s1preof", "preo"},                                            // PREOPE
    {"s1beasyf", "beasy"},                                          // BEASY
    {"s1share", "share"},                                           // SHJOBTRC
});
static_assert(trace_file_prefixes.size() == kTraceKinds);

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
  for (std::size_t kind = 0; kind < trace_file_prefixes.size(); ++kind) {
    for (std::string_view prefix : trace_file_prefixes[kind]) {
      if (starts_with_lowered(name, prefix)) return static_cast<int>(kind);
    }
  }
  return -1;
}

}  // namespace ringview
