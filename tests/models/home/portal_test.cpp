/*
 * Checks when the portal button carries a reminder and at which levels the systems behind it open.
 * A reminder can come from the campaign map, once it is open and act power is full, or from a red
 * dot declared by a feature, so the tests hold one source still while they vary the other.
 */
#include "models/home/portal_proxy.h"

#include "config/economy_codes.h"
#include "frame/feature_registry.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

class Portal : public test::PlayerTest {
 protected:
  // A player of that level whose act power stands that far from its cap.
  void stand(int level, int below_cap) {
    // The level comes first, because the next grant works out its amount from the cap the player
    // then has. A negative distance goes over the cap: -3 means three above it.
    grant(fmt::format("level {}", level));
    grant(fmt::format("exactly {} {}", ITEM_ID_ACT_POWER, retrievePlayerProxy().currentMaxAct() - below_cap));
  }
};

TEST_F(Portal, TheMapRemindsOnceOpenAndFull) {
  struct Case {
    int level;
    int below_cap;
    bool reminds;
  };
  for (const Case& each : {Case{4, 0, false}, Case{5, 0, true}, Case{5, -3, true}, Case{5, 1, false}}) {
    stand(each.level, each.below_cap);
    EXPECT_EQ(retrievePortalProxy().portalRemind(), each.reminds) << each.level << " " << each.below_cap;
  }
}

TEST_F(Portal, OnlyTheSixModesLightThePortalButton) {
  // At level 4 the map is still closed, so its full act power cannot light the button and hide
  // what the dots do.
  stand(4, 0);
  bool copies_lit = false;
  for (const char* name : {"card_drafting", "copies"}) featureRegistry().listBuilt(name);
  declareFeature("card_drafting", {.red_dots = {{.entry = EntryPoint::PORTAL, .card = 5, .lit = [] { return true; }}}});
  declareFeature("copies",
                 {.red_dots = {{.entry = EntryPoint::PORTAL, .card = 2, .lit = [&copies_lit] { return copies_lit; }}}});
  EXPECT_FALSE(retrievePortalProxy().portalRemind()) << "the card draft's mark stays on its own card";
  // The dot's condition is asked again at each check, so changing the captured flag is enough.
  copies_lit = true;
  EXPECT_TRUE(retrievePortalProxy().portalRemind());
}

TEST_F(Portal, OpeningLevelsComeFromTheBaseParameters) {
  const PortalProxy& portal = retrievePortalProxy();
  EXPECT_EQ(portal.bigMapOpenLv(), 5);
  EXPECT_EQ(portal.copiesOpenLv(), 8);
  EXPECT_EQ(portal.heroSoulOpenLv(), 10);
  EXPECT_EQ(portal.trialOpenLv(), 15);
  EXPECT_EQ(portal.foreverFightOpenLv(), 25);
}

}  // namespace
}  // namespace tarvo
