// dumptriage: from a dump folder to a report the engineer can act on.
#include <string>
#include <vector>

#include "common/output.hpp"
#include "triage/run.hpp"

int main(int argc, char** argv) {
  common::Output out(1);
  common::Output err(2);
  const int status = triage::run(std::vector<std::string>(argv + 1, argv + argc), out, err);
  const bool written = out.flush();
  err.flush();
  return written ? status : 3;
}
