#include "models/loading/loading_proxy.h"

#include <gmock/gmock.h>

#include "base/device_clock.h"
#include "models/loading/routes.h"
#include "models/loading/smooth_loader.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

class Loading : public testing::Test, public Owner {
 protected:
  Loading() {
    facade().registerCommand(NOTI_LOADING_PROGRESS_CHANGE, *this, [this](double percent) { shown.push_back(percent); });
    facade().registerCommand(COMMAND_START_VIEW, *this, [this](const ViewRequest& view) {
      if (view.new_view_path != COM_LOADING_SCENE.path) opened.push_back(view.new_view_path);
    });
  }

  static void run(int frames) {
    while (frames-- > 0) scheduler().update(0.25);
  }

  std::vector<double> shown;
  std::vector<std::string> opened;
};

TEST_F(Loading, WeighsItsTasksAndShowsTheFullBarForAFrame) {
  retrieveLoadingProxy().startCommonLoading({"next"},
                                            {utils::makeDelayLoadingTask(1, 0.5), {3, [](double) { return 100.0; }}});
  run(1);
  retrieveLoadingProxy().doBlocking();
  run(5);
  retrieveLoadingProxy().doResume();
  run(3);
  EXPECT_THAT(shown, ElementsAre(12.5, 25, 99.9, 100));
  EXPECT_THAT(opened, ElementsAre());
  run(5);
  EXPECT_THAT(opened, ElementsAre("next"));
}

TEST_F(Loading, EveryLoadingRunsItsOwnPreload) {
  int jobs = 0;
  const auto fill = [&jobs](SmoothLoader& loader) { loader.push([&jobs] { ++jobs; }); };
  for (const char* scene : {"first", "second"}) {
    retrieveLoadingProxy().startCommonLoading({scene}, {utils::makePreloadTask(1, fill)});
    run(6);
  }
  EXPECT_EQ(jobs, 2);
  EXPECT_THAT(opened, ElementsAre("first", "second"));
}

TEST_F(Loading, ATaskMayStartAnotherLoading) {
  const auto divert = [](double) {
    retrieveLoadingProxy().startCommonLoading({"other"}, {utils::makeDelayLoadingTask(1, 1)});
    return 100.0;
  };
  retrieveLoadingProxy().startCommonLoading({"next"}, {{1, divert}});
  run(4);
  EXPECT_THAT(opened, ElementsAre());
  run(4);
  EXPECT_THAT(opened, ElementsAre("other"));
}

// However slow the machine, a run on a virtual clock loads in as many frames each time.
TEST(SmoothLoader, OnAVirtualClockAFrameTakesAFixedShareOfTheJobs) {
  useVirtualDeviceClock(0);
  int jobs = 0;
  bool done = false;
  SmoothLoader loader({}, [&done] { done = true; });
  for (int job = 0; job < 2 * WorkSlice::VIRTUAL_PIECES + 1; ++job) loader.push([&jobs] { ++jobs; });
  loader.start();
  std::vector<int> after_each;
  while (!done) {
    loader.update();
    after_each.push_back(jobs);
  }
  const int share = WorkSlice::VIRTUAL_PIECES;
  EXPECT_THAT(after_each, ElementsAre(share, 2 * share, 2 * share + 1));
}

}  // namespace
}  // namespace tarvo
