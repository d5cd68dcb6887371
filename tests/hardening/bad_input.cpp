#include "tests/hardening/bad_input.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "common/dump_names.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace hardening {

namespace {

// Under the sanitizers a damaged dump may take longer, but never this long.
constexpr int kRunSeconds = 30;
constexpr int kLastSignal = 64;

constexpr const char* kSanitizerReports[] = {"ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer",
                                             "ERROR: UndefinedBehaviorSanitizer"};

std::string read_whole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_whole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file) << "cannot write " << path;
}

constexpr const char* kOutsideBytes = "a file outside the working folder\n";

std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void place_input(const std::filesystem::path& folder, const BadInput& input) {
  for (const auto& [name, bytes] : input.files) write_whole(folder / name, bytes);
  for (const auto& [name, target] : input.links) std::filesystem::create_symlink(target, folder / name);
  for (const std::string& name : input.fifos) {
    ASSERT_EQ(::mkfifo((folder / name).c_str(), 0666), 0) << name;
  }
}

void expect_inputs_kept(const std::filesystem::path& folder, const BadInput& input) {
  for (const auto& [name, bytes] : input.files) {
    const bool kept = std::find(input.kept.begin(), input.kept.end(), name) != input.kept.end();
    if (!kept && !common::is_dump_name(name)) continue;
    EXPECT_TRUE(read_whole(folder / name) == bytes) << name << " was changed";
  }
}

}  // namespace

void expect_survives(const std::string& program, const BadInput& input) {
  SCOPED_TRACE(program + ": " + input.name);
  const test_support::TempDir parent;
  const std::filesystem::path folder = std::filesystem::path(parent.path()) / "work";
  const std::filesystem::path outside = folder / kOutsideFile;
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(outside.parent_path());
  write_whole(outside, kOutsideBytes);
  place_input(folder, input);

  const test_support::RunResult run =
      test_support::run_program(test_support::program_path(program), input.args, folder.string(),
                                input.stdin_text, kRunSeconds);
  // run_program reports a signal as 128 + its number; exit codes such as 255 lie above them.
  const bool signalled = run.status > 128 && run.status <= 128 + kLastSignal;
  EXPECT_FALSE(signalled) << "ended by signal " << run.status - 128 << " or stopped after " << kRunSeconds << " s";
  for (const char* report : kSanitizerReports) {
    EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
  }
  if (!input.expect.empty()) {
    EXPECT_NE((run.out + run.err).find(input.expect), std::string::npos)
        << "expected \"" << input.expect << "\" in:\n" << run.out << run.err;
  }
  EXPECT_EQ(parent.names(), (std::vector<std::string>{"outside", "work"}))
      << "a file was written outside the working folder";
  EXPECT_EQ(names_in(outside.parent_path()), std::vector<std::string>{"victim"}) << "a file was made outside";
  EXPECT_EQ(read_whole(outside), kOutsideBytes) << "a file outside the working folder was written";
  expect_inputs_kept(folder, input);
}

const Files& generated(const std::vector<std::string>& command) {
  static std::map<std::vector<std::string>, Files> made;
  const auto known = made.find(command);
  if (known != made.end()) return known->second;
  Files& files = made[command];
  const test_support::TempDir folder;
  std::vector<std::string> args{command.front(), folder.path()};
  args.insert(args.end(), command.begin() + 1, command.end());
  const test_support::RunResult run =
      test_support::run_program(test_support::program_path("dumpgen"), args, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    files[entry.path().filename().string()] = read_whole(entry.path());
  }
  EXPECT_FALSE(files.empty()) << "dumpgen " << command.front() << " wrote nothing";
  return files;
}

std::string cut(const std::string& bytes, std::uint64_t size) { return bytes.substr(0, size); }

std::string filled(std::uint64_t size, char byte) { return std::string(size, byte); }

std::string random_bytes(std::uint64_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string with_word(std::string bytes, std::uint64_t offset, std::uint32_t value, bool least_first) {
  if (offset + 4 > bytes.size()) bytes.resize(offset + 4, '\0');
  for (int i = 0; i < 4; ++i) {
    const int shift = least_first ? 8 * i : 24 - 8 * i;
    bytes[offset + i] = static_cast<char>((value >> shift) & 0xFF);
  }
  return bytes;
}

std::vector<std::string> hostile_names(const std::string& stem) {
  return {
      "../" + stem,
      "sub/" + stem,
      "/proc/self/" + stem,  // absolute, and nothing can be created there
      "..",
      stem + ";touch ../escaped",
      "$(touch ../escaped)" + stem,
      "`touch ../escaped`" + stem,
      stem + " | cat > ../escaped",
      stem + std::string(200, 'x'),
      stem + std::string(300, 'x'),  // past the 257 characters kept of a name, and past NAME_MAX
  };
}

BadInput without(const BadInput& good, const std::vector<std::string>& names, const std::string& expect) {
  BadInput bad = good;
  bad.name = "without";
  for (const std::string& name : names) {
    bad.name += " " + name;
    bad.files.erase(name);
  }
  bad.expect = expect;
  return bad;
}

void add_file_damages(std::vector<BadInput>& cases, const BadInput& good, const std::string& name,
                      const std::vector<std::uint64_t>& boundaries, const std::string& expect_when_cut) {
  const std::string& bytes = good.files.at(name);
  const auto variant = [&](const std::string& what, std::string damaged, const std::string& expect) {
    BadInput bad = good;
    bad.name = name + " " + what;
    bad.files[name] = std::move(damaged);
    bad.expect = expect;
    cases.push_back(std::move(bad));
  };
  variant("empty", "", expect_when_cut);
  variant("all zeros", filled(bytes.size(), '\0'), "");
  variant("all 0xFF", filled(bytes.size(), '\xFF'), "");
  variant("random bytes", random_bytes(bytes.size(), static_cast<std::uint32_t>(bytes.size())), "");
  for (const std::uint64_t boundary : boundaries) {
    // A file cut at the end of what the program reads is whole to it.
    const bool whole = boundary == boundaries.back();
    if (boundary < bytes.size()) {
      variant("cut at " + std::to_string(boundary), cut(bytes, boundary), whole ? "" : expect_when_cut);
    }
    if (boundary > 0 && boundary <= bytes.size()) {
      variant("cut at " + std::to_string(boundary - 1), cut(bytes, boundary - 1), expect_when_cut);
    }
  }
}

void add_with_option(std::vector<BadInput>& cases, const std::string& option) {
  BadInput copy = cases.back();
  copy.name += " with " + option;
  copy.args.insert(copy.args.begin(), option);
  cases.push_back(std::move(copy));
}

}  // namespace hardening
