// Names for the rows of a parameterised test table, built from each row's own name.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// The row's name as GoogleTest accepts it: every character that is not a letter or a digit
// becomes '_'.
std::string test_name_of(std::string_view row_name);

// The name generator for INSTANTIATE_TEST_SUITE_P over rows that have a `name` text.
struct RowName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return test_name_of(info.param.name);
  }
};

}  // namespace test_support
