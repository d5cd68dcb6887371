/*
 * Tells from a file's name which trace it holds, and turns labels into kind numbers and back. A
 * kind number is the row's index in trace_kinds, so the order of the rows fixes both the numbers
 * and the order of the search. kind_from_file_name and controller_from_file_name both go through
 * match_prefix and so judge by the same prefix.
 */
#include "ringweave/trace_kinds.hpp"

#include <string>

#include "common/ascii_case.hpp"
#include "ringweave/early_decoders.hpp"
#include "ringweave/file_names.hpp"

namespace ringweave {

// One row per kind, by kind number; the prefixes in the order they are tried.
const std::array<TraceKind, kTraceKinds> trace_kinds = {{
    {"DCMDTRC  ", {"dcmd", "d-dcmd", "c-dcmd", "d-drivec", "c-drivec", "c0-dcmd", "c1-dcmd", "drv"}, &decode_hex_dump},
    {"HCMDTRC  ", {"hcmd", "d-hcmd", "c-hcmd", "d-hostco", "c-hostco", "c0-hcmd", "c1-hcmd", "host"}, &decode_host_command},
    {"INTTRC   ", {"int", "d-int", "c-int", "d-interr", "c-interr", "c0-int", "c1-int", "inter"}, &decode_interrupt},
    {"MODUTRC  ", {"modu", "d-modu", "c-modu", "", "", "c0-modu", "c1-modu", "module"}, &decode_module_trace},
    {"JOBTRC   ", {"job", "d-job", "c-job", "", "", "c0-job", "c1-job", "job"}, &decode_job_trace},
    {"SSBTRC   ", {"ssb", "d-ssb", "c-ssb", "", "", "c0-ssb", "c1-ssb", "ssb"}, &decode_hex_dump},
    {"ERRTRC   ", {"err", "d-err", "c-err", "", "", "c0-err", "c1-err", "err"}, &decode_error_trace},
    {"OBSTRC   ", {"obs", "d-fail", "c-fail", "", "", "c0-fail", "c1-fail", "fail"}, &decode_obstacle_trace},
    {"DOWNTRC  ", {"down", "d-down", "c-down", "", "", "c0-down", "c1-down", "down"}, &decode_hex_dump},
    {"LUCTRC   ", {"", "", "", "", "", "c0-luchg", "c1-luchg", "luc"}, &decode_hex_dump},
}};

namespace {

// The columns of the prefixes that name controller 0 and controller 1.
constexpr std::size_t kController0Slot = 5;
constexpr std::size_t kController1Slot = 6;

struct PrefixMatch {
  std::size_t kind;
  std::size_t slot;
};

// The first match wins, not the longest. Example: "C0-HCMD.TRC" is lowered to "c0-hcmd.trc",
// passes row 0 and matches row 1 in slot 5, which makes it HCMDTRC of controller 0.
std::optional<PrefixMatch> match_prefix(std::string_view name) {
  const std::string base = common::lower_ascii(base_name(name));
  for (std::size_t kind = 0; kind < trace_kinds.size(); ++kind) {
    for (std::size_t slot = 0; slot < kPrefixSlots; ++slot) {
      const std::string_view prefix = trace_kinds[kind].prefixes[slot];
      // Every name starts with an empty prefix, so without the first test a "job" file would stop
      // at the first empty slot, in the MODUTRC row.
      if (!prefix.empty() && std::string_view(base).starts_with(prefix)) return PrefixMatch{kind, slot};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> kind_from_file_name(std::string_view name) {
  const std::optional<PrefixMatch> match = match_prefix(name);
  if (!match) return std::nullopt;
  return match->kind;
}

std::optional<unsigned> controller_from_file_name(std::string_view name) {
  const std::optional<PrefixMatch> match = match_prefix(name);
  if (match && match->slot == kController0Slot) return 0;
  if (match && match->slot == kController1Slot) return 1;
  return std::nullopt;
}

std::string_view kind_name(std::size_t kind) {
  const std::string_view label = trace_kinds[kind].label;
  // The first space ends the label: "INTTRC   " gives its first six characters. kind is not
  // checked and must be below kTraceKinds.
  return label.substr(0, label.find(' '));
}

std::optional<std::size_t> kind_from_name(std::string_view name) {
  for (std::size_t kind = 0; kind < trace_kinds.size(); ++kind) {
    if (common::equal_ignoring_case(kind_name(kind), name)) return kind;
  }
  return std::nullopt;
}

}  // namespace ringweave
