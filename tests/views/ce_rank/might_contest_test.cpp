// The might contest's own line: a player out of the list, with no place to catch up on, sees the Might beside the place
// at its height.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/ce_rank/ce_rank_proxy.h"
#include "models/ce_rank/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace ce_rank {
void registerViews(ViewRegistry& views);
}
namespace {

using MightContest = test::PlayerTest;

TEST_F(MightContest, OutOfTheListTheMightStandsLevelWithThePlace) {
  openActivities("4 7");
  retrieveCERankProxy().reqFetchRankData();
  settle();
  director().runScene(makeNode());
  featureRegistry().listBuilt("ce_rank");
  ce_rank::registerViews(viewRegistry());
  std::shared_ptr<ViewBase> layer = viewRegistry().newUIView(CE_ACTIVITY_LAYER.path);
  runningScene().addChild(layer);
  layer->startWith(CEActivityArgs{});
  director().advance(1);

  ASSERT_LT(retrieveCERankProxy().dataMineRankInfo().offset_rank, 1);
  const Rect place = layer->get("Text_ranked").worldBox();
  const Rect might = layer->get("Text_ce").worldBox();
  EXPECT_NEAR(might.y + might.height / 2, place.y + place.height / 2, 2);
}

}  // namespace
}  // namespace tarvo
