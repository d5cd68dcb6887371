/*
 * Builds the CliRow values that the dumpcarve tests hand to run_rows, and spells out the usage
 * text. Members that row does not set keep their defaults, so a test can fill them in afterwards.
 */
#include "tests/dumpcarve/cli_rows.hpp"

#include <utility>

namespace dumpcarve_test {

test_support::CliRow row(std::string name, Files files, std::vector<std::string> args, std::string out, Files expect,
                         std::vector<std::string> absent) {
  return {.name = std::move(name),
          .program = "dumpcarve",
          .files = std::move(files),
          .args = std::move(args),
          .out = std::move(out),
          .files_after = std::move(expect),
          .absent = std::move(absent)};
}

std::string usage() {
  return "dumpcarve -[wfz]\n"
         "    w:WEB OUTPUT DMP\n"
         "    f:FD OUTPUT DMP\n"
         "    z:AUTO DMP OUTPUT DMP\n";
}

}  // namespace dumpcarve_test
