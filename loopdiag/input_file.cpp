#include "loopdiag/input_file.hpp"

#include "common/file_io.hpp"

namespace loopdiag {

namespace {

constexpr InputName kInputNames[] = {
    {"VRS0.DMP", true},
    {"VRS1.DMP", true},
    {"VRS", false},
};

// Reads `length` bytes at `position` of the file into `into`.
bool read_at(std::FILE* file, std::uint64_t position, std::uint8_t* into, std::size_t length) {
  return common::seek_to(file, position) && common::read_exact(file, into, length);
}

bool read_path0_records(std::FILE* file, std::uint64_t start, ErrorArea& area) {
  for (const AreaKind kind : {AreaKind::current, AreaKind::evacuation}) {
    for (int ctl = 0; ctl < 2; ++ctl) {
      for (int loop = 0; loop < 2; ++loop) {
        const std::size_t offset = record_offset(kind, ctl, 0, loop);
        if (!read_at(file, start + offset, area.bytes.data() + offset, kRecordSize)) return false;
      }
    }
  }
  return true;
}

}  // namespace

std::span<const InputName> input_names() { return kInputNames; }

std::optional<InputFile> find_input_file(const common::Folder& folder, common::Output& err) {
  // On the array's own file system only a file can carry a dump's name; a folder, a FIFO or a
  // device of that name here counts as absent, and the next name is tried. The run writes
  // nothing into the folder, so one reading of it finds the letter cases of every name.
  common::KnownEntries entries;
  for (const InputName& candidate : kInputNames) {
    if (std::FILE* file = folder.open_input(candidate.name, nullptr, &entries)) return InputFile{file, &candidate};
  }
  err.put("Trace file not find...\n");
  err.put("Trace file is...\n");
  for (const InputName& candidate : kInputNames) err.printf("  %s\n", candidate.name);
  err.put("Please perform in the foler with a TRACE file.\n");
  return std::nullopt;
}

bool read_error_area(std::FILE* file, std::optional<std::uint32_t> area_offset, const Model& model,
                     ErrorArea& area, common::Output& err) {
  bool complete = false;
  if (area_offset) {
    complete = model.area_read == AreaRead::whole_area
                   ? read_at(file, *area_offset, area.bytes.data(), kAreaSize)
                   : read_path0_records(file, *area_offset, area);
  }
  if (!complete) {
    err.put("Cannot be read to data.\n");
    err.put("Processing is interrupted.\n");
  }
  return complete;
}

}  // namespace loopdiag
