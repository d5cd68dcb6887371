// How a step tells that its program failed where the exit status does not: a line of its output
// that holds one of the program's failure texts, shown as the console left it.
#include "triage/step_output.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* program;
  std::string text;
  std::string failure;
};

TEST(StepOutput, FailureTextsPerProgram) {
  const Case cases[] = {
      {"dumpcarve", "s1host.00 : Complete\ns1inter.00 : read error\ns1drv.00 : read error\n", "s1inter.00 : read error"},
      {"dumpcarve", "ENTORY SIZE or ENTORY COUNT ERR\n", "ENTORY SIZE or ENTORY COUNT ERR"},
      {"dumpcarve", "DMP File not found\n", "DMP File not found"},
      {"dumpcarve", "s1host.00 : Complete\r\ns1drv.00 : Complete\n", ""},
      // The archiver redraws its line with carriage returns; the last form is the one that counts.
      {"packjoin", "cache02.dmp\t- Melting  :  ....\rcache02.dmp\t- Failure  \n", "cache02.dmp\t- Failure  "},
      {"packjoin", "cache01.dmp\t- Melting  :  ....\rcache01.dmp\t- Melted  \n", ""},
      {"autocarve", "TRACE0.BIN : Complete\nCTL1 Auto dump files not found\n", ""},
      {"autocarve", "CACHE00.DMP : read error\n", "CACHE00.DMP : read error"},
      {"ringweave", "c0-hcmd.00 : File open error\n", "c0-hcmd.00 : File open error"},
      // hardflag prints nothing, and a program the table does not know has no failure texts.
      {"hardflag", "read error\n", ""},
      {"keycode", "read error\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.text);
    EXPECT_EQ(triage::failure_line(c.program, c.text), c.failure);
  }
}

}  // namespace
