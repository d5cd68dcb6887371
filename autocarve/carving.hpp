// Taking one controller's automatic dump out of its source file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "autocarve/dump_source.hpp"
#include "common/output.hpp"

namespace autocarve {

// What every step of a run shares: the console, the dump files the run reads (which no
// extracted file may overwrite) and the one working buffer through which all data are copied,
// whatever the length of an entry.
struct Carving {
  Carving(common::Output& console, std::span<const char* const> source_files)
      : out(console), sources(source_files), buffer(kWorkBufferSize) {}
  static constexpr std::size_t kWorkBufferSize = 1 << 20;
  common::Output& out;
  std::span<const char* const> sources;  // null where a source has no file for a controller
  std::vector<std::uint8_t> buffer;
};

// Writes every file of controller's directory, then DMPSTATk.TXT and DMPCNTk.DAT. The source
// must already map controller addresses. False when a directory entry cannot be read: the
// run must then stop.
bool carve_controller(DumpSource& source, int controller, Carving& carving);

}  // namespace autocarve
