// The dump files autocarve can take the automatic dumps from, in the order they are tried.
#pragma once

#include <span>

#include "autocarve/memory_map.hpp"
#include "common/byte_order.hpp"

namespace autocarve {

enum class SourceKind {
  web_dump,   // a cache image of one controller, holding both controllers' areas, word-swapped
  area_dump,  // one controller's area from its first byte, in controller order
};

struct SourceRow {
  SourceKind kind;
  // The file that holds each controller's area, null when this source has none for it. The
  // first non-null file is the one whose opening chooses the source.
  const char* files[kControllers];
};

std::span<const SourceRow> source_table();

common::Storage storage_of(SourceKind kind);

}  // namespace autocarve
