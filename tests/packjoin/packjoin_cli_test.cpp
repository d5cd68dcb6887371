/*
 * Runs packjoin on folders of generated archives and pieces and compares its output, exit status
 * and the files it leaves. Most cases are rows of a table: a prepare function fills a temporary
 * folder, the program runs with the row's arguments and answer, and its output, stripped of the
 * archiver's lines, must equal the expected text. The tests after the table cover what a row does
 * not hold: the archiver's raw lines, a changed environment, a file-size limit, and a call inside
 * the test process. Environment and limits belong to the whole test process, so the tests that
 * change them undo the change right after the run.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/program.hpp"
#include "packjoin/run.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/cp932.hpp"
#include "tests/support/row_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/lha_archive.hpp"
#include "tools/gen/random.hpp"

namespace {

using test_support::cp932;
using test_support::CliRow;
using test_support::TempDir;

// Piece contents that any text translation or lost chunk would change.
std::string piece(std::uint32_t seed, std::size_t size) {
  gen::Random random(seed);
  std::string bytes(size, '\0');
  // Any byte value may come out, line ends and zero bytes included, so a piece is handled by its
  // size and never as a C string.
  for (char& c : bytes) c = static_cast<char>(random.next());
  return bytes;
}

gen::Bytes bytes_of(const std::string& text) { return gen::Bytes(text.begin(), text.end()); }

// The assertion needs a void function and returns from this helper only: after a failed write the
// test is marked failed, but its caller goes on.
void write_archive(const TempDir& dir, const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<gen::ArchiveMember> list;
  // The link target is left out, which makes each member a regular file.
  for (const auto& [member, data] : members) list.push_back({member, bytes_of(data)});
  ASSERT_TRUE(gen::write_file(dir.file(name), gen::lha_archive(list))) << name;
}

// An archive from a Unix host, with folders and symbolic links (name, data or link target).
void write_unix_archive(const TempDir& dir, const std::string& name, const std::vector<gen::ArchiveMember>& members) {
  ASSERT_TRUE(gen::write_file(dir.file(name), gen::lha_archive(members, gen::HeaderLevel::two))) << name;
}

// The archiver reports each file it unpacks on a line that opens with a carriage return, and
// each link it makes on a line of its own; the tests compare packjoin's own lines.
std::string without_archiver_lines(const std::string& out) {
  static constexpr std::string_view kLinkLine = "Symbolic Link ";
  std::string kept;
  for (std::size_t i = 0; i < out.size();) {
    // The line start is judged in the full output, not in what was kept, so a link line is still
    // recognised right after a dropped line. A carriage return counts anywhere:
    // "[Y/N]\rout/a\t...\nmake file" keeps "[Y/N]", drops up to and including the line feed, and
    // goes on with "make file".
    const bool line_start = i == 0 || out[i - 1] == '\n';
    if (out[i] != '\r' && !(line_start && std::string_view(out).substr(i, kLinkLine.size()) == kLinkLine)) {
      kept += out[i++];
      continue;
    }
    const std::size_t end = out.find('\n', i);
    // An archiver line without a line feed runs to the end of the output and is dropped whole.
    i = end == std::string::npos ? out.size() : end + 1;
  }
  return kept;
}

// Objects at namespace scope are initialised in the order they are defined in a file, and kRows
// copies these strings while it is built, so they must stay above it.
const std::string kPiece1 = piece(1, 70000);  // more than one copy buffer
const std::string kPiece2 = piece(2, 513);
const std::string kPiece3 = piece(3, 1);

// The usual starting point. The base name trc0001 ends in 01, so it starts a join into trc00.DMP,
// the base name without those two digits; trc0002 only supplies a piece. The joined file holds
// 70000 + 513 = 70513 bytes.
void two_pieces(const TempDir& dir) {
  write_archive(dir, "trc0001.lzh", {{"trc0001.dmp", kPiece1}});
  write_archive(dir, "trc0002.lzh", {{"trc0002.dmp", kPiece2}});
}

// Converted because packjoin prints code page 932 unless told otherwise; the full-width colon has
// other bytes there than in this source text.
const std::string kMakeTrc00 = cp932("make file：trc00.DMP\n");
const std::string kVersion = "packjoin (dumpsuite) " + std::string(common::suite_version()) + "\n";

// A run of packjoin in a folder made by prepare, answering the folder question with answer:
// out is its own output, the archiver's lines left out; nothing may appear on stderr.
CliRow row(std::string name, std::function<void(const TempDir&)> prepare, std::vector<std::string> args,
           std::string answer, std::string out, int status, test_support::Files files_after,
           std::vector<std::string> absent) {
  // Designated initialisers must follow the order in which CliRow declares its fields, so a
  // reordered struct breaks the build here instead of silently swapping two strings.
  return {.name = std::move(name),
          .program = "packjoin",
          .prepare = std::move(prepare),
          .args = std::move(args),
          .stdin_text = std::move(answer),
          .out = std::move(out),
          .status = status,
          .files_after = std::move(files_after),
          .absent = std::move(absent),
          .shown = test_support::Shown::cp932,
          .compared_out = without_archiver_lines};
}

// The arguments after prepare are the command line, the answer, the expected output, the status,
// the files with their contents, and the names that must not exist. The file list is not a full
// listing: the first row does not mention the two archives, which stay in the folder.
const CliRow kRows[] = {
    row("pieces of two archives join into one file, the second archive starts no join", two_pieces, {}, "",
        kMakeTrc00, 0,
        {{"trc00.DMP", kPiece1 + kPiece2}, {"trc0001.dmp", kPiece1}, {"trc0002.dmp", kPiece2}},
        {"~LHA_LIST", "~TMP_FILE"}),
    row("an older, longer joined file is replaced, not appended to or left with its tail",
        [](const TempDir& dir) {
          two_pieces(dir);
          // At 100000 bytes this is longer than the 70513 to be joined, so overwriting it in place
          // without cutting it would leave 29487 old bytes. The result also keeps the name
          // TRC00.DMP, since a name that differs only in letter case counts as the same file.
          dir.write("TRC00.DMP", std::string(100000, 'o'));
        },
        {}, "", kMakeTrc00, 0, {{"TRC00.DMP", kPiece1 + kPiece2}}, {"trc00.DMP"}),
    row("archives and pieces are found whatever their letter case, pieces joined in name order",
        [](const TempDir& dir) {
          write_archive(dir, "TRC0001.LZH", {{"trc0001.dmp", kPiece1}});
          write_archive(dir, "Trc0003.Lzh", {{"trc0003.dmp", kPiece3}});
          // In plain byte order the upper-case TRC0002.DMP would come before trc0001.dmp. The
          // expected order 1, 2, 3 comes out only if letter case is ignored in sorting.
          dir.write("TRC0002.DMP", kPiece2);
        },
        {}, "", kMakeTrc00, 0, {{"trc00.DMP", kPiece1 + kPiece2 + kPiece3}}, {}),
    row("an archive whose base name does not end in 01 is unpacked and never joined",
        [](const TempDir& dir) { write_archive(dir, "dump.lzh", {{"dump01.dmp", kPiece2}}); }, {}, "", "", 0,
        {{"dump01.dmp", kPiece2}}, {"dump.DMP", "dump0.DMP"}),
    row("an archive the archiver fails on does not stop the run",
        [](const TempDir& dir) {
          two_pieces(dir);
          // The archive is spoilt after it is built, so its stored CRC is that of the good data.
          // The last byte is the end mark, hence the change one byte before it. In name order
          // bad.lzh precedes both good archives, which must still be unpacked.
          gen::Bytes archive = gen::lha_archive({{"bad.dat", bytes_of("spoilt data")}});
          archive[archive.size() - 2] ^= 1;  // the member's data no longer match their CRC
          ASSERT_TRUE(gen::write_file(dir.file("bad.lzh"), archive));
        },
        {}, "", kMakeTrc00, 0, {{"trc00.DMP", kPiece1 + kPiece2}}, {}),
    row("no archive at all", [](const TempDir& dir) { dir.write("trc0001.dmp", kPiece1); }, {}, "",
        "No such lha files\n", 1, {}, {"~LHA_LIST", "trc00.DMP"}),
    row("an existing target folder is used without a question",
        [](const TempDir& dir) {
          two_pieces(dir);
          // The row gives no answer, so a question asked by mistake would end the run with "Stop."
          // and status 1.
          std::filesystem::create_directory(dir.file("out"));
        },
        {"out"}, "", kMakeTrc00, 0,
        {{"out/trc00.DMP", kPiece1 + kPiece2}, {"out/trc0002.dmp", kPiece2}}, {"trc0001.dmp", "trc00.DMP"}),
    row("a missing target folder is made on the answer y", two_pieces, {"out"}, "y\n",
        "make directory? : out [Y/N]" + kMakeTrc00, 0, {{"out/trc00.DMP", kPiece1 + kPiece2}}, {"trc00.DMP"}),
    row("an upper-case Y is yes as well", two_pieces, {"out"}, "  Y",
        "make directory? : out [Y/N]" + kMakeTrc00, 0, {{"out/trc00.DMP", kPiece1 + kPiece2}}, {}),
    row("any other answer stops before anything is unpacked", two_pieces, {"out"}, "yes\n",
        "make directory? : out [Y/N]Stop.\n", 1, {}, {"out", "trc0001.dmp"}),
    row("no answer at all stops", two_pieces, {"out"}, "", "make directory? : out [Y/N]Stop.\n", 1, {}, {"out"}),
    row("an answer of any length is read whole", two_pieces, {"out"}, std::string(100000, 'y'),
        "make directory? : out [Y/N]Stop.\n", 1, {}, {"out"}),
    row("a target that cannot be made",
        two_pieces, {"no/such/folder"}, "y\n",
        "make directory? : no/such/folder [Y/N]Failed to make directory: no/such/folder\n", 1, {}, {"no"}),
    row("a target that is a file",
        [](const TempDir& dir) {
          two_pieces(dir);
          // The name exists but is no folder, so making it fails at once, without a question.
          dir.write("out", "x");
        },
        {"out"}, "", "Failed to make directory \"out\"; File exists\n", 1, {{"out", "x"}}, {"trc0001.dmp"}),
    row("a piece that cannot be opened stops the join, keeping what was joined",
        [](const TempDir& dir) {
          two_pieces(dir);
          // A dangling link is listed like any piece but fails to open. It sorts after the two
          // good pieces, so these are already joined, and the joined file is kept although the
          // status is 1.
          ASSERT_EQ(::symlink("nowhere", dir.file("trc0003.dmp").c_str()), 0);
        },
        {}, "", kMakeTrc00 + "cannot open trc0003.dmp\n", 1, {{"trc00.DMP", kPiece1 + kPiece2}}, {"~TMP_FILE"}),
    row("a piece that cannot be read stops the join",
        [](const TempDir& dir) {
          two_pieces(dir);
          // Reading the first page of a process's memory fails with an I/O error.
          ASSERT_EQ(::symlink("/proc/self/mem", dir.file("trc0003.dmp").c_str()), 0);
        },
        {}, "", kMakeTrc00 + "cannot read trc0003.dmp\n", 1, {{"trc00.DMP", kPiece1 + kPiece2}}, {"~TMP_FILE"}),
    row("a joined file that cannot be created",
        [](const TempDir& dir) {
          two_pieces(dir);
          // A folder cannot be opened for writing. The archives are unpacked by then, so
          // trc0001.dmp is there, but the "make file" line is not printed.
          std::filesystem::create_directory(dir.file("trc00.DMP"));
        },
        {}, "", "cannot open trc00.DMP\n", 1, {{"trc0001.dmp", kPiece1}}, {"~TMP_FILE"}),
    row("an archive listing that cannot be written",
        [](const TempDir& dir) {
          two_pieces(dir);
          // The folder takes the name of the listing, which is written before any archive is
          // unpacked; hence no piece may appear.
          std::filesystem::create_directory(dir.file("~LHA_LIST"));
        },
        {}, "", "DIR not found\n", 1, {}, {"trc0001.dmp"}),
    row("names longer than a listing line of 127 characters work whole",
        [](const TempDir& dir) {
          // With "01.lzh" or "01.dmp" added, each name has 156 characters: past the 127 of a
          // listing line, yet within the 255 bytes that common Linux file systems allow for a
          // name.
          const std::string base(150, 'n');
          write_archive(dir, base + "01.lzh", {{base + "01.dmp", kPiece1}});
          write_archive(dir, base + "02.lzh", {{base + "02.dmp", kPiece2}});
        },
        {}, "", cp932("make file：" + std::string(150, 'n') + ".DMP\n"), 0,
        {{std::string(150, 'n') + ".DMP", kPiece1 + kPiece2}}, {}),
    row("--help is answered before the target folder is read, and nothing is made",
        two_pieces, {"day1", "--help"}, "y\n", std::string(packjoin::kProgram.help), 0, {}, {"day1", "--help", "trc0001.dmp"}),
    row("--version anywhere", two_pieces, {"--version", "day1"}, "y\n", kVersion, 0, {}, {"day1", "trc0001.dmp"}),
    row("-h is still a target folder", two_pieces, {"-h"}, "y\n", "make directory? : -h [Y/N]" + kMakeTrc00, 0,
        {{"-h/trc00.DMP", kPiece1 + kPiece2}}, {}),
    row("--encoding=cp932 is the default", two_pieces, {"--encoding=CP932"}, "", kMakeTrc00, 0, {}, {}),
    row("an unknown encoding stops before anything is read", two_pieces, {"out", "--encoding=latin1"}, "y\n",
        "--encoding=latin1 : unknown encoding, give utf-8 or cp932\n", 1, {}, {"out", "trc0001.dmp", "~LHA_LIST"}),
    row("--encoding without a value", two_pieces, {"--encoding"}, "",
        "--encoding : unknown encoding, give utf-8 or cp932\n", 1, {}, {"trc0001.dmp"}),
    row("archives whose names differ only in letter case: the first in name order is unpacked",
        [](const TempDir& dir) {
          write_archive(dir, "TRC0001.LZH", {{"trc0001.dmp", kPiece1}});
          // Upper case sorts first in byte order, so this archive is the one passed over. Its
          // different trc0001.dmp would change the joined file, and its other.dat would show that
          // it had been unpacked.
          write_archive(dir, "trc0001.lzh", {{"trc0001.dmp", kPiece3}, {"other.dat", kPiece3}});
          write_archive(dir, "trc0002.lzh", {{"trc0002.dmp", kPiece2}});
        },
        {}, "", "trc0001.lzh : not unpacked: differs only in letter case from TRC0001.LZH\n" + kMakeTrc00, 0,
        {{"trc00.DMP", kPiece1 + kPiece2}}, {"other.dat"}),
    row("pieces whose names differ only in letter case are joined once, the first in name order",
        [](const TempDir& dir) {
          two_pieces(dir);
          // The contents differ so that a wrong choice shows: the joined file must end in the
          // single byte of TRC0003.DMP, not in another copy of the first piece.
          dir.write("trc0003.dmp", kPiece1);
          dir.write("TRC0003.DMP", kPiece3);
        },
        {}, "", kMakeTrc00 + "trc0003.dmp : not joined: differs only in letter case from TRC0003.DMP\n", 0,
        {{"trc00.DMP", kPiece1 + kPiece2 + kPiece3}}, {}),
    row("a member replaces a file of its name in another letter case",
        [](const TempDir& dir) {
          two_pieces(dir);
          // The member trc0002.dmp must write its data into this file under the existing name. Two
          // files side by side would make the join skip one of them, here the newly unpacked one.
          dir.write("TRC0002.DMP", kPiece3);
        },
        {}, "", kMakeTrc00, 0, {{"trc00.DMP", kPiece1 + kPiece2}, {"TRC0002.DMP", kPiece2}}, {"trc0002.dmp"}),
    row("links, and members below a link in the target folder, stay out of it",
        [](const TempDir& dir) {
          // The members "up" and trc0002.dmp are links, with no data and a target as third field.
          // Were trc0002.dmp made as a link, the first piece would be joined twice.
          write_unix_archive(dir, "trc0001.lzh", {{"trc0001.dmp", bytes_of(kPiece1)}, {"up", {}, ".."},
                                                   {"trc0002.dmp", {}, "trc0001.dmp"}, {"sub/trc0003.dmp", bytes_of(kPiece3)}});
          std::filesystem::create_directory(dir.file("out"));
          // The target is relative to out, so out/sub leads back to the folder packjoin runs in.
          // Following it would put trc0003.dmp there, outside the target.
          ASSERT_EQ(::symlink("..", dir.file("out/sub").c_str()), 0);
        },
        {"out"}, "",
        "trc0001.lzh : sub left out: something of that name is in the way\n"
        "trc0001.lzh : trc0002.dmp left out: not a regular file\n"
        "trc0001.lzh : up left out: not a regular file\n" + kMakeTrc00, 0,
        {{"out/trc00.DMP", kPiece1}}, {"out/up", "out/trc0002.dmp", "trc0003.dmp"}),
    row("members in folders keep their folders",
        [](const TempDir& dir) {
          // The folders a and A differ only in letter case and must end up as one. It is named A
          // although the member under a is stored first.
          write_unix_archive(dir, "dump.lzh", {{"a/b/inside.dat", bytes_of(kPiece2)}, {"A/top.dat", bytes_of(kPiece3)}});
        },
        {}, "", "", 0, {{"A/b/inside.dat", kPiece2}, {"A/top.dat", kPiece3}}, {"a"}),
    row("a piece linked to the older joined file is not joined",
        [](const TempDir& dir) {
          two_pieces(dir);
          dir.write("trc00.DMP", "older");
          // Were the link followed, the joined file would be taken as one of its own pieces.
          ASSERT_EQ(::symlink("trc00.DMP", dir.file("trc0003.dmp").c_str()), 0);
        },
        {}, "", kMakeTrc00 + "trc0003.dmp : not joined: it is the joined file\n", 0,
        {{"trc00.DMP", kPiece1 + kPiece2}}, {}),
    row("shell metacharacters in names are just characters",
        [](const TempDir& dir) {
          // Only this base name ends in 01, so it alone is joined, under a name put in lower case.
          // A shell given any of the three names would run touch and leave a PWNED file, which the
          // last list forbids.
          write_archive(dir, "a;touch PWNED;b01.lzh", {{"a;touch PWNED;b01.dmp", kPiece1}});
          write_archive(dir, "$(touch PWNED2).lzh", {{"inside2.dat", kPiece2}});
          write_archive(dir, "`touch PWNED3` & x.lzh", {{"inside3.dat", kPiece3}});
        },
        {}, "", cp932("make file：a;touch pwned;b.DMP\n"), 0,
        {{"a;touch pwned;b.DMP", kPiece1}, {"inside2.dat", kPiece2}, {"inside3.dat", kPiece3}},
        {"PWNED", "PWNED2", "PWNED3"}),
};

// A fixture class of its own gives these rows their own suite name in the test report.
class PackjoinCli : public test_support::CliRowTest {};

TEST_P(PackjoinCli, UnpacksAndJoins) { test_support::run_row(GetParam()); }

// The test names come from RowName, and googletest insists on unique ones, so no two rows may end
// up with the same name.
INSTANTIATE_TEST_SUITE_P(Rows, PackjoinCli, testing::ValuesIn(kRows), test_support::RowName{});

}  // namespace

// The folder question must be on the screen before the archiver starts printing.
TEST(PackjoinOrder, TheQuestionIsShownBeforeTheArchiverRuns) {
  TempDir dir;
  two_pieces(dir);
  const auto result = test_support::run_program(test_support::program_path("packjoin"), {"out"}, dir.path(), "y\n");
  // The search from position 0 backwards finds the text only at the very start. The carriage
  // return after the question is the start of the archiver's first line, so a question held back
  // in a buffer would come too late and fail here.
  EXPECT_EQ(result.out.rfind("make directory? : out [Y/N]\r", 0), 0u) << result.out;
  const std::size_t made = result.out.find(kMakeTrc00);
  ASSERT_NE(made, std::string::npos);
  // The "make file" line must end the output, so no archiver line can follow it.
  EXPECT_EQ(made + kMakeTrc00.size(), result.out.size()) << "the join follows every unpack";
}

// Its progress lines show each file where it ends up, never the private folder it is
// unpacked into first.
TEST(PackjoinArchiver, ItsLinesShowWhereEachFileGoes) {
  // The carriage return before and the tab after pin the whole shown name, so a longer path ending
  // in the same name does not match. "out/" checks that a slash already typed is not doubled.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"out"}, "\rout/trc0001.dmp\t"}, {{"out/"}, "\rout/trc0001.dmp\t"}, {{}, "\rtrc0001.dmp\t"}};
  for (const auto& [args, shown] : cases) {
    SCOPED_TRACE(args.empty() ? "no target" : args[0]);
    TempDir dir;
    two_pieces(dir);
    // Made in every case, so that the target folder raises no question; these runs are given no
    // answer.
    std::filesystem::create_directory(dir.file("out"));
    const auto result = test_support::run_program(test_support::program_path("packjoin"), args, dir.path());
    EXPECT_NE(result.out.find(shown), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("//"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(".packjoin-"), std::string::npos) << result.out;
  }
}

TEST(PackjoinArchiver, MissingArchiverStopsTheRun) {
  TempDir dir;
  two_pieces(dir);
  // An empty folder as the whole search path leaves no archiver to be found; packjoin itself is
  // started by the path program_path gives.
  TempDir empty_path;
  const char* old_path = std::getenv("PATH");
  // Copied before the change, because setenv may invalidate the pointer getenv returned. A null
  // pointer must not reach the string.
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
      // Pads to three digits: 7 gives "1007" and then "007". This works up to 999.
      const std::string number = std::to_string(1000 + i).substr(1);
      // The x keeps the base names from ending in 01; without it p001, p101 and p201 would each
      // start a join and print a line.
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
      // The raw output is compared, archiver lines included, so the limit must stop the run before
      // the first archive is unpacked.
      EXPECT_EQ(result.out, "lha files over 256\n");
      EXPECT_EQ(result.status, 1);
      EXPECT_FALSE(dir.exists("p000x.dat"));
      EXPECT_TRUE(dir.exists("~LHA_LIST")) << "the listing stays after the limit stops the run";
    }
  }
}

// The option wins over the variable. An unknown name in the variable falls back to code page 932,
// unlike an unknown name in the option, which stops the run.
TEST(PackjoinEncoding, Utf8OnRequestOrByTheEnvironment) {
  struct Case {
    const char* variable;  // DUMPSUITE_ENCODING, or null for none
    std::vector<std::string> args;
    bool utf8;
  } const cases[] = {
      {nullptr, {"--encoding=utf-8"}, true},
      {"utf-8", {}, true},
      {"UTF8", {}, true},
      {"utf-8", {"--encoding=cp932"}, false},
      {"latin1", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable ? c.variable : "-") + (c.args.empty() ? "" : " " + c.args[0]));
    TempDir dir;
    two_pieces(dir);
    // Set only for this run and removed after it; a value left behind would decide the encoding of
    // later runs that give no option.
    if (c.variable != nullptr) ::setenv("DUMPSUITE_ENCODING", c.variable, 1);
    const auto result = test_support::run_program(test_support::program_path("packjoin"), c.args, dir.path());
    ::unsetenv("DUMPSUITE_ENCODING");
    EXPECT_EQ(without_archiver_lines(result.out), c.utf8 ? "make file：trc00.DMP\n" : kMakeTrc00);
    EXPECT_EQ(result.status, 0);
  }
}

// A full disk or a file-size limit: the joined file that cannot be written whole is not put in
// place, and the older one stays. As before, a failing write stops the run without a message.
TEST(PackjoinWrite, AJoinedFileThatCannotBeWrittenWholeIsNotPutInPlace) {
  TempDir dir;
  write_archive(dir, "trc0001.lzh", {{"trc0001.dmp", kPiece2}});
  // The archive's piece of 513 bytes stays under the limit of 100000 and unpacks well. The joined
  // file needs 200513 bytes, so its write fails within this second piece. Both inputs are written
  // before the limit is set, as it binds the test process too.
  dir.write("trc0002.dmp", std::string(200000, 'x'));
  dir.write("TRC00.DMP", "older");
  rlimit old_limit;
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  // Only the soft limit is lowered: a process without privileges could not raise a lowered hard
  // limit again.
  const rlimit limit{100000, old_limit.rlim_max};
  // By default this signal kills the process that exceeds the limit. An ignored signal stays
  // ignored across exec, so in packjoin the write fails with an error instead.
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const auto result = test_support::run_program(test_support::program_path("packjoin"), {}, dir.path());
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(without_archiver_lines(result.out), kMakeTrc00);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(dir.read("TRC00.DMP"), "older");
  // The full listing shows that neither the archive listing nor a half-written temporary file is
  // left behind.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"TRC00.DMP", "trc0001.dmp", "trc0001.lzh", "trc0002.dmp"}));
}

// Another program of the suite can run packjoin in a folder of its choosing: nothing happens in
// the process's current folder, and everything, the archiver's lines too, arrives on the
// streams it was given.
TEST(PackjoinInProcess, RunsInTheFolderItIsGivenAndPrintsThroughItsStreams) {
  TempDir dir;
  two_pieces(dir);
  // The stream files live in a folder of their own, so they do not mix with the files packjoin
  // works on.
  TempDir streams;
  const std::filesystem::path before = std::filesystem::current_path();
  const std::vector<std::string> names_before = [] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    // A directory iterator gives no fixed order, so both listings are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }();
  streams.write("in", "y\n");
  std::FILE* in = std::fopen(streams.file("in").c_str(), "r");
  ASSERT_NE(in, nullptr);
  const int out_fd = ::open(streams.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err_fd = ::open(streams.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    // The block ends both Output objects while their descriptors are still open, and before the
    // files are read back.
    common::Output out(out_fd);
    common::Output err(err_fd);
    common::Streams io{in, out, err};
    const common::Folder folder(dir.path());
    // As in argv, the program's name comes first and the target folder second.
    EXPECT_EQ(common::run_program(packjoin::kProgram, {"packjoin", "day1"}, io, folder), 0);
  }
  std::fclose(in);
  ::close(out_fd);
  ::close(err_fd);
  const std::string out = streams.read("out");
  EXPECT_EQ(out.rfind("make directory? : day1 [Y/N]\rday1/trc0001.dmp\t", 0), 0u) << out;
  EXPECT_NE(out.find(kMakeTrc00), std::string::npos) << out;
  EXPECT_EQ(streams.read("err"), "");
  // Compared inside EXPECT_TRUE so that a mismatch does not print some 70000 random bytes.
  EXPECT_TRUE(dir.read("day1/trc00.DMP") == kPiece1 + kPiece2);
  EXPECT_EQ(std::filesystem::current_path(), before);
  std::vector<std::string> names_after;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names_after.push_back(entry.path().filename());
  std::sort(names_after.begin(), names_after.end());
  EXPECT_EQ(names_after, names_before);
}
