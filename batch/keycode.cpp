// keycode: turns the first character the user types into an exit code for a batch script:
// "0" to "9" give 0 to 9, "A" to "Z" and "a" to "z" give 10 to 35, anything else 0. With no
// input at all the answer is 0, as for any other character.
#include <cstdio>

namespace {

int code_of(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 0;
}

}  // namespace

int main() { return code_of(std::getchar()); }
