// The lobby's ring shows the day's wins towards the win chest, whatever the points of the stage.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/sprite.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/routes.h"
#include "proto/qualifying.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

class Lobby : public test::PlayerTest {
 protected:
  Lobby() {
    director().runScene(makeNode());
    registerLobby(viewRegistry());
  }
};

TEST_F(Lobby, TheRingShowsTheWinsTowardsTheChestAndNotThePoints) {
  server.on(pb::CSQualifyingCmd_Fetch, [](devserver::Call&, const auto&, pb::qualifying::FetchRsp& reply) {
    reply.set_score(60);
    reply.set_windailytimes(1);
    reply.set_rewardchestnum(3);
  });
  retrieveFightProxy().getPvpInfo();
  settle();
  const std::shared_ptr<ViewBase> lobby = viewRegistry().newUIView(QUALIFYING_LAYER.path);
  ASSERT_TRUE(lobby);
  lobby->startWith(std::any{});
  for (int frame = 0; frame < 120; ++frame) director().advance(1.0 / 60);
  // A sliver of 12 degrees at no wins, and a third of the rest for one of three.
  const double one_of_three = 12 * 100.0 / 360 + 100.0 / 3 * (1 - 12 * 2 / 360.0);
  EXPECT_NEAR(lobby->get<RadialProgress>("circle_sprite").percent(), one_of_three, 0.01);
}

}  // namespace
}  // namespace tarvo::qualifying
