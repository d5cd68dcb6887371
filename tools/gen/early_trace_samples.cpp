// dumpgen early FOLDER [--seed N] [first|second] [--rings N] [--entries N] [--written N]:
// early trace rings of both controllers and the decoded kinds, from two power-ons; second-
// generation files named ".00" carry the dump prefix, the others do not.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/gen/dump_sets.hpp"
#include "tools/gen/early_trace.hpp"
#include "tools/gen/registry.hpp"

namespace gen {

namespace {

struct SampleKind {
  EarlyKind kind;
  const char* name;  // the file name after "c0-" or "c1-"
  std::uint32_t entry_size;
};

constexpr std::array<SampleKind, 8> kSampleKinds = {{
    {EarlyKind::hcmd, "hcmd", 32},
    {EarlyKind::interrupt, "int", 32},
    {EarlyKind::module, "modu", 32},
    {EarlyKind::job, "job", 32},
    {EarlyKind::error, "err", 64},
    {EarlyKind::obstacle, "fail", 96},
    {EarlyKind::dcmd, "dcmd", 48},
    {EarlyKind::ssb, "ssb", 32},
}};

std::string ring_name(std::uint32_t ring) {
  const std::uint32_t ctl = ring % 2;
  const SampleKind& kind = kSampleKinds[(ring / 2) % kSampleKinds.size()];
  const std::string number = std::to_string(ctl + 2 * (ring / 16));
  return "c" + std::to_string(ctl) + "-" + kind.name + "." + (number.size() < 2 ? "0" : "") + number;
}

// Rings of the small sets differ: some have wrapped, some still hold unused slots.
std::uint32_t entries_written(const EarlySampleSet& set, std::uint32_t ring) {
  if (set.written != 0) return set.written;
  if (ring % 3 == 0 && set.entry_count > 3) return set.entry_count - 3;
  return set.entry_count + 2 + ring % 5;
}

EarlyTraceImage build_ring(const EarlySampleSet& set, std::uint32_t ring, Random& random) {
  const SampleKind& kind = kSampleKinds[(ring / 2) % kSampleKinds.size()];
  const std::uint32_t written = entries_written(set, ring);
  const std::uint32_t oldest_slot = written % set.entry_count;
  const std::uint32_t base = 0x01000000 + ring * 0x00100000;
  EarlyTraceLayout layout;
  layout.second_generation = set.second_generation;
  layout.dump_prefix = set.second_generation && ring_name(ring).find(".00") != std::string::npos;
  layout.entry_count = set.entry_count;
  layout.entry_size = kind.entry_size;
  layout.write_position = written;
  layout.oldest_entry_address = base + oldest_slot * kind.entry_size;
  EarlyTraceImage image(layout);

  // The last entry_count entries survive; the power went off after two thirds of them.
  const std::uint32_t first = written > set.entry_count ? written - set.entry_count : 0;
  const std::uint32_t power_off = written * 2 / 3;
  for (std::uint32_t e = first; e < written; ++e) {
    const std::uint32_t slot = e % set.entry_count;
    EarlyHead head;
    head.sequence_number = static_cast<std::uint16_t>(e);
    const bool second_power_on = e >= power_off;
    head.time_ms = (second_power_on ? 200 + (e - power_off) * 40 : 1000 + e * 40) + random.below(40);
    head.time_us = static_cast<std::uint16_t>(random.below(1000));
    // Right after power-on the controller writes a few entries before it has counted the
    // power-on; they follow entries of the first power-on in the same ring.
    const bool uncounted = second_power_on && e < power_off + 2 && first < power_off;
    head.power_on_count = uncounted ? 0 : second_power_on ? 2 : 1;
    image.fill_body(slot, kind.kind, random);
    head.event_letter = static_cast<char>(image.image().bytes()[image.slot_offset(slot) + 10]);
    image.head(slot, head);
  }
  return image;
}

bool read_number(const std::vector<std::string>& args, std::size_t& i, std::uint32_t& value) {
  if (i + 1 >= args.size()) return false;
  value = static_cast<std::uint32_t>(std::strtoul(args[++i].c_str(), nullptr, 0));
  return true;
}

int early_command(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  EarlySampleSet set;
  for (std::size_t i = 0; i < args.size(); ++i) {
    bool ok = true;
    if (args[i] == "first" || args[i] == "second") {
      set.second_generation = args[i] == "second";
    } else if (args[i] == "--rings") {
      ok = read_number(args, i, set.rings);
    } else if (args[i] == "--entries") {
      ok = read_number(args, i, set.entry_count);
    } else if (args[i] == "--written") {
      ok = read_number(args, i, set.written);
    } else {
      ok = false;
    }
    if (!ok || set.entry_count == 0) {
      std::fprintf(stderr, "early: bad argument %s\n", args[i].c_str());
      return 1;
    }
  }
  return write_early_sample_set(folder, set, seed) ? 0 : 1;
}

const Registration reg{"early",
                       "[first|second] [--rings N] [--entries N] [--written N]: early trace rings of both controllers",
                       &early_command};

}  // namespace

FileSet early_sample_files(const EarlySampleSet& set, std::uint32_t seed) {
  Random random(seed);
  FileSet files;
  for (std::uint32_t ring = 0; ring < set.rings; ++ring) files.push_back({ring_name(ring), build_ring(set, ring, random).bytes()});
  return files;
}

bool write_early_sample_set(const std::string& folder, const EarlySampleSet& set, std::uint32_t seed) {
  for (const NamedFile& file : early_sample_files(set, seed)) {
    if (!write_file(folder + "/" + file.name, file.bytes)) {
      std::fprintf(stderr, "%s : file open err(w)\n", file.name.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace gen
