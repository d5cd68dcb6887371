// dumpgen trace-bench FOLDER [--seed N] [hex|mixed] [--early] COUNT ENTRIES SIZE: COUNT full
// rings of ENTRIES entries of SIZE bytes with random bodies, for timing the trace analysers.
// The hex set is all drive command rings; in the mixed set the rings' kinds rotate over drive
// command, host command, job, error, module and interrupt traces. Event letters alternate 'S'
// and 'E' in every ring. Without --early the rings are trace dump files for ringview
// (s1drv.00, s1host.01, ...), with it first-generation early trace files for ringweave
// (dcmd.00, hcmd.01, ...). Times interleave across the rings, so the merge takes from every
// ring in turn.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/gen/early_trace.hpp"
#include "tools/gen/registry.hpp"
#include "tools/gen/trace_files.hpp"

namespace gen {
namespace {

// The file-name stems of one kind for either analyser.
struct BenchKind {
  const char* stem;
  const char* early_stem;
};

constexpr BenchKind kDriveCommand{"s1drv", "dcmd"};
constexpr BenchKind kMixedKinds[] = {
    kDriveCommand, {"s1host", "hcmd"}, {"s1job", "job"}, {"s1err", "err"}, {"s1module", "modu"}, {"s1inter", "int"},
};

struct BenchSet {
  bool mixed = false;
  bool early = false;
  std::uint32_t count = 64;
  std::uint32_t entries = 16384;
  std::uint32_t size = 64;
};

const BenchKind& ring_kind(const BenchSet& set, std::uint32_t r) {
  return set.mixed ? kMixedKinds[r % std::size(kMixedKinds)] : kDriveCommand;
}

std::string ring_name(const BenchSet& set, std::uint32_t r) {
  const BenchKind& kind = ring_kind(set, r);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%02u", r);
  return (set.early ? kind.early_stem : kind.stem) + std::string(suffix);
}

// Entry n of ring r: its time orders it after entry n of every ring before it.
std::uint32_t entry_time(const BenchSet& set, std::uint32_t r, std::size_t n) {
  return static_cast<std::uint32_t>(1 + n * set.count + r);
}

std::uint8_t entry_letter(std::size_t n) { return n % 2 == 0 ? 'S' : 'E'; }

Bytes trace_ring(const BenchSet& set, std::uint32_t r, Random& random) {
  const std::size_t oldest = random.below(set.entries);
  TraceFile file(common::Storage::word_swapped, 0x01000000u + 0x100000u * (r % 16), set.entries, set.size);
  for (std::size_t n = 0; n < set.entries; ++n) {
    const std::size_t slot = ring_slot(oldest, n, set.entries);
    for (std::size_t w = 12; w + 4 <= set.size; w += 4) file.word(slot, w, random.next());
    TraceHead head;
    head.sequence_number = static_cast<std::uint16_t>(n);
    head.time_ms = entry_time(set, r, n);
    head.total_number = static_cast<std::uint16_t>(head.time_ms);
    head.event_letter = entry_letter(n);
    head.power_on_count = 1;
    file.head(slot, head);
  }
  return file.bytes();
}

Bytes early_ring(const BenchSet& set, std::uint32_t r, Random& random) {
  EarlyTraceLayout layout;
  layout.entry_count = set.entries;
  layout.entry_size = set.size;
  layout.write_position = random.below(set.entries);
  layout.oldest_entry_address = 0x01000000u + 0x100000u * (r % 16);
  EarlyTraceImage image(layout);
  for (std::size_t n = 0; n < set.entries; ++n) {
    const auto slot = static_cast<std::uint32_t>(ring_slot(layout.write_position, n, set.entries));
    for (std::size_t w = 12; w + 4 <= set.size; w += 4) image.word(slot, w, random.next());
    EarlyHead head;
    head.sequence_number = static_cast<std::uint16_t>(n);
    head.time_ms = entry_time(set, r, n);
    head.time_us = static_cast<std::uint16_t>(random.below(1000));
    head.event_letter = static_cast<char>(entry_letter(n));
    head.power_on_count = 1;
    image.head(slot, head);
  }
  return image.bytes();
}

bool parse_set(const std::vector<std::string>& args, BenchSet& set) {
  std::vector<std::uint32_t> numbers;
  for (const std::string& arg : args) {
    if (arg == "hex" || arg == "mixed") {
      set.mixed = arg == "mixed";
    } else if (arg == "--early") {
      set.early = true;
    } else {
      numbers.push_back(static_cast<std::uint32_t>(std::strtoul(arg.c_str(), nullptr, 0)));
    }
  }
  if (numbers.size() > 3) return false;
  if (numbers.size() > 0) set.count = numbers[0];
  if (numbers.size() > 1) set.entries = numbers[1];
  if (numbers.size() > 2) set.size = numbers[2];
  return set.count != 0 && set.entries != 0 && set.size >= 32 && set.size % 4 == 0;
}

int write_bench_rings(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  BenchSet set;
  if (!parse_set(args, set)) {
    std::fprintf(stderr, "trace-bench : [hex|mixed] [--early] COUNT ENTRIES SIZE (SIZE a multiple of 4, at least 32)\n");
    return 1;
  }
  Random random(seed);
  for (std::uint32_t r = 0; r < set.count; ++r) {
    const Bytes bytes = set.early ? early_ring(set, r, random) : trace_ring(set, r, random);
    if (!save_file(folder, ring_name(set, r), bytes, "write error")) return 1;
  }
  return 0;
}

const Registration reg{"trace-bench",
                       "[hex|mixed] [--early] COUNT ENTRIES SIZE: rings with random bodies for timing the analysers",
                       &write_bench_rings};

}  // namespace
}  // namespace gen
