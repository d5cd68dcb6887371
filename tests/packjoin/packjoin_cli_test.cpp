#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cp932.hpp"
#include "tests/support/expect_files.hpp"
#include "tests/support/row_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/lha_archive.hpp"
#include "tools/gen/random.hpp"

namespace {

using test_support::cp932;
using test_support::TempDir;

// Piece contents that any text translation or lost chunk would change.
std::string piece(std::uint32_t seed, std::size_t size) {
  gen::Random random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random.next());
  return bytes;
}

gen::Bytes bytes_of(const std::string& text) { return gen::Bytes(text.begin(), text.end()); }

void write_archive(const TempDir& dir, const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<gen::ArchiveMember> list;
  for (const auto& [member, data] : members) list.push_back({member, bytes_of(data)});
  ASSERT_TRUE(gen::write_file(dir.file(name), gen::lha_archive(list))) << name;
}

// The archiver reports each file it unpacks on a line that opens with a carriage return; the
// tests compare packjoin's own lines.
std::string without_archiver_lines(const std::string& out) {
  std::string kept;
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] != '\r') {
      kept += out[i++];
      continue;
    }
    const std::size_t end = out.find('\n', i);
    i = end == std::string::npos ? out.size() : end + 1;
  }
  return kept;
}

const std::string kPiece1 = piece(1, 70000);  // more than one copy buffer
const std::string kPiece2 = piece(2, 513);
const std::string kPiece3 = piece(3, 1);

void two_pieces(const TempDir& dir) {
  write_archive(dir, "trc0001.lzh", {{"trc0001.dmp", kPiece1}});
  write_archive(dir, "trc0002.lzh", {{"trc0002.dmp", kPiece2}});
}

struct Row {
  const char* name;
  std::function<void(const TempDir&)> prepare;
  std::vector<std::string> args;
  std::string answer;
  std::string out;  // packjoin's own output, the archiver's lines left out
  int status;
  std::vector<std::pair<std::string, std::string>> files;  // path in the folder, contents
  std::vector<std::string> absent;
};

const std::string kMakeTrc00 = cp932("make file：trc00.DMP\n");

