#include "tests/fuzz/fuzz_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

namespace {

std::filesystem::path private_folder;

void remove_private_folder() {
  std::error_code ignored;
  if (!private_folder.empty()) std::filesystem::remove_all(private_folder, ignored);
}

}  // namespace

void enter_private_folder() {
  // Memory-backed when the machine has it: every run writes and removes files.
  const char* parent = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(parent) + "/suite-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
    std::perror(pattern.c_str());
    std::abort();
  }
  private_folder = pattern;
  std::atexit(remove_private_folder);
}

void clear_folder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

void write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

void InputBytes::write_files(std::initializer_list<const char*> names) {
  std::size_t left = names.size();
  for (const char* name : names) {
    std::size_t length = size_;
    if (--left != 0) {
      length = take();
      length |= static_cast<std::size_t>(take()) << 8;
    }
    const InputBytes part = split(length);
    write_file(name, part.data(), part.size());
  }
}

int null_output() {
  static const int fd = ::open("/dev/null", O_WRONLY);
  return fd;
}

}  // namespace fuzz
