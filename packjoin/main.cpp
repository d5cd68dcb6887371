// packjoin [target folder]: unpacks every LHA archive of the current folder into the target
// folder (or the current one) and joins the numbered pieces of every "...01" archive.
#include <cstdio>
#include <string>
#include <vector>

#include "common/output.hpp"
#include "packjoin/run.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  common::Output out(1);
  const int status = packjoin::run(args, stdin, out);
  return out.flush() ? status : 1;
}
