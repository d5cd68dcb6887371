// Telling what a file of a dump folder is, from its name without regard to letter case and,
// where the name is not enough, from its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "triage/input_kinds.hpp"

namespace triage {

// The first bytes of a file (up to kHeadSize) and its size: all that recognition reads.
inline constexpr std::size_t kHeadSize = 512;
struct FileHead {
  std::vector<std::uint8_t> bytes;
  std::uint64_t size = 0;
};

struct Recognised {
  InputKind kind;
  int controller = -1;     // the controller the name carries (a block or source digit), -1 none
  std::string trace_kind;  // trace areas and early traces: the kind label, without its blanks
  Generation generation = Generation::current;
};

struct Recognition {
  std::optional<Recognised> recognised;
  std::string reason;  // why not, when not recognised
};

// What the file with this base name and head is.
Recognition recognise(std::string_view name, const FileHead& head);

}  // namespace triage
