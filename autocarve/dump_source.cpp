#include "autocarve/dump_source.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "common/file_io.hpp"

namespace autocarve {

DumpSource::DumpSource(const char* name, common::Storage storage)
    : name_(name), storage_(storage), file_(common::open_for_read(name)) {
  struct stat info;
  if (file_ == nullptr || ::fstat(::fileno(file_), &info) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    // A folder of that name holds no dump: the next source is tried.
    std::fclose(file_);
    file_ = nullptr;
    return;
  }
  if (info.st_size > 0) size_ = static_cast<std::uint64_t>(info.st_size);
}

DumpSource::~DumpSource() {
  if (file_ != nullptr) std::fclose(file_);
}

bool DumpSource::seek(std::uint64_t position) {
  return ::fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
}

bool DumpSource::read_on(void* buffer, std::size_t n) { return common::read_exact(file_, buffer, n); }

void reverse_words(std::uint8_t* bytes, std::size_t n) {
  for (std::size_t i = 0; i + 4 <= n; i += 4) std::reverse(bytes + i, bytes + i + 4);
}

}  // namespace autocarve
