#include "autocarve/dump_source.hpp"

#include <sys/stat.h>

#include "common/file_io.hpp"

namespace autocarve {

DumpSource::DumpSource(const common::Folder& folder, const char* name, common::Storage storage,
                       common::KnownEntries& known)
    : name_(name), storage_(storage), file_(folder.open_input(name, nullptr, &known)) {
  struct stat info;
  if (file_ != nullptr && ::fstat(::fileno(file_), &info) == 0 && info.st_size > 0) {
    size_ = static_cast<std::uint64_t>(info.st_size);
  }
}

DumpSource::~DumpSource() {
  if (file_ != nullptr) std::fclose(file_);
}

bool DumpSource::seek(std::uint64_t position) { return common::seek_to(file_, position); }

bool DumpSource::read_on(void* buffer, std::size_t n) { return common::read_exact(file_, buffer, n); }

}  // namespace autocarve
