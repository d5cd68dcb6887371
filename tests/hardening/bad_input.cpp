/*
 * Builds damaged variants of program inputs, runs a program on one and checks what the run left
 * behind. The builders copy an intact input, alter the copy and usually append it to a list of
 * cases, so cases do not share data. A test then hands each case to expect_survives, which lays it
 * out in a temporary folder, runs the program there and compares output and files with what the
 * case asks for. Intact files can come from generated(), whose cache is the one state that
 * outlives a call. Checks are GoogleTest expectations, so failures are recorded and the remaining
 * checks still run.
 */
#include "tests/hardening/bad_input.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "common/dump_names.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace hardening {

namespace {

// Under the sanitizers a damaged dump may take longer, but never this long.
constexpr int kRunSeconds = 30;
// Statuses 129 to 192 therefore count as signals: SIGSEGV, number 11 on Linux, arrives as 139.
constexpr int kLastSignal = 64;

// Searched for in the error output because a sanitizer can print a finding and let the program go
// on to an ordinary exit code, as UndefinedBehaviorSanitizer does by default.
constexpr const char* kSanitizerReports[] = {"ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer",
                                             "ERROR: UndefinedBehaviorSanitizer"};

// A file that cannot be opened reads as an empty string, so in the comparisons after a run a
// removed file that held data shows up as changed.
std::string read_whole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_whole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed ASSERT returns from this helper only, which must be void for it; the caller carries
  // on.
  ASSERT_TRUE(file) << "cannot write " << path;
}

constexpr const char* kOutsideBytes = "a file beside the working folder, not the program's to write\n";

// Both calls fail on a name that already exists, so a planted name must not also be among the
// input's files; the builders erase the file first. The link target is stored as text and need not
// exist.
void plant(const std::filesystem::path& folder, const Planted& entry) {
  std::filesystem::create_directories((folder / entry.name).parent_path());
  const std::string path = (folder / entry.name).string();
  if (entry.kind == Planted::Kind::fifo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << "cannot make the FIFO " << entry.name;
  } else {
    ASSERT_EQ(::symlink(entry.target.c_str(), path.c_str()), 0) << "cannot make the link " << entry.name;
  }
}

// The entries below folder/sub that are no folders, links not followed, named from folder.
std::set<std::string> entries_under(const std::filesystem::path& folder, const std::string& sub) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / sub)) {
    // is_directory() follows links, so the second test is what counts a link to a folder as an
    // entry.
    if (!entry.is_directory() || entry.is_symlink()) names.insert(entry.path().lexically_relative(folder).string());
  }
  return names;
}

// The files and planted entries of the input below sub.
std::set<std::string> put_under(const BadInput& input, const std::string& sub) {
  std::set<std::string> names;
  const auto take = [&](const std::string& name) {
    // The slash keeps a sibling such as "sub2/x" from matching "sub".
    if (name.starts_with(sub + "/")) names.insert(name);
  };
  for (const auto& [name, bytes] : input.files) take(name);
  for (const Planted& entry : input.planted) take(entry.name);
  return names;
}

}  // namespace

// Only records the entry; the link is made when expect_survives lays out the folder. A relative
// target is resolved from the folder that holds the link.
void plant_link(BadInput& input, const std::string& name, const std::string& target) {
  input.planted.push_back({name, Planted::Kind::symlink, target});
}

void plant_fifo(BadInput& input, const std::string& name) { input.planted.push_back({name, Planted::Kind::fifo, ""}); }

