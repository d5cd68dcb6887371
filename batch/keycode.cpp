#include "batch/keycode.hpp"

namespace keycode {

namespace {

constexpr std::string_view kHelp =
    "Usage: keycode\n"
    "Read one character from standard input and answer by exit code: \"0\" to \"9\" give 0 to\n"
    "9, \"A\" to \"Z\" and \"a\" to \"z\" give 10 to 35, anything else (or no input) 0. Prints\n"
    "nothing; other arguments are ignored.\n"
    "\n"
    "  --help     this help\n"
    "  --version  the program's name and version\n";

// Only --help and --version print; a failure to print them must not read as a key.
constexpr int kOutputFailed = 255;

}  // namespace

int code_of(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 0;
}

int run(const common::Arguments&, common::Streams& io, const common::Folder&) {
  return code_of(io.in == nullptr ? EOF : std::getc(io.in));
}

constexpr common::Program kProgram{"keycode", run, kHelp, kOutputFailed};

}  // namespace keycode
