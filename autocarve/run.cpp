#include "autocarve/run.hpp"

#include <cstring>
#include <memory>

#include "autocarve/carving.hpp"
#include "autocarve/sources.hpp"
#include "common/web_record.hpp"

namespace autocarve {

namespace {

const char* first_file(const SourceRow& row) { return row.files[0] != nullptr ? row.files[0] : row.files[1]; }

// The first source of the table that opens, with the row it came from.
std::unique_ptr<DumpSource> open_first_source(const common::Folder& folder, common::KnownEntries& entries,
                                              const SourceRow*& chosen) {
  for (const SourceRow& row : source_table()) {
    auto source = std::make_unique<DumpSource>(folder, first_file(row), storage_of(row.kind), entries);
    if (source->is_open()) {
      chosen = &row;
      return source;
    }
  }
  return nullptr;
}

// Points the source's map at controller's memory. A web dump's cache image is the data of its
// first record; an area dump begins with the area itself. False when a web dump is too short
// to hold a record prefix.
bool map_controller(DumpSource& source, SourceKind kind, int controller) {
  if (kind == SourceKind::area_dump) {
    source.map(0, kAreaAddress[controller]);
    return true;
  }
  const std::optional<std::uint64_t> first_data = common::web_first_data_start(source.file());
  if (!first_data) return false;
  source.map(*first_data, kCacheAddress);
  return true;
}

}  // namespace

int run(const common::Arguments&, common::Streams& io, const common::Folder& folder) {
  common::Output& out = io.out;
  const SourceRow* row = nullptr;
  // Nothing but the run's own files changes the folder while it runs.
  common::KnownEntries entries;
  std::unique_ptr<DumpSource> source = open_first_source(folder, entries, row);
  if (source == nullptr) {
    out.put("Auto dump file open error\n");
    return kFatalStop;
  }
  Carving carving(out, folder, entries);
  for (int controller = 0; controller < kControllers; ++controller) {
    const char* file = row->files[controller];
    if (file == nullptr) continue;
    if (std::strcmp(file, source->name()) != 0) {
      // The second area dump is opened at its controller's turn; without it the run ends.
      source = std::make_unique<DumpSource>(folder, file, storage_of(row->kind), entries);
      if (!source->is_open()) return 0;
    }
    if (!map_controller(*source, row->kind, controller)) {
      out.put(source->name());
      out.put(" : read error\n");
      return kFatalStop;
    }
    if (!carve_controller(*source, controller, carving)) return kFatalStop;
  }
  return 0;
}

}  // namespace autocarve
