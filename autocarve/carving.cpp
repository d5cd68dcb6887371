#include "autocarve/carving.hpp"

#include <algorithm>
#include <string>

#include "autocarve/directory_entry.hpp"
#include "autocarve/extracted_file.hpp"
#include "autocarve/memory_map.hpp"
#include "autocarve/status_text.hpp"
#include "common/byte_order.hpp"
#include "common/file_io.hpp"

namespace autocarve {

namespace {

std::uint64_t area_position(const DumpSource& source, int controller, std::size_t offset) {
  return source.position_of(kAreaAddress[controller]) + offset;
}

// "DMPSTAT0.TXT", "DMPCNT1.DAT": the controller's digit between stem and extension.
std::string numbered(const char* stem, int controller, const char* extension) {
  return stem + std::to_string(controller) + extension;
}

enum class Copy { done, read_failed, write_failed };

// Copies `length` bytes from the source's current position to file through the working
// buffer, `to_read` of them read (a web dump is read in whole words).
Copy copy_data(DumpSource& source, std::uint64_t to_read, std::uint64_t length, std::FILE* file, Carving& carving) {
  const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(Carving::kWorkBufferSize, to_read));
  std::uint8_t* const buffer = carving.buffer(piece);
  std::uint64_t read = 0, written = 0;
  while (read < to_read) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(piece, to_read - read));
    if (!source.read_on(buffer, chunk)) return Copy::read_failed;
    if (source.word_swapped()) common::reverse_words(buffer, chunk);
    read += chunk;
    const std::size_t keep = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, length - written));
    if (!common::write_exact(file, buffer, keep)) return Copy::write_failed;
    written += keep;
  }
  return Copy::done;
}

void extract_file(DumpSource& source, const DirectoryEntry& entry, Carving& carving) {
  common::Output& out = carving.out;
  if (!is_plain_file_name(entry.name)) {
    // Only plain names of the current folder are written; anything else could land elsewhere.
    out.put(entry.name);
    out.put(" : file name error\n");
    return;
  }
  // A name the suite reads as a dump (the one being read, the one still to be read, or any
  // other) cannot be created: no extracted file takes the place of a dump.
  common::OutputFile file = create_output(carving.folder, entry.name, out, carving.entries);
  if (!file.is_open()) return;
  const std::uint64_t length = entry.length;
  const std::uint64_t to_read = source.word_swapped() ? (length + 3) / 4 * 4 : length;
  const std::uint64_t position = source.position_of(entry.address);
  // The data are checked to lie in the dump before any is copied, so that a file whose read
  // fails stays empty.
  if (!source.holds(position, to_read) || !source.seek(position)) {
    report_read_error(&file, entry.name, source.name(), out);
    return;
  }
  const Copy copied = copy_data(source, to_read, length, file.file(), carving);
  if (copied == Copy::read_failed) {
    report_read_error(&file, entry.name, source.name(), out);
    return;
  }
  finish_output(file, entry.name, copied == Copy::done, out);
}

void write_status(DumpSource& source, int controller, Carving& carving) {
  const std::string name = numbered("DMPSTAT", controller, ".TXT");
  std::uint8_t block[kStatusBlockSize];
  if (!source.read(area_position(source, controller, 0), block, sizeof block)) {
    report_read_error(nullptr, name, source.name(), carving.out);
    return;
  }
  if (source.word_swapped()) common::reverse_words(block, 8);
  common::OutputFile file = create_output(carving.folder, name, carving.out, carving.entries);
  if (!file.is_open()) return;
  const std::string text = status_text(block);
  finish_output(file, name, common::write_exact(file.file(), text.data(), text.size()), carving.out);
}

void write_directory_copy(DumpSource& source, int controller, Carving& carving) {
  const std::string name = numbered("DMPCNT", controller, ".DAT");
  std::uint8_t* copy = carving.buffer(kDirectoryCopySize);
  if (!source.read(area_position(source, controller, kDirectoryOffset), copy, kDirectoryCopySize)) {
    report_read_error(nullptr, name, source.name(), carving.out);
    return;
  }
  if (source.word_swapped()) common::reverse_words(copy, kDirectoryCopySize);
  common::OutputFile file = create_output(carving.folder, name, carving.out, carving.entries);
  if (!file.is_open()) return;
  finish_output(file, name, common::write_exact(file.file(), copy, kDirectoryCopySize), carving.out);
}

}  // namespace

bool carve_controller(DumpSource& source, int controller, Carving& carving) {
  for (std::size_t j = 0; j < kDirectoryEntries; ++j) {
    std::uint8_t bytes[kDirectoryEntrySize];
    if (!source.read(area_position(source, controller, kDirectoryOffset + j * kDirectoryEntrySize), bytes,
                     sizeof bytes)) {
      carving.out.put(source.name());
      carving.out.put(" : read error\n");
      return false;
    }
    const DirectoryEntry entry = parse_directory_entry(bytes, source.storage());
    if (entry.address == 0) {
      if (j > 0) break;
      carving.out.printf("CTL%x Auto dump files not found\n", static_cast<unsigned>(controller));
      return true;
    }
    extract_file(source, entry, carving);
  }
  write_status(source, controller, carving);
  write_directory_copy(source, controller, carving);
  return true;
}

}  // namespace autocarve
