// dumpcarve: cuts the engineer's FD, web and automatic trace dumps into one file per
// controller area and writes the controllers' message listings.
#include <string>
#include <vector>

#include "common/output.hpp"
#include "dumpcarve/run.hpp"

int main(int argc, char** argv) {
  common::Output out(1);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = dumpcarve::run_dumpcarve(args, out);
  // Standard output that could not be written leaves the engineer without the results.
  if (!out.flush()) return 1;
  return status;
}
