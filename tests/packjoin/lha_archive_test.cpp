/*
 * Checks the archives built by gen::lha_archive in two ways: by handing them to the installed
 * lhasa program, which must test and unpack them, and by looking at the returned bytes directly.
 * The tests with lhasa write the archive into a temporary folder, run "t" and then "xf" there, and
 * compare the unpacked files with what went in. The others cover the limits of the two header
 * levels, where an empty result means that no archive could be made.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/lha_archive.hpp"

namespace {

// The archiver as the search path finds it.
std::string archiver_path() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/bin";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string candidate = std::string(folders.substr(0, colon)) + "/lhasa";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    // Without a colon this was the last folder, and the view is emptied to end the loop; npos + 1
    // would wrap to 0 and search the same folder again without end.
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
  }
  return "lhasa";
}

}  // namespace

TEST(LhaArchive, CrcIsTheOneLhaHeadersCarry) {
  // "123456789" is the customary check input for CRCs, and 0xBB3D is its result for the CRC-16
  // that LHA uses. Empty input returns the starting value, 0.
  const std::string check = "123456789";
  EXPECT_EQ(gen::lha_crc16(gen::Bytes(check.begin(), check.end())), 0xBB3D);
  EXPECT_EQ(gen::lha_crc16({}), 0);
}

TEST(LhaArchive, TheArchiverAcceptsAndUnpacksWhatWeWrite) {
  test_support::TempDir dir;
  gen::Bytes data(5000);
  // The cast keeps the low eight bits, so the bytes run 7, 38, 69 and so on and wrap at 256: index
  // 9 gives 286, stored as 30.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
  const std::string long_name = std::string(200, 'l') + ".dmp";
  // The three members cover ordinary data, a 204-character name that still fits a level 0 header,
  // and a file of no bytes.
  ASSERT_TRUE(gen::write_file(dir.file("t.lzh"),
                              gen::lha_archive({{"piece01.dmp", data}, {long_name, {'x'}}, {"empty.dat", {}}})));
  // The archiver's test command checks every member's CRC.
  const auto tested = test_support::run_program(archiver_path(), {"t", "t.lzh"}, dir.path());
  EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
  // The output is searched as well as the status, so a CRC message fails the test even if the
  // archiver exits with 0.
  EXPECT_EQ(tested.out.find("CRC"), std::string::npos) << tested.out;
  const auto unpacked = test_support::run_program(archiver_path(), {"xf", "t.lzh"}, dir.path());
  EXPECT_EQ(unpacked.status, 0) << unpacked.out << unpacked.err;
  EXPECT_TRUE(dir.read("piece01.dmp") == std::string(data.begin(), data.end()));
  EXPECT_EQ(dir.read(long_name), "x");
  EXPECT_EQ(dir.read("empty.dat"), "");
}

// Level 2 is what the hostile archives need: folders, names in their own letter case, and
// symbolic links, which Debian's lhasa makes as links (with every "/" of the target turned
// into "_", so that a link planted by an archive can only name an entry of its own folder).
TEST(LhaArchive, LevelTwoCarriesFoldersAndLinksAsTheArchiverUnpacksThem) {
  test_support::TempDir dir;
  const gen::Bytes data = {'d', 'u', 'm', 'p'};
  ASSERT_TRUE(gen::write_file(dir.file("t.lzh"), gen::lha_archive({{"sub/dir/file.dmp", data},
                                                                    {"TOP.DMP", data},
                                                                    {"ln", {}, "TOP.DMP"},
                                                                    {"sub/up", {}, ".."},
                                                                    {"abs", {}, "/etc/passwd"}},
                                                                   gen::HeaderLevel::two)));
  const auto tested = test_support::run_program(archiver_path(), {"t", "t.lzh"}, dir.path());
  EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
  EXPECT_EQ(tested.out.find("CRC"), std::string::npos) << tested.out;
  const auto unpacked = test_support::run_program(archiver_path(), {"xf", "t.lzh"}, dir.path());
  EXPECT_EQ(unpacked.status, 0) << unpacked.out << unpacked.err;
  EXPECT_EQ(dir.read("sub/dir/file.dmp"), "dump");
  EXPECT_EQ(dir.read("TOP.DMP"), "dump");
  const std::pair<const char*, const char*> links[] = {{"ln", "TOP.DMP"}, {"sub/up", ".."}, {"abs", "_etc_passwd"}};
  for (const auto& [name, target] : links) {
    // is_symlink looks at the entry itself and not at its target. It is an ASSERT because
    // read_symlink throws when the entry is not a link.
    ASSERT_TRUE(std::filesystem::is_symlink(dir.file(name))) << name;
    EXPECT_EQ(std::filesystem::read_symlink(dir.file(name)), target) << name;
  }
}

TEST(LhaArchive, ANameTooLongForItsHeaderGivesNoArchive) {
  // A level 0 header stores its size in one byte, and 22 bytes of it are not the name: 22 + 233 =
  // 255 just fits, 22 + 234 = 256 does not.
  EXPECT_TRUE(gen::lha_archive({{std::string(234, 'n'), {1}}}).empty());
  EXPECT_FALSE(gen::lha_archive({{std::string(233, 'n'), {1}}}).empty());
  EXPECT_TRUE(gen::lha_archive({{"", {1}}}).empty());
  EXPECT_TRUE(gen::lha_archive({{"link", {}, "target"}}).empty()) << "level 0 has no links";
  // Level 2 has a 16-bit header size, at most 65535, so a name of 60000 characters fits and one of
  // 70000 does not.
  EXPECT_FALSE(gen::lha_archive({{std::string(60000, 'n'), {1}}}, gen::HeaderLevel::two).empty());
  EXPECT_TRUE(gen::lha_archive({{std::string(70000, 'n'), {1}}}, gen::HeaderLevel::two).empty());
}

// A level-2 header whose size has a zero low byte would read as the end of the archive.
TEST(LhaArchive, LevelTwoHeadersNeverLookLikeTheEnd) {
  // The header grows with the name, and 599 lengths in a row span more than two steps of 256, so
  // sizes with a zero low byte would come up along the way. The size is stored low byte first,
  // which makes archive[0] the byte to check.
  for (std::size_t length = 1; length < 600; ++length) {
    const gen::Bytes archive = gen::lha_archive({{std::string(length, 'n'), {1}}}, gen::HeaderLevel::two);
    ASSERT_GE(archive.size(), 2u);
    EXPECT_NE(archive[0], 0) << length;
  }
}
