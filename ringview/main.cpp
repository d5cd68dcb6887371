// ringview: merges the trace rings of the current controller generation into one listing.
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "common/output.hpp"
#include "ringview/run.hpp"

int main(int argc, char** argv) {
  common::Output out(STDOUT_FILENO);
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = ringview::run(out, argc > 0 ? argv[0] : "ringview", args);
  if (!out.flush()) {
    std::fputs("stdout : write error\n", stderr);
    return ringview::kExitUsage;
  }
  return status;
}
