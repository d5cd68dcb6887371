#include "ringweave/input_pass.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ringweave/file_names.hpp"
#include "ringweave/trace_kinds.hpp"

namespace ringweave {

namespace {

constexpr int kGenerationMismatch = 255;
// The reader's buffer, sized for the largest entry, takes the header with its prefix too.
static_assert(kDumpPrefixSize + kHeaderSize <= kMaxEntrySize);

// Files of the second generation named ".00" carry the dump facility's prefix first.
bool has_dump_prefix(const std::string& name, bool second_generation) {
  return second_generation && name.find(".00") != std::string::npos;
}

// What a file of the other generation is, and what the engineer is to do about it.
struct Mismatch {
  std::string_view finding;
  std::string_view advice;
};

constexpr Mismatch kSecondWithoutOption = {"Input file is trace information gathered from QZ220.",
                                           "Please add \"-qz220\" option, and execute \"ringweave.exe\" again.\n"};
constexpr Mismatch kFirstWithOption = {"Input file is trace information gathered from QZ110/QZ150.",
                                       "Please delete \"-qz220\" option, and execute \"ringweave.exe\" again.\n"};

void report_generation_mismatch(const std::string& name, bool file_is_second, Console& console) {
  const Mismatch& mismatch = file_is_second ? kSecondWithoutOption : kFirstWithOption;
  console.message(std::string(mismatch.finding) + "\n" + std::string(mismatch.advice));
  // The record gets the finding alone; the advice is only for the console.
  console.record_failure(name, mismatch.finding);
}

// Why a header gives no ring the merge can walk, or nothing when it does.
std::string header_fault(const EarlyTraceHeader& header) {
  // ring_geometry takes a remainder by entry_count, so zero has to be caught before it is called.
  if (header.entry_count == 0) return "entry count is 0";
  if (header.entry_size == 0) return "entry size is 0";
  // An entry is read whole into the input's fixed buffer, which a larger size would overrun.
  if (header.entry_size > kMaxEntrySize) {
    return "entry size " + std::to_string(header.entry_size) + " is above " + std::to_string(kMaxEntrySize);
  }
  return "";
}

enum class Opened { added, skipped, mismatch };

Opened open_input(const std::string& name, std::size_t kind, const RunSettings& settings,
                  const common::Folder& folder, Console& console, std::vector<EarlyTraceInput>& inputs) {
  // A FIFO, device or folder at the name is refused at once, as a file that cannot be opened.
  std::FILE* file = folder.open_input(host_path(name));
  if (file == nullptr) {
    console.input_failure(name, "File open error");
    return Opened::skipped;
  }
  std::unique_ptr<common::RingReader> reader = common::RingReader::for_file(file, kMaxEntrySize);
  const bool prefixed = has_dump_prefix(name, settings.second_generation);
  const std::size_t header_at = prefixed ? kDumpPrefixSize : 0;
  // The bytes stay in the reader's buffer until the ring's first entry is read.
  const std::uint8_t* bytes = reader->read_at(0, header_at + kHeaderSize);
  if (bytes == nullptr) {
    console.input_failure(name, "read error");
    return Opened::skipped;
  }
  const std::uint8_t* header_bytes = bytes + header_at;
  const bool file_is_second = header_is_second_generation(header_bytes);
  if (file_is_second != settings.second_generation) {
    report_generation_mismatch(name, file_is_second, console);
    return Opened::mismatch;
  }
  const common::Storage storage = generation_storage(settings.second_generation);
  const EarlyTraceHeader header = read_early_header(common::StorageView(header_bytes, kHeaderSize, storage));
  if (const std::string fault = header_fault(header); !fault.empty()) {
    console.input_failure(name, fault);
    return Opened::skipped;
  }
  const RingGeometry ring = ring_geometry(header, header_at + kHeaderSize);
  inputs.emplace_back(name, kind, std::move(reader), header, ring, storage);
  return Opened::added;
}

}  // namespace

std::optional<int> open_inputs(const std::vector<std::string>& args, const RunSettings& settings,
                               const common::Folder& folder, Console& console, std::vector<EarlyTraceInput>& inputs) {
  // Room for every input the merge may take, so that none moves once opened.
  inputs.reserve(std::min(args.size(), kMaxInputs));
  for (const std::string& name : args) {
    if (name.empty() || name.front() == '-') continue;
    const std::optional<std::size_t> kind = kind_from_file_name(name);
    if (!kind) {
      console.input_failure(name, "File name error");
      continue;
    }
    if (inputs.size() == kMaxInputs) {
      console.input_failure(name, "too many input files (32 at most)");
      continue;
    }
    if (open_input(name, *kind, settings, folder, console, inputs) == Opened::mismatch) return kGenerationMismatch;
  }
  return std::nullopt;
}

}  // namespace ringweave
