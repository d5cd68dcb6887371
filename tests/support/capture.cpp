/*
 * Hands body an Output over a temporary file's descriptor, ends that Output's life at the inner
 * brace, and then rewinds the file and reads it in chunks.
 */
#include "tests/support/capture.hpp"

#include <gtest/gtest.h>

namespace test_support {

std::string capture(const std::function<void(common::Output&)>& body) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) {
    ADD_FAILURE() << "cannot make a temporary file";
    return {};
  }
  {
    common::Output out(fileno(file));
    body(out);
  }
  std::rewind(file);
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  std::fclose(file);
  return text;
}

}  // namespace test_support
