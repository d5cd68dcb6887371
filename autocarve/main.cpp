// autocarve: writes every file of both controllers' automatic-dump areas, found in CACHE00.DMP,
// CACHE01.DMP or ctlfdump.00 and ctlfdump.01, into the current folder, with a status text and
// a directory copy per controller. Its command line is ignored.
#include "autocarve/run.hpp"
#include "common/output.hpp"

int main() {
  common::Output out(1);
  const int status = autocarve::run(out);
  // A console that could not take the report is a failed run as well.
  return out.flush() ? status : autocarve::kFatalStop;
}
