/*
 * Runs cpack on the build tree's configuration into the test's scratch folder and picks the .deb
 * out by its name. The path found is what the other two methods share: each hands it to dpkg-deb,
 * so they work only after SetUp has passed. When dpkg-deb fails they record a non-fatal failure
 * and still return a value, so a test can go on to report more.
 */
#include "tests/release/package_fixture.hpp"

#include "tests/release/suite_programs.hpp"
#include "tests/support/run_program.hpp"

namespace release {

namespace {

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void PackageTest::SetUp() {
  const std::string out = dir_.file("out");
  const auto cpack = test_support::run_program(
      CPACK_PROGRAM, {"-G", "DEB", "--config", std::string(SUITE_BUILD_DIR) + "/CPackConfig.cmake", "-B", out}, "");
  ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
  // The part after the version, by Debian's naming the architecture, is left open, so the tests do
  // not depend on the machine.
  const std::string prefix = std::string("dumpsuite_") + SUITE_PACKAGE_VERSION + "_";
  for (const std::string& name : folder_names(out)) {
    // If more than one name fits, the last in sorted order wins.
    if (name.rfind(prefix, 0) == 0 && ends_with(name, ".deb")) deb_ = out + "/" + name;
  }
  ASSERT_FALSE(deb_.empty()) << "no " << prefix << "*.deb in " << out;
}

std::string PackageTest::field(const std::string& name) const {
  const auto result = test_support::run_program(DPKG_DEB_PROGRAM, {"-f", deb_, name}, "");
  EXPECT_EQ(result.status, 0) << result.err;
  // dpkg-deb ends the value with a newline, which would break exact comparisons.
  std::string value = result.out;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string PackageTest::extract() const {
  const std::string root = dir_.file("root");
  const auto result = test_support::run_program(DPKG_DEB_PROGRAM, {"-x", deb_, root}, "");
  EXPECT_EQ(result.status, 0) << result.err;
  return root;
}

}  // namespace release