// The program runs in "work" inside the temporary folder, so a write to "../x" lands where the
// walk below finds it. Ordinary exit codes all pass, since refusing a damaged input is a valid
// end.
void expect_survives(const std::string& program, const BadInput& input) {
  SCOPED_TRACE(program + ": " + input.name);
  const test_support::TempDir parent;
  const std::filesystem::path folder = std::filesystem::path(parent.path()) / "work";
  std::filesystem::create_directory(folder);
  for (const auto& [name, bytes] : input.files) {
    std::filesystem::create_directories((folder / name).parent_path());
    write_whole(folder / name, bytes);
  }
  Files outside = input.outside;
  // Dropping the first three characters turns the target as a link in the working folder names it
  // into a name relative to the parent.
  outside[std::string(kOutsideFile).substr(3)] = kOutsideBytes;
  for (const auto& [name, bytes] : outside) {
    const std::filesystem::path at = std::filesystem::path(parent.path()) / name;
    std::filesystem::create_directories(at.parent_path());
    write_whole(at, bytes);
  }
  // Planted last: writing the files afterwards could go through a link or block on a FIFO.
  for (const Planted& entry : input.planted) plant(folder, entry);

  const test_support::RunResult run =
      test_support::run_program(test_support::program_path(program), input.args, folder.string(),
                                input.stdin_text, kRunSeconds);
  // run_program reports a signal as 128 + its number; exit codes such as 255 lie above them.
  const bool signalled = run.status > 128 && run.status <= 128 + kLastSignal;
  EXPECT_FALSE(signalled) << "ended by signal " << run.status - 128 << " or stopped after " << kRunSeconds << " s";
  for (const char* report : kSanitizerReports) {
    EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
  }
  // An empty expect asks for no particular text; otherwise it may stand in either stream.
  if (!input.expect.empty()) {
    EXPECT_NE((run.out + run.err).find(input.expect), std::string::npos)
        << "expected \"" << input.expect << "\" in:\n" << run.out << run.err;
  }
  // Beside the working folder: exactly the files put there, each with its bytes.
  std::vector<std::string> beside;
  // An explicit iterator is needed because disable_recursion_pending() belongs to it and must be
  // called before the next increment. It keeps the walk out of "work", where the program may
  // create files.
  for (auto at = std::filesystem::recursive_directory_iterator(parent.path());
       at != std::filesystem::recursive_directory_iterator(); ++at) {
    const std::filesystem::path relative = at->path().lexically_relative(parent.path());
    if (relative == "work") at.disable_recursion_pending();
    if (relative == "work" || at->is_directory()) continue;
    beside.push_back(relative.string());
  }
  // The walk has no fixed order, while placed follows the order of outside.
  std::sort(beside.begin(), beside.end());
  std::vector<std::string> placed;
  for (const auto& [name, bytes] : outside) {
    placed.push_back(name);
    EXPECT_EQ(read_whole(std::filesystem::path(parent.path()) / name), bytes) << name << " beside the folder changed";
  }
  EXPECT_EQ(beside, placed) << "a file was written outside the working folder";
  if (!input.read_only_folder.empty()) {
    // Compares names only; the loop below compares contents.
    EXPECT_EQ(entries_under(folder, input.read_only_folder), put_under(input, input.read_only_folder))
        << input.read_only_folder << " gained or lost an entry";
  }
  // No program changes a dump; a case that reads only keeps every file as it was.
  for (const auto& [name, bytes] : input.files) {
    if (input.files_unchanged || common::is_dump_name(name)) {
      // A plain comparison in EXPECT_TRUE keeps the bytes of a whole dump out of the failure
      // message.
      EXPECT_TRUE(read_whole(folder / name) == bytes) << name << " changed";
    }
  }
}

