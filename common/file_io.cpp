/*
 * Loops around stdio calls that may move fewer bytes than asked, adding up the count until n is
 * reached or a call moves nothing, and a seek that checks its range first.
 */
#include "common/file_io.hpp"


#include <limits>
#include <string_view>


namespace common {

bool read_exact(std::FILE* file, void* buffer, std::size_t n) {
  auto* at = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const std::size_t got = std::fread(at + done, 1, n - done, file);
    // End of file and error look alike here; feof or ferror tells them apart. Bytes already read
    // stay in buffer.
    if (got == 0) return false;
    done += got;
  }
  return true;
}

std::size_t read_up_to(std::FILE* file, void* buffer, std::size_t n) {
  auto* at = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const std::size_t got = std::fread(at + done, 1, n - done, file);
    if (got == 0) break;
    done += got;
  }
  return done;
}

bool seek_to(std::FILE* file, std::uint64_t offset) {
  // off_t is signed, so a larger offset would not survive the cast below.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool write_exact(std::FILE* file, const void* buffer, std::size_t n) {
  const auto* at = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const std::size_t put = std::fwrite(at + done, 1, n - done, file);
    if (put == 0) return false;
    done += put;
  }
  return true;
}

}  // namespace common
