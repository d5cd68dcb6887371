// dumpgen traces FOLDER [--seed N] [big-endian]: one trace dump file of every trace kind for
// each controller (".00" and ".01"), in word-swapped storage unless big-endian is asked for.
// Rings wrap at a seeded slot, sequence numbers run across 0xFFFF, entries span three
// power-ons with some counts left 0, and a few rings are not yet full.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/gen/dump_sets.hpp"
#include "tools/gen/registry.hpp"
#include "tools/gen/trace_sample_bodies.hpp"

namespace gen {
namespace {

struct SampleKind {
  const char* stem;  // area name of the dump splitter
  std::uint32_t entry_size;
  SampleBodyWriter body;
  EventLetterChooser letter;
};

// By trace kind index.
constexpr SampleKind sample_kinds[] = {
    {"s1drv", 32, &write_noise_body, &no_letter},
    {"s1host", 32, &write_host_command_body, &host_command_letter},
    {"s1inter", 32, &write_noise_body, &no_letter},
    {"s1module", 32, &write_module_body, &module_letter},
    {"s1job", 32, &write_job_body, &no_letter},
    {"s1ssb", 64, &write_ssb_body, &no_letter},
    {"s1err", 32, &write_error_sample_body, &no_letter},
    {"s1fail", 128, &write_obstacle_sample_body, &no_letter},
    {"s1down", 32, &write_noise_body, &no_letter},
    {"s1luc", 32, &write_noise_body, &no_letter},
    {"s1link", 32, &write_noise_body, &no_letter},
    {"svp", 32, &write_noise_body, &no_letter},
    {"s1fend", 32, &write_noise_body, &no_letter},
    {"s1onope", 32, &write_noise_body, &no_letter},
    {"s1bobs", 32, &write_noise_body, &no_letter},
    {"s1blink", 32, &write_noise_body, &no_letter},
    {"s1bmodu", 32, &write_noise_body, &no_letter},
    {"s1fcint", 32, &write_noise_body, &no_letter},
    {"s1fcmodu", 32, &write_module_body, &module_letter},
    {"s1premf", 48, &write_noise_body, &no_letter},
    {"s1gijif", 48, &write_noise_body, &no_letter},
    {"s1easyf", 48, &write_noise_body, &no_letter},
    {"s1preof", 48, &write_noise_body, &no_letter},
    {"s1beasyf", 48, &write_noise_body, &no_letter},
    {"s1share", 32, &write_module_body, &module_letter},
};
static_assert(std::size(sample_kinds) == 25);

constexpr std::uint32_t kFirstPowerOn = 3;
constexpr std::uint32_t kPowerOns = 3;

// The oldest entry's address: a trace area in the controller's 0x01 bank.
std::uint32_t area_address(std::size_t kind, int ctl) {
  return 0x01000000u + static_cast<std::uint32_t>(kind) * 0x10000u + static_cast<std::uint32_t>(ctl) * 0x800000u;
}

// The ring's story: how many entries were written, where the oldest lies, the first sequence
// number.
struct RingPlan {
  std::uint32_t entry_count;
  std::uint32_t written;
  std::size_t oldest;
  std::uint16_t first_sequence;
};

RingPlan plan_ring(Random& random) {
  RingPlan plan{};
  plan.entry_count = 6 + random.below(10);
  const bool full = random.chance(75);
  plan.written = full ? plan.entry_count : 2 + random.below(plan.entry_count - 3);
  // A ring not yet full was written from its first slot; a full one has wrapped.
  plan.oldest = full ? random.below(plan.entry_count) : 0;
  plan.first_sequence = static_cast<std::uint16_t>(random.chance(30) ? 0xFFFF - random.below(4) : random.next());
  return plan;
}

// Writes the entries in the order the controller wrote them, oldest first.
void write_ring(TraceFile& file, const SampleKind& kind, const RingPlan& plan, std::uint16_t& total,
                Random& random) {
  std::uint32_t previous_power_on = 0;
  std::uint32_t time = 0;
  for (std::size_t n = 0; n < plan.written; ++n) {
    const std::size_t slot = ring_slot(plan.oldest, n, plan.entry_count);
    const std::uint32_t power_on = kFirstPowerOn + static_cast<std::uint32_t>(n * kPowerOns / plan.written);
    const bool new_power_on = power_on != previous_power_on;
    time = new_power_on ? 1000 + random.below(4000) : time + 1 + random.below(3000);
    total = static_cast<std::uint16_t>(total + 1 + random.below(40));
    TraceHead head;
    head.sequence_number = static_cast<std::uint16_t>(plan.first_sequence + n);
    head.time_ms = time;
    head.total_number = total;
    head.event_letter = kind.letter(n, random);
    // The controller sometimes leaves the count of a new power-on unset: it is the last plus one.
    const bool unset = new_power_on && previous_power_on != 0 && random.chance(50);
    head.power_on_count = static_cast<std::uint8_t>(unset ? 0 : power_on);
    file.head(slot, head);
    kind.body(file, slot, n, random);
    previous_power_on = power_on;
  }
}

int write_trace_samples(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  const common::Storage storage =
      (!args.empty() && args[0] == "big-endian") ? common::Storage::big_endian : common::Storage::word_swapped;
  Random random(seed);
  for (const NamedFile& file : trace_sample_files(storage, random)) {
    if (!save_file(folder, file.name, file.bytes, "write error")) return 1;
  }
  return 0;
}

const Registration reg{"traces", "trace dump files of all 25 kinds, both controllers ([big-endian])",
                       &write_trace_samples};

}  // namespace

FileSet trace_sample_files(common::Storage storage, Random& random) {
  FileSet files;
  for (int ctl = 0; ctl < 2; ++ctl) {
    std::uint16_t total = static_cast<std::uint16_t>(random.next());
    for (std::size_t k = 0; k < std::size(sample_kinds); ++k) {
      const SampleKind& kind = sample_kinds[k];
      const RingPlan plan = plan_ring(random);
      TraceFile file(storage, area_address(k, ctl), plan.entry_count, kind.entry_size);
      write_ring(file, kind, plan, total, random);
      char suffix[8];
      std::snprintf(suffix, sizeof suffix, ".%02d", ctl);
      files.push_back({kind.stem + std::string(suffix), file.bytes()});
    }
  }
  return files;
}

}  // namespace gen
