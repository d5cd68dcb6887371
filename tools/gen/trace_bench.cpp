// dumpgen trace-bench FOLDER [--seed N] COUNT ENTRIES SIZE: COUNT full rings of ENTRIES entries
// of SIZE bytes for timing ringview, named s1drv.00, s1host.01, s1module.02, s1job.03, ... so
// that hex dumps and decoded kinds mix. Times interleave across the rings, so the merge takes
// from every ring in turn.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/gen/registry.hpp"
#include "tools/gen/trace_sample_bodies.hpp"

namespace gen {
namespace {

struct BenchKind {
  const char* stem;
  SampleBodyWriter body;
  EventLetterChooser letter;
};

constexpr BenchKind bench_kinds[] = {
    {"s1drv", &write_noise_body, &no_letter},
    {"s1host", &write_host_command_body, &host_command_letter},
    {"s1module", &write_module_body, &module_letter},
    {"s1job", &write_job_body, &no_letter},
};

std::uint32_t number_arg(const std::vector<std::string>& args, std::size_t i, std::uint32_t fallback) {
  return i < args.size() ? static_cast<std::uint32_t>(std::strtoul(args[i].c_str(), nullptr, 0)) : fallback;
}

int write_bench_rings(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  const std::uint32_t count = number_arg(args, 0, 64);
  const std::uint32_t entries = number_arg(args, 1, 16384);
  const std::uint32_t size = number_arg(args, 2, 64);
  if (count == 0 || entries == 0 || size < 32 || size % 4 != 0) {
    std::fprintf(stderr, "trace-bench : COUNT ENTRIES SIZE (SIZE a multiple of 4, at least 32)\n");
    return 1;
  }
  Random random(seed);
  for (std::uint32_t r = 0; r < count; ++r) {
    const BenchKind& kind = bench_kinds[r % std::size(bench_kinds)];
    const std::size_t oldest = random.below(entries);
    TraceFile file(common::Storage::word_swapped, 0x01000000u + 0x100000u * (r % 16), entries, size);
    for (std::size_t n = 0; n < entries; ++n) {
      const std::size_t slot = ring_slot(oldest, n, entries);
      TraceHead head;
      head.sequence_number = static_cast<std::uint16_t>(n);
      head.time_ms = static_cast<std::uint32_t>(1 + n * count + r);
      head.total_number = static_cast<std::uint16_t>(n * count + r);
      head.event_letter = kind.letter(n, random);
      head.power_on_count = 1;
      file.head(slot, head);
      kind.body(file, slot, n, random);
    }
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%02u", r);
    if (!save_file(folder, kind.stem + std::string(suffix), file.bytes(), "write error")) return 1;
  }
  return 0;
}

const Registration reg{"trace-bench", "COUNT rings of ENTRIES entries of SIZE bytes for timing ringview",
                       &write_bench_rings};

}  // namespace
}  // namespace gen
