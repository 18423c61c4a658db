/*
 * Checks how a loading works through its weighted tasks, moves the bar and then opens its target
 * view, and how preloads are queued and sliced into frames. Time moves on when a test calls run()
 * or updates a loader itself, so progress can be compared frame by frame. The fixture listens to
 * the progress and view commands and records what they carry.
 */
#include "models/loading/loading_proxy.h"

#include <gmock/gmock.h>

#include "base/device_clock.h"
#include "base/runtime.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/effect_config.h"
#include "config/tables/unit_info_config.h"
#include "models/loading/preloading.h"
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
      // The loading scene is opened by the same command, so it is left out and the list holds the
      // targets alone.
      if (view.new_view_path != COM_LOADING_SCENE.path) opened.push_back(view.new_view_path);
    });
  }

  // A frame lasts 0.25, so a delay task of 0.5 needs two of them.
  static void run(int frames) {
    while (frames-- > 0) scheduler().update(0.25);
  }

  std::vector<double> shown;
  std::vector<std::string> opened;
};

TEST_F(Loading, WeighsItsTasksAndShowsTheFullBarForAFrame) {
  // Weights 1 and 3 give the delay a quarter of the bar: half done it shows 12.5, done it shows
  // 25. The second task answers 100 at once, yet the bar stops at 99.9 for a frame before it shows
  // 100.
  retrieveLoadingProxy().startCommonLoading({"next"},
                                            {utils::makeDelayLoadingTask(1, 0.5), {3, [](double) { return 100.0; }}});
  run(1);
  // The five frames run while blocked add no value to the bar; the delay goes on from its half
  // after the resume.
  retrieveLoadingProxy().doBlocking();
  run(5);
  retrieveLoadingProxy().doResume();
  run(3);
  EXPECT_THAT(shown, ElementsAre(12.5, 25, 99.9, 100));
  EXPECT_THAT(opened, ElementsAre());
  run(5);
  EXPECT_THAT(opened, ElementsAre("next"));
}

TEST_F(Loading, AUnitQueuesItsFiguresAndOnlyWhenAskedTheFilesOfItsSkillsEffects) {
  // Four kinds of effect part: a single file, one with a file for each facing, one with a tag, and
  // a plain picture. The last two have no puppet_type and add no file of their own to the queue.
  NamedList<EffectComponent> parts;
  parts.add("ring", {.puppet = "Effect/ring.csb", .puppet_type = "csb"});
  parts.add("shield", {.puppet = "Effect/shield", .puppet_type = "csb", .multi_direction = true});
  parts.add("mark", {.puppet = "Effect/mark.csb", .tag = 3});
  parts.add("trail", {.puppet = "Effect/trail.png"});
  service<ConfigReader>().put(EFFECT_CONFIG, "boom", parts);
  // The units keep plain pointers to these rows, so the rows must outlive each load() below.
  const UnitInfoRow knight{.puppet = "knight", .puppet_type = 1}, reborn{.puppet = "knight_reborn"};
  // The second effect name has no entry put for it; it must be passed over and adds nothing to the
  // count.
  const CardSkillRow skill{.impact_effect = "boom", .call_effect = "unknown"};
  const auto card = [&](UnitType type) {
    auto unit = std::make_shared<UnitData>();
    unit->unit_type = type;
    unit->res_name = "knight";
    unit->info = &knight;
    unit->awakened_info = &reborn;
    unit->skills.skill_list.emplace_back().info = &skill;
    return unit;
  };
  std::vector<std::string> queued;
  facade().registerCommand(NOTI_LOADING_PRELOAD, *this, [&](const std::string& path) { queued.push_back(path); });
  const auto load = [&](const std::vector<CardPtr>& units, bool with_effects) {
    queued.clear();
    SmoothLoader loader;
    utils::smoothLoadAnim(loader, units, with_effects);
    loader.start();
    for (int frame = 0; frame < 50; ++frame) loader.update();
    return queued;
  };

  // Both names come from the normal card: its own row, with puppet_type 1, and its awakened row,
  // without one. The magic card queues no figure, which is also why the count below is eleven.
  EXPECT_THAT(load({card(UNIT_TYPE_NORMAL), card(UNIT_TYPE_MAGIC)}, false),
              ElementsAre("herodata/knight", "flash/knight_reborn"));
  const std::vector<std::string> all = load({card(UNIT_TYPE_MAGIC)}, true);
  EXPECT_EQ(all.size(), 1u + 8u + 2u) << "the ring, the shield's eight facings and the unit's two tagged figures";
  EXPECT_EQ(std::ranges::count(all, "Effect/ring.csb"), 1);
  EXPECT_EQ(std::ranges::count_if(all, [](const std::string& path) { return path.starts_with("Effect/shield_"); }), 8);
  EXPECT_EQ(std::ranges::count(all, "herodata/knight_skill_down.csb"), 1);
  EXPECT_EQ(std::ranges::count(all, "herodata/knight_skill_up.csb"), 1);
}

TEST_F(Loading, EveryLoadingRunsItsOwnPreload) {
  int jobs = 0;
  // The same filler serves both loadings, so a total of 2 shows that the second did not reuse the
  // finished loader of the first.
  const auto fill = [&jobs](SmoothLoader& loader) { loader.push([&jobs] { ++jobs; }); };
  for (const char* scene : {"first", "second"}) {
    retrieveLoadingProxy().startCommonLoading({scene}, {utils::makePreloadTask(1, fill)});
    run(6);
  }
  EXPECT_EQ(jobs, 2);
  EXPECT_THAT(opened, ElementsAre("first", "second"));
}

TEST_F(Loading, ATaskMayStartAnotherLoading) {
  // The task replaces the loading it belongs to while that one is still calling it. The 100 it
  // returns must not complete the new loading or open the old target.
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
  // Two full shares and one job more, so the third frame has a single job left and also reports
  // the end.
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
