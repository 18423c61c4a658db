// Every test runs in a Runtime of its own with an empty writable folder, and fails if it logs an error that no
// LogCapture expects.
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "base/log.h"
#include "base/random.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "tests/support/base/temp_folder.h"

namespace tarvo::test {
namespace {

class FreshRuntime final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    errors_before_ = loggedErrorCount();
    folder_.emplace();
    runtime_.emplace();
    resources().setWritablePath(folder_->path());
    seedRandom(1);
  }

  void OnTestEnd(const testing::TestInfo&) override {
    runtime_.reset();
    folder_.reset();
    EXPECT_EQ(loggedErrorCount(), errors_before_) << "the test logged an error";
  }

  int errors_before_ = 0;
  std::optional<TempFolder> folder_;
  std::optional<Runtime> runtime_;
};

}  // namespace
}  // namespace tarvo::test

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  tarvo::setLogLevel(tarvo::LogLevel::Warn);
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new tarvo::test::FreshRuntime);
  return RUN_ALL_TESTS();
}
