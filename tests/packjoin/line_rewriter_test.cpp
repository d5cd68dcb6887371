// The archiver's progress lines arrive in pieces of any size; the private folder it unpacks
// into must never show, whichever byte a piece ends at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/output.hpp"
#include "packjoin/archiver.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// What the rewriter passes on when the text arrives cut once at `cut`, and how much had left
// before the rest arrived.
struct Passed {
  std::string first;  // on the output after the first piece
  std::string all;
};

Passed pass(const std::string& text, std::size_t cut, const std::string& from, const std::string& to) {
  test_support::TempDir dir;
  const int fd = ::open(dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Passed passed;
  {
    common::Output out(fd);
    packjoin::LineRewriter rewriter(from, to, out);
    rewriter.feed(std::string_view(text).substr(0, cut));
    passed.first = dir.read("out");
    rewriter.feed(std::string_view(text).substr(cut));
    rewriter.finish();
  }
  ::close(fd);
  passed.all = dir.read("out");
  return passed;
}

}  // namespace

TEST(LineRewriter, TheStagingFolderNeverShowsWhereverThePiecesEnd) {
  const std::string text = "\r.pj-Ab/trc0001.dmp\t- Melting  :  .\r.pj-Ab/trc0001.dmp\t- Melted  \n"
                           "Symbolic Link .pj-Ab/up -> ..\n\x83\x5f.pj-Ab/x";
  const std::string shown = "\rday1/trc0001.dmp\t- Melting  :  .\rday1/trc0001.dmp\t- Melted  \n"
                            "Symbolic Link day1/up -> ..\n\x83\x5f" "day1/x";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    const Passed passed = pass(text, cut, ".pj-Ab/", "day1/");
    EXPECT_EQ(passed.all, shown) << "cut at " << cut;
    // Only whole lines leave before the rest has come.
    EXPECT_TRUE(passed.first.empty() || passed.first.back() == '\r' || passed.first.back() == '\n') << cut;
    EXPECT_EQ(shown.compare(0, passed.first.size(), passed.first), 0) << cut;
  }
}

TEST(LineRewriter, NoTargetFolderShowsTheBareNames) {
  EXPECT_EQ(pass("\r.pj-Ab/a.dmp\t- Melted\n", 3, ".pj-Ab/", "").all, "\ra.dmp\t- Melted\n");
}
