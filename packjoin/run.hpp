// The whole run of packjoin: list the archives, settle the target folder, unpack, join.
#pragma once

#include <cstddef>

#include "common/folder.hpp"
#include "common/program.hpp"

namespace packjoin {

// At most this many archive names are taken; a listing that reaches it stops the run.
inline constexpr std::size_t kMaxArchives = 256;

// packjoin [--encoding=utf-8|cp932] [target folder], run in `folder`; io.in is where the
// engineer answers the folder question. Returns the exit status: 0 at the end, 1 after every
// stop.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

extern const common::Program kProgram;

}  // namespace packjoin