const Row kRows[] = {
    {"pieces of two archives join into one file, the second archive starts no join", two_pieces, {}, "",
     kMakeTrc00, 0,
     {{"trc00.DMP", kPiece1 + kPiece2}, {"trc0001.dmp", kPiece1}, {"trc0002.dmp", kPiece2}},
     {"~LHA_LIST", "~TMP_FILE"}},
    {"an older, longer joined file is replaced, not appended to or left with its tail",
     [](const TempDir& dir) {
       two_pieces(dir);
       dir.write("TRC00.DMP", std::string(100000, 'o'));
     },
     {}, "", kMakeTrc00, 0, {{"TRC00.DMP", kPiece1 + kPiece2}}, {"trc00.DMP"}},
    {"archives and pieces are found whatever their letter case, pieces joined in name order",
     [](const TempDir& dir) {
       write_archive(dir, "TRC0001.LZH", {{"trc0001.dmp", kPiece1}});
       write_archive(dir, "Trc0003.Lzh", {{"trc0003.dmp", kPiece3}});
       dir.write("TRC0002.DMP", kPiece2);
     },
     {}, "", kMakeTrc00, 0, {{"trc00.DMP", kPiece1 + kPiece2 + kPiece3}}, {}},
    {"an archive whose base name does not end in 01 is unpacked and never joined",
     [](const TempDir& dir) { write_archive(dir, "dump.lzh", {{"dump01.dmp", kPiece2}}); }, {}, "", "", 0,
     {{"dump01.dmp", kPiece2}}, {"dump.DMP", "dump0.DMP"}},
    {"an archive the archiver fails on does not stop the run",
     [](const TempDir& dir) {
       two_pieces(dir);
       gen::Bytes archive = gen::lha_archive({{"bad.dat", bytes_of("spoilt data")}});
       archive[archive.size() - 2] ^= 1;  // the member's data no longer match their CRC
       ASSERT_TRUE(gen::write_file(dir.file("bad.lzh"), archive));
     },
     {}, "", kMakeTrc00, 0, {{"trc00.DMP", kPiece1 + kPiece2}}, {}},
    {"no archive at all", [](const TempDir& dir) { dir.write("trc0001.dmp", kPiece1); }, {}, "",
     "No such lha files\n", 1, {}, {"~LHA_LIST", "trc00.DMP"}},
    {"an existing target folder is used without a question",
     [](const TempDir& dir) {
       two_pieces(dir);
       std::filesystem::create_directory(dir.file("out"));
     },
     {"out"}, "", kMakeTrc00, 0,
     {{"out/trc00.DMP", kPiece1 + kPiece2}, {"out/trc0002.dmp", kPiece2}}, {"trc0001.dmp", "trc00.DMP"}},
    {"a missing target folder is made on the answer y", two_pieces, {"out"}, "y\n",
     "make directory? : out [Y/N]" + kMakeTrc00, 0, {{"out/trc00.DMP", kPiece1 + kPiece2}}, {"trc00.DMP"}},
    {"an upper-case Y is yes as well", two_pieces, {"out"}, "  Y",
     "make directory? : out [Y/N]" + kMakeTrc00, 0, {{"out/trc00.DMP", kPiece1 + kPiece2}}, {}},
    {"any other answer stops before anything is unpacked", two_pieces, {"out"}, "yes\n",
     "make directory? : out [Y/N]Stop.\n", 1, {}, {"out", "trc0001.dmp"}},
    {"no answer at all stops", two_pieces, {"out"}, "", "make directory? : out [Y/N]Stop.\n", 1, {}, {"out"}},
    {"an answer of any length is read whole", two_pieces, {"out"}, std::string(100000, 'y'),
     "make directory? : out [Y/N]Stop.\n", 1, {}, {"out"}},
    {"a target that cannot be made",
     two_pieces, {"no/such/folder"}, "y\n",
     "make directory? : no/such/folder [Y/N]Failed to make directory: no/such/folder\n", 1, {}, {"no"}},
    {"a target that is a file",
     [](const TempDir& dir) {
       two_pieces(dir);
       dir.write("out", "x");
     },
     {"out"}, "", "Failed to make directory \"out\"; File exists\n", 1, {{"out", "x"}}, {"trc0001.dmp"}},
    {"a piece that cannot be opened stops the join, keeping what was joined",
     [](const TempDir& dir) {
       two_pieces(dir);
       ASSERT_EQ(::symlink("nowhere", dir.file("trc0003.dmp").c_str()), 0);
     },
     {}, "", kMakeTrc00 + "cannot open trc0003.dmp\n", 1, {{"trc00.DMP", kPiece1 + kPiece2}}, {"~TMP_FILE"}},
    {"a piece that cannot be read stops the join",
     [](const TempDir& dir) {
       two_pieces(dir);
       // Reading the first page of a process's memory fails with an I/O error.
       ASSERT_EQ(::symlink("/proc/self/mem", dir.file("trc0003.dmp").c_str()), 0);
     },
     {}, "", kMakeTrc00 + "cannot read trc0003.dmp\n", 1, {{"trc00.DMP", kPiece1 + kPiece2}}, {"~TMP_FILE"}},
    {"a joined file that cannot be created",
     [](const TempDir& dir) {
       two_pieces(dir);
       std::filesystem::create_directory(dir.file("trc00.DMP"));
     },
     {}, "", "cannot open trc00.DMP\n", 1, {{"trc0001.dmp", kPiece1}}, {"~TMP_FILE"}},
    {"an archive listing that cannot be written",
     [](const TempDir& dir) {
       two_pieces(dir);
       std::filesystem::create_directory(dir.file("~LHA_LIST"));
     },
     {}, "", "DIR not found\n", 1, {}, {"trc0001.dmp"}},
    {"names longer than a listing line of 127 characters work whole",
     [](const TempDir& dir) {
       const std::string base(150, 'n');
       write_archive(dir, base + "01.lzh", {{base + "01.dmp", kPiece1}});
       write_archive(dir, base + "02.lzh", {{base + "02.dmp", kPiece2}});
     },
     {}, "", cp932("make file：" + std::string(150, 'n') + ".DMP\n"), 0,
     {{std::string(150, 'n') + ".DMP", kPiece1 + kPiece2}}, {}},
    {"shell metacharacters in names are just characters",
     [](const TempDir& dir) {
       write_archive(dir, "a;touch PWNED;b01.lzh", {{"a;touch PWNED;b01.dmp", kPiece1}});
       write_archive(dir, "$(touch PWNED2).lzh", {{"inside2.dat", kPiece2}});
       write_archive(dir, "`touch PWNED3` & x.lzh", {{"inside3.dat", kPiece3}});
     },
     {}, "", cp932("make file：a;touch pwned;b.DMP\n"), 0,
     {{"a;touch pwned;b.DMP", kPiece1}, {"inside2.dat", kPiece2}, {"inside3.dat", kPiece3}},
     {"PWNED", "PWNED2", "PWNED3"}},
};

