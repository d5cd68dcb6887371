// Taking one controller's automatic dump out of its source file.
#pragma once

#include <cstdint>
#include <vector>

#include "autocarve/dump_source.hpp"
#include "common/folder.hpp"
#include "common/output.hpp"

namespace autocarve {

// What every step of a run shares: the console, the folder written into, and the one working
// buffer through which all data are copied, whatever the length of an entry.
class Carving {
 public:
  static constexpr std::size_t kWorkBufferSize = 1 << 20;

  Carving(common::Output& console, const common::Folder& working_folder, common::KnownEntries& known)
      : out(console), folder(working_folder), entries(known) {}

  // The working buffer, holding at least n bytes (n at most kWorkBufferSize). It grows only as
  // far as the largest copy of the run needs.
  std::uint8_t* buffer(std::size_t n) {
    if (buffer_.size() < n) buffer_.resize(n);
    return buffer_.data();
  }

  common::Output& out;
  const common::Folder& folder;
  common::KnownEntries& entries;  // the folder changes only by the run's outputs

 private:
  std::vector<std::uint8_t> buffer_;
};

// Writes every file of controller's directory, then DMPSTATk.TXT and DMPCNTk.DAT. The source
// must already map controller addresses. False when a directory entry cannot be read: the
// run must then stop.
bool carve_controller(DumpSource& source, int controller, Carving& carving);

}  // namespace autocarve
