#include "tests/dumpcarve/cli_rows.hpp"

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace dumpcarve_test {

void run_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test_support::TempDir dir;
    for (const auto& [name, bytes] : row.files) dir.write(name, bytes);
    const test_support::RunResult result =
        test_support::run_program(test_support::program_path("dumpcarve"), row.args, dir.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, "");
    for (const auto& [name, bytes] : row.expect) {
      ASSERT_TRUE(dir.exists(name)) << name;
      EXPECT_EQ(dir.read(name), bytes) << name;
    }
    for (const std::string& name : row.absent) EXPECT_FALSE(dir.exists(name)) << name;
  }
}

std::string usage() {
  return "dumpcarve -[wfz]\n"
         "    w:WEB OUTPUT DMP\n"
         "    f:FD OUTPUT DMP\n"
         "    z:AUTO DMP OUTPUT DMP\n";
}

}  // namespace dumpcarve_test
