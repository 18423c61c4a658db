// The fighting modes' hub: the arenas' counters are green while no attempt is owed, also with none left.
#include <set>

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/sys_open_config.h"
#include "engine/director.h"
#include "engine/widgets/image.h"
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

// The master arena waits for its row of the systems' table, and then for the parameters' level alone, not for the
// level that the row announces.
TEST_F(FightModeCounters, TheMasterArenaOpensAtItsParameterOnceItsSystemRowIsThere) {
  grant("level 30");
  EXPECT_TRUE(featureRegistry().gate("master_arena").is("SYSTEM_COMMING_SOON"));
  service<ConfigReader>().put(SYS_OPEN_CONFIG, 14, SysOpenRow{.id = 14, .open_lv = 50});
  EXPECT_TRUE(featureRegistry().gate("master_arena"));
  grant("level 29");
  EXPECT_TRUE(featureRegistry().gate("master_arena").is("ARENA_LEVEL_NOT_ENOUGH"));
}

// The daily counts that the server sends while the hub is open stand in the arena's counter, red once the day's
// attempts are spent; a hub opened later starts from the arena's own again.
TEST_F(FightModeCounters, TheHubShowsTheDailyCountsTheServerSends) {
  grant("level 30");
  director().runScene(makeNode());
  home::registerFightModeLayer(viewRegistry());
  const auto openHub = [this] {
    std::shared_ptr<ViewBase> hub = viewRegistry().newUIView(FIGHT_MODE_LAYER.path);
    hub->startWith(std::any{});
    director().advance(0.1);
    return hub;
  };
  std::shared_ptr<ViewBase> hub = openHub();
  const std::string own = hub->get<Text>("Text_arena_num").text();
  EXPECT_EQ(own, counterAt("Button_arena").text);
  struct Case {
    DailyTimes counts;
    std::string_view text;
    Color color;
  };
  for (const Case& step : {Case{{.a_times = 2, .a_t_times = 5}, "Attempts: 2/5", colors::GREEN},
                           Case{{.a_times = 0, .a_t_times = 5}, "Attempts: 0/5", colors::GREEN},
                           Case{{.a_times = 5, .a_t_times = 5}, "Attempts: 5/5", colors::RED}}) {
    sendNotification(NOTI_PLAYER_INFO_DAILY_CHANGED, step.counts);
    const auto& counter = hub->get<Text>("Text_arena_num");
    EXPECT_EQ(counter.text(), step.text);
    EXPECT_EQ(counter.style().color, step.color) << step.text;
    EXPECT_EQ(hub->get<Text>("Text_realtime_num").text(), "");
  }
  hub->close();
  hub.reset();
  director().advance(0.1);
  EXPECT_EQ(openHub()->get<Text>("Text_arena_num").text(), own);
}

// Each entry shows a picture of its own, none of those of the Adventures' cards, where the arena stood under the
// ruins' castle, ranked matches under the trial's flag and training under the endless waves' sign.
TEST_F(FightModeCounters, EachEntryHasAPictureOfItsOwn) {
  director().runScene(makeNode());
  home::registerFightModeLayer(viewRegistry());
  std::shared_ptr<ViewBase> hub = viewRegistry().newUIView(FIGHT_MODE_LAYER.path);
  hub->startWith(std::any{});
  director().advance(0.1);
  std::set<std::string> pictures;
  for (const std::string_view entry : {"Panel_train", "Panel_arena", "Panel_realtime", "Panel_master_arena"}) {
    hub->get(entry).forEachNode([&pictures](Node& node) {
      const auto* image = dynamic_cast<const Image*>(&node);
      if (image && image->imagePath().find("/portal/s_") != std::string::npos) pictures.insert(image->imagePath());
    });
  }
  EXPECT_EQ(pictures.size(), 4U);
  for (const std::string& picture : pictures) EXPECT_EQ(picture.find("s_portal"), std::string::npos) << picture;
}

}  // namespace
}  // namespace tarvo
