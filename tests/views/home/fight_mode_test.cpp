// The fighting modes' hub: the arenas' counters are green while no attempt is owed, also with none left.
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "frame/facade.h"
#include "frame/feature_registry.h"
#include "models/home/routes.h"
#include "models/player/notifications.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/home/home_views.h"

namespace tarvo::arena {
void registerViews(ViewRegistry& views);
}  // namespace tarvo::arena
namespace tarvo::master_arena {
void registerViews(ViewRegistry& views);
}  // namespace tarvo::master_arena

namespace tarvo {
namespace {

class FightModeCounters : public test::PlayerTest {
 protected:
  FightModeCounters() {
    featureRegistry().listBuilt("arena");
    featureRegistry().listBuilt("master_arena");
    arena::registerViews(viewRegistry());
    master_arena::registerViews(viewRegistry());
  }

  static Counter counterAt(std::string_view place) {
    const auto placed = featureRegistry().placed(EntryPoint::FIGHT_MODE, place);
    EXPECT_TRUE(placed && placed->opener->counter) << place;
    return placed && placed->opener->counter ? placed->opener->counter() : Counter{};
  }
};

TEST_F(FightModeCounters, NoAttemptsLeftIsStillGreen) {
  for (const std::string_view place : {"Button_arena", "Panel_master_click"}) {
    EXPECT_EQ(counterAt(place).tone, Counter::Tone::GOOD) << place << ", before its data are fetched";
  }
}

// The daily counts that the server sends stand in the arena's counter.
TEST_F(FightModeCounters, TheHubShowsTheDailyCountsTheServerSends) {
  grant("level 30");
  director().runScene(makeNode());
  home::registerFightModeLayer(viewRegistry());
  const std::shared_ptr<ViewBase> hub = viewRegistry().newUIView(FIGHT_MODE_LAYER.path);
  hub->startWith(std::any{});
  director().advance(0.1);
  auto& counter = hub->get<Text>("Text_arena_num");
  sendNotification(NOTI_PLAYER_INFO_DAILY_CHANGED, DailyTimes{.a_times = 2, .a_t_times = 5});
  EXPECT_EQ(counter.text(), "Attempts: 2/5");
  sendNotification(NOTI_PLAYER_INFO_DAILY_CHANGED, DailyTimes{.a_times = 0, .a_t_times = 5});
  EXPECT_EQ(counter.text(), "Attempts: 0/5");
}

}  // namespace
}  // namespace tarvo
