// The activity screen shows the page of the row that the player chose: a reply that comes late for a row left behind
// would put its page beside another row's highlight.
#include <gmock/gmock.h>

#include "config/constants.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/routes.h"
#include "models/bag/drop_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/activity/activity_layer.h"

namespace tarvo {
namespace treasure_feast {
void registerViews(ViewRegistry& views);
}
namespace activity {
void registerViews(ViewRegistry& views);
}
namespace {

class ActivityScreen : public test::PlayerTest {
 protected:
  ActivityScreen() {
    openActivities("14");
    director().runScene(makeNode());
    featureRegistry().listBuilt("activity");
    activity::registerViews(viewRegistry());
    treasure_feast::registerViews(viewRegistry());
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= 1.0 / 60) director().advance(1.0 / 60);
  }

  void open(int activity_id) {
    screen_ = viewRegistry().newUIView(ACTIVITY_LAYER.path);
    ASSERT_NE(screen_, nullptr);
    screen_->startWith(std::any{ActivityLayerArgs{activity_id}});
    pass(1);
  }

  void tapRow(int activity_id) {
    activity::ActivityMenuCell* row = nullptr;
    screen_->forEachNode([&row, activity_id](Node& node) {
      if (auto* cell = dynamic_cast<activity::ActivityMenuCell*>(&node); cell && cell->activityId() == activity_id)
        row = cell;
    });
    ASSERT_NE(row, nullptr);
    input().tap(row->worldBox().center());
    settle();
    pass(1);
  }

  // The page in the content panel, by a node that only it has.
  bool shows(std::string_view node) { return screen_->get("Panel_Content").find(node) != nullptr; }

  std::shared_ptr<ViewBase> screen_;
};

TEST_F(ActivityScreen, AReplyForARowLeftBehindLeavesTheChosenRowsPage) {
  // The feast's reply is in, but its page waits for the drops of its tiers.
  retrieveDropProxy().cleanCache();
  control("hold CSPlayerInfoCmd_GetDrop");
  open(ACTIVITY_ID_TREASURE_FEAST);
  EXPECT_FALSE(shows("Panel_Award"));

  // The month cards ask for no drops: their page comes at once.
  tapRow(ACTIVITY_ID_MONTH_CARD);
  ASSERT_TRUE(shows("Text_SummonCount"));

  control("let CSPlayerInfoCmd_GetDrop");
  settle();
  pass(1);
  EXPECT_TRUE(shows("Text_SummonCount"));
  EXPECT_FALSE(shows("Panel_Award"));

  // Chosen again, the feast's page comes with its own reply.
  tapRow(ACTIVITY_ID_TREASURE_FEAST);
  EXPECT_TRUE(shows("Panel_Award"));
}

TEST_F(ActivityScreen, TheMonthCardsCountOfSummonsStandsApartFromItsLabel) {
  open(ACTIVITY_ID_TREASURE_FEAST);
  tapRow(ACTIVITY_ID_MONTH_CARD);
  ASSERT_TRUE(shows("Text_SummonCount"));
  const Node& panel = screen_->get("Panel_Content");
  EXPECT_LT(panel.find("Text_McGet_0")->worldBox().right(), panel.find("Text_SummonCount")->worldBox().x);
}

// The login VIP page's experience stands over its bar in the outlined lettering of the town's gauges: plain grey
// figures washed out on the bar's bright fill.
TEST_F(ActivityScreen, TheLoginVipExperienceIsOutlinedOverItsBar) {
  // Open until its last reward is had, as the state of its rewards tells.
  retrieveActivityProxy().reqFetchLoginVipInfo();
  settle();
  open(ACTIVITY_ID_LOGIN_VIP);
  settle();
  pass(1);
  ASSERT_TRUE(shows("Text_exp_progress"));
  const auto& experience = *screen_->get("Panel_Content").find<Text>("Text_exp_progress");
  EXPECT_THAT(experience.text(), testing::MatchesRegex("[0-9]+/[0-9]+"));
  EXPECT_GE(experience.style().outline, 2);
}

}  // namespace
}  // namespace tarvo
