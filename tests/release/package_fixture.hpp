// The Debian package, built from this build tree as `make package` builds it from the release
// tree, in a scratch folder of each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.hpp"

namespace release {

class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // One control field of the package.
  std::string field(const std::string& name) const;

  // Unpacks the package into a scratch root, as dpkg would below /, and returns the root.
  std::string extract() const;

  test_support::TempDir dir_;
  std::string deb_;  // path of the .deb
};

}  // namespace release