// Failures name the row, not its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class PackjoinCli : public testing::TestWithParam<Row> {};

TEST_P(PackjoinCli, UnpacksAndJoins) {
  const Row& row = GetParam();
  TempDir dir;
  row.prepare(dir);
  const auto result = test_support::run_program(test_support::program_path("packjoin"), row.args, dir.path(),
                                                row.answer);
  EXPECT_EQ(test_support::utf8_from_cp932(without_archiver_lines(result.out)), test_support::utf8_from_cp932(row.out));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, row.status);
  test_support::expect_files(dir, row.files, row.absent);
}

INSTANTIATE_TEST_SUITE_P(Rows, PackjoinCli, testing::ValuesIn(kRows), test_support::RowName{});

}  // namespace

// The folder question must be on the screen before the archiver starts printing.
TEST(PackjoinOrder, TheQuestionIsShownBeforeTheArchiverRuns) {
  TempDir dir;
  two_pieces(dir);
  const auto result = test_support::run_program(test_support::program_path("packjoin"), {"out"}, dir.path(), "y\n");
  EXPECT_EQ(result.out.rfind("make directory? : out [Y/N]\r", 0), 0u) << result.out;
  const std::size_t made = result.out.find(kMakeTrc00);
  ASSERT_NE(made, std::string::npos);
  EXPECT_EQ(made + kMakeTrc00.size(), result.out.size()) << "the join follows every unpack";
}

TEST(PackjoinArchiver, MissingArchiverStopsTheRun) {
  TempDir dir;
  two_pieces(dir);
  TempDir empty_path;
  const char* old_path = std::getenv("PATH");
  const std::string saved = old_path ? old_path : "";
  ::setenv("PATH", empty_path.path().c_str(), 1);
  const auto result = test_support::run_program(test_support::program_path("packjoin"), {}, dir.path());
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(result.out, "LHA not found\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(dir.exists("trc00.DMP"));
}

// At most 255 archives: the listing is tested for room before each name is read.
TEST(PackjoinLimit, TwoHundredFiftyFiveArchivesAreHandledAndTheNextOneStops) {
  for (const int count : {255, 256}) {
    SCOPED_TRACE(count);
    TempDir dir;
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(1000 + i).substr(1);
      write_archive(dir, "p" + number + "x.lzh", {{"p" + number + "x.dat", number}});
    }
    const auto result = test_support::run_program(test_support::program_path("packjoin"), {}, dir.path());
    if (count == 255) {
      EXPECT_EQ(without_archiver_lines(result.out), "");
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(dir.read("p000x.dat"), "000");
      EXPECT_EQ(dir.read("p254x.dat"), "254");
      EXPECT_FALSE(dir.exists("~LHA_LIST"));
    } else {
      EXPECT_EQ(result.out, "lha files over 256\n");
      EXPECT_EQ(result.status, 1);
      EXPECT_FALSE(dir.exists("p000x.dat"));
      EXPECT_TRUE(dir.exists("~LHA_LIST")) << "the listing stays after the limit stops the run";
    }
  }
}
