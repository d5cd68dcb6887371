// The bar of a running step: nothing for a step that ends within a second, else a line redrawn
// in place and wiped at the end, so that the step's own line follows on a clean line.
#include "triage/progress_bar.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

TEST(ProgressBar, ShowsOnlyForStepsLongerThanASecondAndWipesItself) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe2(pipe_ends, O_NONBLOCK), 0);
  {
    triage::ProgressBar bar(pipe_ends[1]);
    bar.start("01 loopdiag on VRS");
    bar.stop();
    EXPECT_EQ(drain(pipe_ends[0]), "");

    bar.start("02 ringview on dump folder");
    std::this_thread::sleep_for(std::chrono::milliseconds(1250));
    bar.stop();
  }
  const std::string drawn = drain(pipe_ends[0]);
  EXPECT_EQ(drawn.rfind("\r02 ringview on dump folder [#####               ] 1.", 0), 0u) << drawn;
  EXPECT_NE(drawn.find("\r02 ringview on dump folder [ #####              ] 1."), std::string::npos) << drawn;
  EXPECT_TRUE(drawn.ends_with("\033[K\r\033[K")) << drawn;
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

}  // namespace
