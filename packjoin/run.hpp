// The whole run of packjoin: list the archives, settle the target folder, unpack, join.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/output.hpp"

namespace packjoin {

// At most this many archive names are taken; a listing that reaches it stops the run.
inline constexpr std::size_t kMaxArchives = 256;

// args are the words after the program name; answers is where the engineer answers the
// folder question. Returns the exit status: 0 at the end, 1 after every stop.
int run(const std::vector<std::string>& args, std::FILE* answers, common::Output& out);

}  // namespace packjoin
