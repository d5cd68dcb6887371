// Expected texts are written as UTF-8 in the tests; the programs print code page 932.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// The code page 932 bytes of a UTF-8 text (fails the calling test on a text it cannot convert).
std::string cp932(std::string_view utf8);

// The UTF-8 text of code page 932 bytes, for readable failure messages.
std::string utf8_from_cp932(std::string_view bytes);

}  // namespace test_support