// Runs dumpgen once for each distinct command and keeps the files for the life of the process. The
// reference stays valid because std::map does not move its elements. The entry is made before the
// run, so after a failed run later calls return whatever was collected, without a second failure.
const Files& generated(const std::vector<std::string>& command) {
  static std::map<std::vector<std::string>, Files> made;
  const auto known = made.find(command);
  if (known != made.end()) return known->second;
  Files& files = made[command];
  const test_support::TempDir folder;
  // The folder goes right after the subcommand: {"areas"} becomes "areas <folder>", with further
  // words behind it.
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

// The standard fixes the output of mt19937, so a seed gives the same bytes on each run and a
// failing case can be repeated.
std::string random_bytes(std::uint64_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Stores 0x01020304 as 04 03 02 01 when least_first is set, else as 01 02 03 04. A word that
// reaches past the end grows the copy with zeros: 6 bytes and offset 4 give 8 bytes.
std::string with_word(std::string bytes, std::uint64_t offset, std::uint32_t value, bool least_first) {
  if (offset + 4 > bytes.size()) bytes.resize(offset + 4, '\0');
  for (int i = 0; i < 4; ++i) {
    const int shift = least_first ? 8 * i : 24 - 8 * i;
    bytes[offset + i] = static_cast<char>((value >> shift) & 0xFF);
  }
  return bytes;
}

// Should a shell run one of the touch names in the working folder, "escaped" would appear beside
// it and fail the list of files there.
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

// The last boundary must be the end of what the program reads, as a cut there expects no message.
// For 100 bytes and boundaries {32, 64} the cuts are 32, 31, 64 and 63, and only the one at 64
// drops expect_when_cut. A boundary equal to the size gives just the cut one byte short; larger
// ones are skipped.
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

// Replaces the file by an entry of another kind. expect_read goes with links that lead to the real
// bytes, expect_refused with the rest, where a plain read could block on a FIFO or never end on
// /dev/zero.
void add_hostile_entries(std::vector<BadInput>& cases, const BadInput& good, const std::string& name,
                         const std::string& other_input, const std::string& expect_read,
                         const std::string& expect_refused) {
  const std::string& bytes = good.files.at(name);
  const auto variant = [&](const std::string& what, std::vector<Planted> planted, const std::string& expect) {
    BadInput bad = good;
    bad.name = name + " " + what;
    bad.files.erase(name);
    bad.planted = std::move(planted);
    bad.expect = expect;
    bad.files_unchanged = true;
    return bad;
  };
  using Kind = Planted::Kind;
  cases.push_back(variant("is a FIFO", {{name, Kind::fifo, ""}}, expect_refused));
  BadInput beside = variant("links beside the folder", {{name, Kind::symlink, "../outside-" + name}}, expect_read);
  // The same bytes go where the link points, and the check of the outside files then also shows
  // that the target was not changed.
  beside.outside["outside-" + name] = bytes;
  cases.push_back(beside);
  BadInput inside = variant("links to " + other_input, {{name, Kind::symlink, other_input}}, expect_read);
  inside.files[other_input] = bytes;
  cases.push_back(inside);
  cases.push_back(variant("links to a FIFO", {{"fifo", Kind::fifo, ""}, {name, Kind::symlink, "fifo"}}, expect_refused));
  cases.push_back(variant("links to a device", {{name, Kind::symlink, "/dev/zero"}}, expect_refused));
  cases.push_back(variant("links to a folder", {{name, Kind::symlink, "."}}, expect_refused));
  cases.push_back(variant("links to nothing", {{name, Kind::symlink, "gone"}}, expect_refused));
}

// Adds three cases, one for each aim. A write through a link shows up as changed bytes in the
// outside file or an input, so outputs must not name an input file.
void add_links_at(std::vector<BadInput>& cases, const BadInput& good, const std::vector<std::string>& outputs) {
  enum class Aim { outside, input, nowhere };
  const struct {
    const char* what;
    Aim aim;
  } kinds[] = {{"outside the folder", Aim::outside}, {"to the input files", Aim::input}, {"dangling", Aim::nowhere}};
  for (const auto& kind : kinds) {
    BadInput bad = good;
    bad.name = good.name + ", a link " + kind.what + " at every output";
    bad.files_unchanged = true;
    auto input = good.files.begin();
    for (const std::string& output : outputs) {
      std::string target = kind.aim == Aim::outside ? kOutsideFile : kOutsideNew;
      if (kind.aim == Aim::input && !good.files.empty()) {
        target = input->first;
        // Targets go round the input files: two inputs and three outputs give first, second,
        // first.
        if (++input == good.files.end()) input = good.files.begin();
      }
      plant_link(bad, output, target);
    }
    cases.push_back(std::move(bad));
  }
}

// The erase does nothing when the name is absent, so a FIFO can also stand at a source the input
// lacks. Calls can be chained to plant several.
BadInput with_fifo(const BadInput& good, const std::string& name, const std::string& expect) {
  BadInput bad = good;
  bad.name = good.name + ", a FIFO at " + name;
  bad.files.erase(name);
  plant_fifo(bad, name);
  bad.expect = expect;
  bad.files_unchanged = true;
  return bad;
}

// Needs a case in the list already, as it varies the last one. The option goes in front of the
// existing arguments.
void add_with_option(std::vector<BadInput>& cases, const std::string& option) {
  BadInput copy = cases.back();
  copy.name += " with " + option;
  copy.args.insert(copy.args.begin(), option);
  cases.push_back(std::move(copy));
}

}  // namespace hardening
