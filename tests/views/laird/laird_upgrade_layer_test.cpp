// The panel that levels and stars a lord.
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_base.h"
#include "views/laird/laird_views.h"

namespace tarvo::laird {
namespace {

using LairdUpgradeLayerTest = test::PlayerTest;

// At the top level nothing more is taken: the text names none needed of what is held, in green.
TEST_F(LairdUpgradeLayerTest, AtTheTopLevelNoneIsTakenOfWhatIsHeld) {
  grant("item 131 7");
  login();
  const CardPtr lord = DeckProxy::makeUnitDataByID(514, 70);
  ASSERT_TRUE(lord);
  director().runScene(makeNode());
  const std::shared_ptr<Node> layer = makeUpgradeLayer(lord);
  runningScene().addChild(layer);
  director().advance(0);
  input().tap(layer->find("Button_lv_tab")->worldBox().center());
  director().advance(0.1);
  EXPECT_EQ(layer->find<Text>("Text_exp")->text(), "0/7");
}

}  // namespace
}  // namespace tarvo::laird
