// What a piece of code writes to a common::Output, read back as bytes.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "common/output.hpp"

namespace test_support {

// Runs body on an Output over an unnamed temporary file and returns what it wrote.
std::string capture(const std::function<void(common::Output&)>& body);

}  // namespace test_support
