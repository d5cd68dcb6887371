#include <gtest/gtest.h>

#include <string>

#include "packjoin/names.hpp"

namespace {

struct PrefixRow {
  const char* archive;
  bool joins;
  const char* prefix;
};

// Which archive starts a join, and of which pieces.
constexpr PrefixRow kPrefixRows[] = {
    {"trc0001.lzh", true, "trc00"},
    {"trc0002.lzh", false, ""},
    {"dump.lzh", false, ""},
    {"01.lzh", true, ""},
    {"a.b01.lzh", true, "a.b"},   // the base name ends at the last "."
    {"cache01.x.lzh", false, ""},  // ... so "01" before an inner dot does not count
    {"abc01x", true, "abc"},      // no dot at all: the last character is dropped
    {"abc01", false, ""},
    {"", false, ""},
};

}  // namespace

TEST(PackjoinNames, PiecePrefixOfAnArchive) {
  for (const PrefixRow& row : kPrefixRows) {
    std::string prefix = "stale";
    EXPECT_EQ(packjoin::piece_prefix(row.archive, prefix), row.joins) << row.archive;
    EXPECT_EQ(prefix, row.prefix) << row.archive;
  }
}

TEST(PackjoinNames, PieceNamesAreThePrefixTwoCharactersAndDmp) {
  struct Row {
    const char* name;
    bool piece;
  } const rows[] = {
      {"trc0001.dmp", true},  {"TRC0002.DMP", true},  {"trc00ab.Dmp", true},
      {"trc00.dmp", false},   {"trc001.dmp", false},  {"trc00001.dmp", false},
      {"trc0001.dmpx", false}, {"xrc0001.dmp", false}, {"trc0001.lzh", false},
  };
  for (const Row& row : rows) EXPECT_EQ(packjoin::is_piece_name(row.name, "trc00"), row.piece) << row.name;
}

TEST(PackjoinNames, ArchivesEndInLzhInAnyCase) {
  EXPECT_TRUE(packjoin::is_archive_name("a.lzh"));
  EXPECT_TRUE(packjoin::is_archive_name("B.LZH"));
  EXPECT_TRUE(packjoin::is_archive_name(".LzH"));
  EXPECT_FALSE(packjoin::is_archive_name("a.lzh.bak"));
  EXPECT_FALSE(packjoin::is_archive_name("lzh"));
}
