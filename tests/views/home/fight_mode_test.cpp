// The fighting modes' hub: the arenas' counters are green while no attempt is owed, also with none left.
#include "frame/feature_registry.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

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

}  // namespace
}  // namespace tarvo
