/*
 * Runs the autocarve program over dumps built in temporary folders and compares its output, its
 * exit status and the files it leaves. The constants at the top pair dump contents with the lines
 * and files expected from them, and kRows joins them to a step that prepares the folder, for one
 * parameterized test to run. The tests after the table set up what does not fit a plain row: other
 * arguments, a redirected output, links, a full directory, a long entry and an erased area. The
 * constants are built from one another, so their order of definition counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/program.hpp"
#include "tests/autocarve/autodump_fixture.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/expect_files.hpp"
#include "tests/support/file_size_limit.hpp"
#include "tests/support/row_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/random.hpp"

namespace {

using autocarve_test::area_image;
using autocarve_test::bytes;
using autocarve_test::directory_copy;
using autocarve_test::text;
using autocarve_test::write_web_dump;
using common::Storage;
using gen::AutodumpContent;
using test_support::CliRow;
using test_support::TempDir;

constexpr const char* kPrefix = "MM40 ";

// The date is year, month, day, hour, minute, second, printed as hexadecimal digits: 0x99, 0x12,
// 0x31 come out as 12/31/99 in kStatus0. SIX.BIN has 6 bytes, not a whole number of four-byte
// words, so its last word must be cut.
const AutodumpContent kCtl0{{0x99, 0x12, 0x31, 0x23, 0x59, 0x58},
                            {{"LOG0.TXT", bytes("controller 0 log\r\n")}, {"SIX.BIN", {1, 2, 3, 4, 5, 6}}}};
// EMPTY.BIN has no data and must still be created.
const AutodumpContent kCtl1{{0x26, 0x01, 0x02, 0x03, 0x04, 0x05},
                            {{"LOG1.TXT", bytes("controller 1 log, a little longer\r\n")}, {"EMPTY.BIN", {}}}};
// Another dump, to show which source was read.
const AutodumpContent kOther{{0x20, 0x02, 0x29, 0x00, 0x00, 0x00}, {{"OTHER.TXT", bytes("other")}}};
// A directory with a date and no entries; web_dump also builds the image of a null controller from
// it.
const AutodumpContent kNoFiles{{0x20, 0x02, 0x29, 0x00, 0x00, 0x00}, {}};

const std::string kStatus0 = "DATE:12/31/99 23:59:58\r\nSTATUS:Complete\r\n";
const std::string kStatus1 = "DATE:01/02/26 03:04:05\r\nSTATUS:Complete\r\n";
// The order is part of what is tested: the entries as the directory lists them, then the status
// file, then the directory copy.
const std::string kCtl0Lines =
    "LOG0.TXT : Complete\nSIX.BIN : Complete\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n";
const std::string kCtl1Lines =
    "LOG1.TXT : Complete\nEMPTY.BIN : Complete\nDMPSTAT1.TXT : Complete\nDMPCNT1.DAT : Complete\n";

using test_support::Files;

// Some tests pick elements by index, such as kCtl0Files[2] for DMPSTAT0.TXT, so the order must
// stay. The initializers read kStatus0 and kCtl0, which have to be defined above.
const Files kCtl0Files = {{"LOG0.TXT", "controller 0 log\r\n"},
                          {"SIX.BIN", std::string("\1\2\3\4\5\6")},
                          {"DMPSTAT0.TXT", kStatus0},
                          {"DMPCNT0.DAT", directory_copy(0, kCtl0)}};
const Files kCtl1Files = {{"LOG1.TXT", "controller 1 log, a little longer\r\n"},
                          {"EMPTY.BIN", ""},
                          {"DMPSTAT1.TXT", kStatus1},
                          {"DMPCNT1.DAT", directory_copy(1, kCtl1)}};

// Controller 0's files behind two entries that name the area dumps themselves.
const AutodumpContent kNamingSources{
    kCtl0.date,
    {{"CTLFDUMP.00", bytes("overwritten")}, {"ctlfdump.01", bytes("overwritten")}, kCtl0.files[0], kCtl0.files[1]}};

Files both(const Files& a, const Files& b) {
  Files all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

void web_dump(const TempDir& dir, const std::string& name, const std::string& prefix, const AutodumpContent* ctl0,
              const AutodumpContent* ctl1) {
  // Web dumps are built with swapped words, area dumps big-endian from the same contents, and both
  // must give the same files. A null controller still gets an image here, but write_web_dump
  // receives null for it.
  const gen::MemoryImage area0 = area_image(0, ctl0 ? *ctl0 : kNoFiles, Storage::word_swapped);
  const gen::MemoryImage area1 = area_image(1, ctl1 ? *ctl1 : kNoFiles, Storage::word_swapped);
  write_web_dump(dir.file(name), prefix, ctl0 ? &area0 : nullptr, ctl1 ? &area1 : nullptr);
}

// ASSERT_TRUE needs a function that returns void. When it fails it leaves this helper alone, and
// the caller carries on.
void area_dump(const TempDir& dir, int controller, const gen::MemoryImage& image) {
  ASSERT_TRUE(gen::write_file(dir.file("ctlfdump.0" + std::to_string(controller)), image.bytes()));
}

void area_dump(const TempDir& dir, int controller, const AutodumpContent& content) {
  area_dump(dir, controller, area_image(controller, content, Storage::big_endian));
}

// Controller 0's area, changed after it was laid out.
gen::MemoryImage patched_area(const AutodumpContent& content, Storage storage,
                              const std::function<void(gen::MemoryImage&)>& change) {
  gen::MemoryImage image = area_image(0, content, storage);
  change(image);
  return image;
}

// The entries are 32 bytes each behind a 32-byte header: entry 1 starts at 64, and its second
// word, the length, is at 68.
constexpr std::size_t entry_at(std::size_t j) { return 32 + 32 * j; }

// A run of autocarve, whose command line is ignored, over the dumps prepare makes: out is its
// whole output, nothing may appear on stderr.
CliRow row(std::string name, std::function<void(const TempDir&)> prepare, std::string out, int status, Files files,
           std::vector<std::string> absent, std::uint64_t file_size_limit = 0) {
  // Designated initializers must follow the order in which CliRow declares its members; the
  // members not named here keep their defaults.
  return {.name = std::move(name),
          .program = "autocarve",
          .prepare = std::move(prepare),
          .args = {"ignored", "-w"},
          .file_size_limit = file_size_limit,
          .out = std::move(out),
          .status = status,
          .files_after = std::move(files),
          .absent = std::move(absent)};
}

// Status 255 stands for a run that found no source or a web dump too short for its directory or
// for a controller's area. Trouble with a single entry (a refused name, data that cannot be read,
// a file that cannot be created or written) shows in the output alone, and the status stays 0.
const CliRow kRows[] = {
    row("a web dump gives both controllers' files, word swap undone and short entries cut to length",
        [](const TempDir& dir) { web_dump(dir, "CACHE00.DMP", kPrefix, &kCtl0, &kCtl1); }, kCtl0Lines + kCtl1Lines, 0,
        both(kCtl0Files, kCtl1Files), {}),
    row("the web dump is found whatever the letter case of its name",
        [](const TempDir& dir) { web_dump(dir, "cache00.dmp", kPrefix, &kCtl0, &kCtl1); }, kCtl0Lines + kCtl1Lines, 0,
        both(kCtl0Files, kCtl1Files), {}),
    row("the cache image follows a body of two hexadecimal digits",
        [](const TempDir& dir) { web_dump(dir, "CACHE00.DMP", "MMa7x", &kCtl0, &kCtl1); }, kCtl0Lines + kCtl1Lines, 0,
        both(kCtl0Files, kCtl1Files), {}),
    row("only the first length character counts when the second is no digit",
        [](const TempDir& dir) { web_dump(dir, "CACHE00.DMP", "MMFgx", &kCtl0, &kCtl1); }, kCtl0Lines + kCtl1Lines, 0,
        both(kCtl0Files, kCtl1Files), {}),
    row("no body at all when the first length character is no digit",
        [](const TempDir& dir) { web_dump(dir, "CACHE00.DMP", "xxA0x", &kCtl0, &kCtl1); }, kCtl0Lines + kCtl1Lines, 0,
        both(kCtl0Files, kCtl1Files), {}),
    row("CACHE01.DMP when there is no CACHE00.DMP",
        [](const TempDir& dir) {
          // The area dump beside it holds kOther, so an OTHER.TXT in the folder would show that
          // CACHE01.DMP had been passed over.
          web_dump(dir, "CACHE01.DMP", kPrefix, &kCtl0, &kCtl1);
          area_dump(dir, 0, kOther);
        },
        kCtl0Lines + kCtl1Lines, 0, both(kCtl0Files, kCtl1Files), {"OTHER.TXT"}),
    row("a web dump wins over the area dumps",
        [](const TempDir& dir) {
          web_dump(dir, "CACHE00.DMP", kPrefix, &kCtl0, &kCtl1);
          area_dump(dir, 0, kOther);
          area_dump(dir, 1, kOther);
        },
        kCtl0Lines + kCtl1Lines, 0, both(kCtl0Files, kCtl1Files), {"OTHER.TXT"}),
    row("both area dumps, one controller each",
        [](const TempDir& dir) {
          area_dump(dir, 0, kCtl0);
          area_dump(dir, 1, kCtl1);
        },
        kCtl0Lines + kCtl1Lines, 0, both(kCtl0Files, kCtl1Files), {}),
    row("only ctlfdump.01: controller 1 alone",
        [](const TempDir& dir) { area_dump(dir, 1, kCtl1); }, kCtl1Lines, 0, kCtl1Files,
        {"DMPSTAT0.TXT", "DMPCNT0.DAT"}),
    row("only ctlfdump.00: controller 0, then a quiet end",
        [](const TempDir& dir) { area_dump(dir, 0, kCtl0); }, kCtl0Lines, 0, kCtl0Files,
        {"DMPSTAT1.TXT", "DMPCNT1.DAT"}),
    row("no source at all", [](const TempDir&) {}, "Auto dump file open error\n", 255, {}, {}),
    row("a web dump shorter than a record prefix",
        [](const TempDir& dir) { dir.write("CACHE00.DMP", "MM4"); }, "CACHE00.DMP : read error\n", 255, {}, {}),
    row("a web dump that ends before the directory",
        [](const TempDir& dir) { dir.write("CACHE00.DMP", std::string(100000, '\xff')); }, "CACHE00.DMP : read error\n",
        255, {}, {}),
    row("a controller without files gets no status or directory copy",
        [](const TempDir& dir) { web_dump(dir, "CACHE00.DMP", kPrefix, &kNoFiles, &kCtl1); },
        "CTL0 Auto dump files not found\n" + kCtl1Lines, 0, kCtl1Files, {"DMPSTAT0.TXT", "DMPCNT0.DAT"}),
    row("an older, longer file of the same name is replaced whole",
        [](const TempDir& dir) {
          // The old files have 5000 bytes against the 18 of the new LOG0.TXT, so a file
          // overwritten without being cut would keep a tail of x. The old status file is in lower
          // case: it is found all the same and keeps its spelling, hence no DMPSTAT0.TXT
          // afterwards.
          area_dump(dir, 0, kCtl0);
          dir.write("LOG0.TXT", std::string(5000, 'x'));
          dir.write("dmpstat0.txt", std::string(5000, 'x'));
        },
        kCtl0Lines, 0, {{"LOG0.TXT", "controller 0 log\r\n"}, {"dmpstat0.txt", kStatus0}}, {"DMPSTAT0.TXT"}),
    row("an entry whose data lie past the end of the dump stays empty and the run goes on",
        [](const TempDir& dir) {
          // The second word of entry 0 is its length. LOG0.TXT is still created and left empty,
          // and the entries after it are not affected.
          area_dump(dir, 0, patched_area(kCtl0, Storage::big_endian,
                                         [](gen::MemoryImage& area) { area.word(entry_at(0) + 4, 0xFFFFFFFF); }));
        },
        "LOG0.TXT : ctlfdump.00 read error\nSIX.BIN : Complete\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n", 0,
        {{"LOG0.TXT", ""}, {"SIX.BIN", "\1\2\3\4\5\6"}}, {}),
    row("a length of 0xFFFFFFFF rounded up to whole words does not wrap to nothing; a missing area stops the run",
        [](const TempDir& dir) {
          // Rounded up to four bytes in 32 bits, 0xFFFFFFFF + 3 wraps to 2 and then rounds down to
          // 0: SIX.BIN would count as an empty file and be reported Complete. The row expects a
          // read error instead.
          const gen::MemoryImage area = patched_area(
              kCtl0, Storage::word_swapped, [](gen::MemoryImage& image) { image.word(entry_at(1) + 4, 0xFFFFFFFF); });
          // The null leaves out controller 1's area, which gives the last output line and status
          // 255. A missing ctlfdump.01 ends the run quietly with 0.
          write_web_dump(dir.file("CACHE00.DMP"), kPrefix, &area, nullptr);
        },
        "LOG0.TXT : Complete\nSIX.BIN : CACHE00.DMP read error\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n"
        "CACHE00.DMP : read error\n",
        255, {{"SIX.BIN", ""}, {"LOG0.TXT", "controller 0 log\r\n"}, {"DMPSTAT0.TXT", kStatus0}}, {}),
    row("an address below the cache memory wraps far past the dump",
        [](const TempDir& dir) {
          // The first word of an entry is its address. One that lies below the start of the cache
          // memory must give a read error and an empty SIX.BIN, not bytes from another part of the
          // dump.
          area_dump(dir, 0, patched_area(kCtl0, Storage::big_endian,
                                         [](gen::MemoryImage& area) { area.word(entry_at(1), 0x98C72800); }));
        },
        "LOG0.TXT : Complete\nSIX.BIN : ctlfdump.00 read error\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n", 0,
        {{"SIX.BIN", ""}}, {}),
    row("names that could leave the folder are refused and the run goes on",
        [](const TempDir& dir) {
          AutodumpContent content = kCtl0;
          // Each name goes in at the front, so the directory holds them in reverse and
          // ../ESCAPE.TXT is the last one refused before kCtl0's own files.
          for (const char* name : {"../ESCAPE.TXT", "sub/FILE.TXT", "a\\b.txt", "..", ""}) {
            content.files.insert(content.files.begin(), {name, bytes("escaped")});
          }
          // With this folder in place sub/FILE.TXT could be created, so its absence shows that the
          // name was refused and not that the path was missing.
          std::filesystem::create_directory(dir.file("sub"));
          area_dump(dir, 0, content);
        },
        " : file name error\n.. : file name error\na\\b.txt : file name error\nsub/FILE.TXT : file name error\n"
        "../ESCAPE.TXT : file name error\n" + kCtl0Lines,
        0, {{"LOG0.TXT", "controller 0 log\r\n"}, {"SIX.BIN", "\1\2\3\4\5\6"}},
        {"sub/FILE.TXT", "a\\b.txt", "../ESCAPE.TXT"}),
    row("a name of a dump being read is refused, so no source is overwritten before it is read",
        [](const TempDir& dir) {
          // CTLFDUMP.00 is in capitals to show that letter case does not matter. ctlfdump.01 is
          // still unread while controller 0 is being extracted, so writing to it would spoil the
          // controller 1 files expected below. The directory copy keeps the refused entries, so it
          // is compared with kNamingSources, not kCtl0.
          area_dump(dir, 0, kNamingSources);
          area_dump(dir, 1, kCtl1);
        },
        "CTLFDUMP.00 : file create error\nctlfdump.01 : file create error\n" + kCtl0Lines + kCtl1Lines, 0,
        both({kCtl0Files[0], kCtl0Files[1], kCtl0Files[2], {"DMPCNT0.DAT", directory_copy(0, kNamingSources)}},
             kCtl1Files),
        {}),
    row("names of any other dump are refused as well; an area file of dumpcarve's may be replaced",
        [](const TempDir& dir) {
          // TRC00.DMP and vrs0.dmp must keep these contents, the second although the entry spells
          // it VRS0.DMP. x01.lzh and CACHE01.DMP are refused without being there, so the name
          // alone decides. s1hard.00 is the one that gets new contents.
          dir.write("TRC00.DMP", "FD trace block");
          dir.write("vrs0.dmp", "back-end error area");
          dir.write("s1hard.00", "older area file");
          AutodumpContent content = kCtl0;
          for (const char* name : {"s1hard.00", "x01.lzh", "VRS0.DMP", "TRC00.DMP", "CACHE01.DMP"}) {
            content.files.insert(content.files.begin(), {name, bytes("from the automatic dump")});
          }
          area_dump(dir, 0, content);
        },
        "CACHE01.DMP : file create error\nTRC00.DMP : file create error\nVRS0.DMP : file create error\n"
        "x01.lzh : file create error\ns1hard.00 : Complete\n" + kCtl0Lines,
        0,
        {{"TRC00.DMP", "FD trace block"}, {"vrs0.dmp", "back-end error area"}, {"s1hard.00", "from the automatic dump"},
         kCtl0Files[0]},
        {"CACHE01.DMP", "x01.lzh", "VRS0.DMP"}),
    row("a folder that bears a dump's name is no source",
        [](const TempDir& dir) {
          // Both web dump names are taken by folders, so the search has to go on to the area
          // dumps.
          std::filesystem::create_directory(dir.file("CACHE00.DMP"));
          std::filesystem::create_directory(dir.file("cache01.dmp"));
          area_dump(dir, 0, kCtl0);
          area_dump(dir, 1, kCtl1);
        },
        kCtl0Lines + kCtl1Lines, 0, both(kCtl0Files, kCtl1Files), {}),
    row("a name filling all 16 bytes ends there",
        [](const TempDir& dir) {
          // The name has exactly 16 characters and leaves no room for a terminating zero, so
          // reading must stop at the end of the field.
          area_dump(dir, 0, AutodumpContent{kCtl0.date, {{"SIXTEEN_CHARS.TX", bytes("sixteen")}}});
        },
        "SIXTEEN_CHARS.TX : Complete\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n", 0,
        {{"SIXTEEN_CHARS.TX", "sixteen"}}, {}),
    row("a file that cannot be created is reported and the next one written",
        [](const TempDir& dir) {
          std::filesystem::create_directory(dir.file("LOG0.TXT"));
          area_dump(dir, 0, kCtl0);
        },
        "LOG0.TXT : file create error\nSIX.BIN : Complete\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n", 0,
        {{"SIX.BIN", "\1\2\3\4\5\6"}}, {}),
    row("a file that cannot be written on a full disk is reported and not put in place",
        [](const TempDir& dir) {
          // The limit of 5000 at the end of the row lies between BIG.BIN with 6000 bytes and the
          // directory copy with 4064, so just the one file fails. The dump holds those 6000 bytes
          // itself and can be written only while the limit is not in force.
          area_dump(dir, 0, AutodumpContent{kCtl0.date, {kCtl0.files[0], {"BIG.BIN", gen::Bytes(6000, 0xB1)}}});
        },
        "LOG0.TXT : Complete\nBIG.BIN : write error\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n", 0,
        {{"LOG0.TXT", "controller 0 log\r\n"}, {"DMPSTAT0.TXT", kStatus0}}, {"BIG.BIN"}, 5000),
    row("a directory copy the dump is too short for",
        [](const TempDir& dir) {
          // The cut keeps 32 + 3 * 32 = 128 bytes: the header, the two used entries and the slot
          // after them. That is enough for the names and the date, so the status file is complete,
          // but the data of both entries and the rest of the directory are gone. The run still
          // goes on to controller 1.
          const gen::MemoryImage area = area_image(0, kCtl0, Storage::big_endian);
          gen::MemoryImage cut(0, Storage::big_endian);
          cut.raw(0, gen::Bytes(area.bytes().begin(), area.bytes().begin() + 32 + 3 * 32));
          area_dump(dir, 0, cut);
          area_dump(dir, 1, kCtl1);
        },
        "LOG0.TXT : ctlfdump.00 read error\nSIX.BIN : ctlfdump.00 read error\nDMPSTAT0.TXT : Complete\n"
        "DMPCNT0.DAT : ctlfdump.00 read error\n" + kCtl1Lines,
        0, {{"DMPSTAT0.TXT", kStatus0}}, {"DMPCNT0.DAT"}),
};

class AutocarveCli : public test_support::CliRowTest {};

TEST_P(AutocarveCli, ExtractsTheAutomaticDumps) { test_support::run_row(GetParam()); }

// Makes one test of each element of kRows, so a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Rows, AutocarveCli, testing::ValuesIn(kRows), test_support::RowName{});


const std::string kAutocarve = test_support::program_path("autocarve");

// Takes one number for each byte and keeps its low eight bits.
gen::Bytes random_bytes(std::size_t size, std::uint32_t seed) {
  gen::Random random(seed);
  gen::Bytes data(size);
  for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random.next());
  return data;
}

}  // namespace

// The command line is ignored, except --help and --version as whole words, which are answered
// before anything is read or written.
TEST(AutocarveCommandLine, OnlyHelpAndVersionAreRead) {
  // Over controller 0's area dump: whether its files were taken out shows in its status file.
  const auto run_with = [](const char* name, std::vector<std::string> args, const std::string& out, bool extracted) {
    // kCtl0Files[2] is DMPSTAT0.TXT: it must be there with its contents when the dump is extracted
    // and must be absent when the program just answers. The arguments that row fills in are
    // replaced below.
    CliRow r = row(name, [](const TempDir& dir) { area_dump(dir, 0, kCtl0); }, out, 0,
                   extracted ? Files{kCtl0Files[2]} : Files{},
                   extracted ? std::vector<std::string>{} : std::vector<std::string>{"DMPSTAT0.TXT"});
    r.args = std::move(args);
    return r;
  };
  const std::string help =
      "autocarve\n"
      "    takes every file of both controllers' automatic dumps out of CACHE00.DMP,\n"
      "    CACHE01.DMP or ctlfdump.00 and ctlfdump.01; other arguments are ignored\n"
      "    --help     show this text\n"
      "    --version  show the version\n";
  const std::string version = "autocarve (dumpsuite) " + std::string(common::suite_version()) + "\n";
  // When both words are given the earlier one is answered. A longer word such as --helpx and the
  // short -h do not count, and the extraction runs as usual.
  test_support::run_rows({
      run_with("--help", {"--help"}, help, false),
      run_with("--version after another word", {"-w", "--version"}, version, false),
      run_with("--version before --help", {"--version", "--help"}, version, false),
      run_with("words that are neither", {"--helpx", "-h", "help"}, kCtl0Lines, true),
  });
}

TEST(AutocarveCommandLine, AFailedStandardOutputIsAFailedRun) {
  TempDir dir;
  area_dump(dir, 0, kCtl0);
  test_support::RunResult result;
  {
    // The dump is written before the limit begins, and the block ends it before the results are
    // read. SIX.BIN, with 6 bytes, fits under the limit of 10 and is therefore the file to check;
    // LOG0.TXT, with 18, would not.
    const test_support::FileSizeLimit full_disk(10);
    // The output goes to a regular file because a file size limit does not act on a pipe. The word
    // after the -c script becomes $0, and exec puts autocarve in the shell's place, so the status
    // is its own.
    result = test_support::run_program("/bin/sh", {"-c", "exec \"$0\" > report.txt", kAutocarve}, dir.path());
  }
  EXPECT_EQ(result.err, "standard output : write error\n");
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(dir.read("SIX.BIN"), "\1\2\3\4\5\6") << "the files are written all the same";
}

// Links planted at output names are replaced by the files themselves: the dump read, a file
// outside the folder and the target of a dangling link are never written through them.
TEST(AutocarveOutputs, LinksAtOutputNamesAreReplacedNeverWrittenThrough) {
  TempDir dir;
  TempDir outside;
  area_dump(dir, 0, kCtl0);
  area_dump(dir, 1, kCtl1);
  const std::string dump0 = dir.read("ctlfdump.00");
  outside.write("victim", "keep");
  // The four links cover the dump being read, the dump still to be read, a file outside the folder
  // and a target that does not exist. Writing through the second would destroy controller 1's area
  // before its turn, and the files expected at the end would not match.
  ASSERT_EQ(::symlink("ctlfdump.00", dir.file("LOG0.TXT").c_str()), 0);
  ASSERT_EQ(::symlink("ctlfdump.01", dir.file("DMPCNT0.DAT").c_str()), 0);
  ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file("SIX.BIN").c_str()), 0);
  ASSERT_EQ(::symlink(outside.file("absent").c_str(), dir.file("DMPSTAT1.TXT").c_str()), 0);
  const auto result = test_support::run_program(kAutocarve, {}, dir.path());
  EXPECT_EQ(result.out, kCtl0Lines + kCtl1Lines);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(dir.read("ctlfdump.00") == dump0);
  // A single name here also shows that the dangling link's target was not created.
  EXPECT_EQ(outside.names(), std::vector<std::string>{"victim"});
  EXPECT_EQ(outside.read("victim"), "keep");
  test_support::expect_files(dir, both(kCtl0Files, kCtl1Files), {});
}

TEST(AutocarveDirectory, AllOneHundredTwentyEightEntriesAreExtracted) {
  TempDir dir;
  AutodumpContent content{kCtl0.date, {}};
  std::string expected;
  for (int j = 0; j < 128; ++j) {
    // Adding 1000 and dropping the first digit pads the number to three places: 7 gives "1007" and
    // then F007.BIN. Each file holds its own name, so data taken from the wrong entry would show.
    const std::string name = "F" + std::to_string(1000 + j).substr(1) + ".BIN";
    content.files.push_back({name, bytes(name)});
    expected += name + " : Complete\n";
  }
  expected += "DMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n";
  const gen::MemoryImage area = area_image(0, content, Storage::word_swapped);
  write_web_dump(dir.file("CACHE00.DMP"), kPrefix, &area, nullptr);
  const auto result = test_support::run_program(kAutocarve, {}, dir.path());
  // Controller 1's area lies past the end of this dump.
  EXPECT_EQ(result.out, expected + "CACHE00.DMP : read error\n");
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(dir.read("F000.BIN"), "F000.BIN");
  EXPECT_EQ(dir.read("F127.BIN"), "F127.BIN");
  EXPECT_TRUE(dir.read("DMPCNT0.DAT") == directory_copy(0, content));
}

TEST(AutocarveData, AnEntryLongerThanTheWorkingBufferIsCopiedWhole) {
  TempDir dir;
  // This is 1,572,864 + 2 bytes: the last word is half used and must be cut after the swap is
  // undone. AFTER.TXT shows that the entry behind the long one is still read from the right place.
  const gen::Bytes big = random_bytes((3 << 19) + 2, 7);
  const AutodumpContent content{kCtl0.date, {{"BIG.BIN", big}, {"AFTER.TXT", bytes("after")}}};
  const gen::MemoryImage area0 = area_image(0, content, Storage::word_swapped);
  const gen::MemoryImage area1 = area_image(1, kCtl1, Storage::word_swapped);
  write_web_dump(dir.file("CACHE00.DMP"), kPrefix, &area0, &area1);
  const auto result = test_support::run_program(kAutocarve, {}, dir.path());
  EXPECT_EQ(result.out, "BIG.BIN : Complete\nAFTER.TXT : Complete\nDMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n" +
                            kCtl1Lines);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(dir.read("BIG.BIN") == text(big));
  EXPECT_EQ(dir.read("AFTER.TXT"), "after");
}

// An erased area reads as all 0xFF: every entry points far past the dump and names the same
// 16-byte file. Each is reported, none is read, and the run ends normally.
TEST(AutocarveData, AnErasedAreaIsReportedEntryByEntry) {
  TempDir dir;
  // The file has 4128 bytes, the header and 128 entries with no data behind them, so the directory
  // can be read in full while every entry's data is out of reach.
  dir.write("ctlfdump.00", std::string(32 + 128 * 32, '\xff'));
  const auto result = test_support::run_program(kAutocarve, {}, dir.path());
  const std::string name(16, '\xff');
  std::string expected;
  for (int j = 0; j < 128; ++j) expected += name + " : ctlfdump.00 read error\n";
  expected += "DMPSTAT0.TXT : Complete\nDMPCNT0.DAT : Complete\n";
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(dir.read(name), "");
  // The date bytes are printed digit by digit without a check, so 0xFF gives ff and the status
  // file still says Complete.
  EXPECT_EQ(dir.read("DMPSTAT0.TXT"), "DATE:ff/ff/ff ff:ff:ff\r\nSTATUS:Complete\r\n");
  EXPECT_EQ(dir.read("DMPCNT0.DAT"), std::string(4064, '\xff'));
}
