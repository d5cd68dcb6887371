// Finding the dump that holds the back-end error area, and reading the area from it.
#pragma once

#include <cstdio>
#include <optional>
#include <span>

#include "common/folder.hpp"
#include "common/output.hpp"
#include "loopdiag/error_area.hpp"
#include "loopdiag/model.hpp"

namespace loopdiag {

struct InputName {
  const char* name;
  bool word_reversed;  // the dump stores every 32-bit word with its bytes reversed
};

// The candidates, tried in this order in the working folder.
std::span<const InputName> input_names();

struct InputFile {
  std::FILE* file;
  const InputName* name;
};

// Opens the first candidate that is a regular file in folder, matching names without regard
// to letter case; when none is, tells the engineer on err which names were looked for.
std::optional<InputFile> find_input_file(const common::Folder& folder, common::Output& err);

// Reads the area at area_offset (empty: an offset the file cannot have) into area, as the
// model takes it; on a short read tells the engineer on err and returns false.
bool read_error_area(std::FILE* file, std::optional<std::uint32_t> area_offset, const Model& model,
                     ErrorArea& area, common::Output& err);

}  // namespace loopdiag
