/*
 * Converts text between UTF-8 and code page 932 with iconv in a single call; both public functions
 * only choose the direction.
 */
#include "tests/support/cp932.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

namespace test_support {

namespace {

std::string convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    return {};
  }
  // Four output bytes per input byte plus 16, so 3 bytes get room for 28.
  std::string result(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out = result.data();
  std::size_t out_left = result.size();
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
    ADD_FAILURE() << "cannot convert text to " << to << ": " << text;
  }
  iconv_close(cd);
  // Cuts off the unused tail; after a failed conversion the part already converted remains.
  result.resize(result.size() - out_left);
  return result;
}

}  // namespace

std::string cp932(std::string_view utf8) { return convert(utf8, "CP932", "UTF-8"); }

std::string utf8_from_cp932(std::string_view bytes) { return convert(bytes, "UTF-8", "CP932"); }

}  // namespace test_support
