// A fresh working folder for one test, removed with everything in it at the end.
#pragma once

#include <string>
#include <vector>

namespace test_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Names of the folder's entries, sorted, without "." and "..".
  std::vector<std::string> names() const;

 private:
  std::string path_;
};

}  // namespace test_support
