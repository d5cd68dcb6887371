// A hardware-status area file as dumpcarve writes it, with the flag bytes a test needs.
#pragma once

#include <cstddef>
#include <string>

namespace batch_test {

// Two records of 5120 bytes, "N" everywhere but bytes 9 and 10 of each record, which
// flags9[record] and flags10[record] give; then cut to size, or padded with "L" up to it, so
// that bytes a short file lacks would read as the flag if the program made them up.
inline std::string status_file(const char* flags9, const char* flags10, std::size_t size = 10240) {
  std::string file(10240, 'N');
  for (std::size_t record = 0; record < 2; ++record) {
    file[record * 5120 + 9] = flags9[record];
    file[record * 5120 + 10] = flags10[record];
  }
  file.resize(size, 'L');
  return file;
}

}  // namespace batch_test
