// The world map's player bar: the "+" beside gold, wood and food, and the war coins won while the map was away.
#include <gmock/gmock.h>

#include "config/constants.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/player/player_proxy.h"
#include "models/shop/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/home/currency_strip.h"
#include "ui/view_registry.h"
#include "views/map/big_map_scene.h"

namespace tarvo {
namespace {

class PlayerBar : public test::PlayerTest {
 protected:
  PlayerBar() {
    director().runScene(makeNode());
    viewRegistry().addElement<CurrencyStrip>("CurrencyStrip");
  }
  void showMap() {
    scene_ = makeView<map::BigMapScene>({});
    scene_->startWith(NoArgs{});
  }
  CurrencyStrip& strip() const { return scene_->get<CurrencyStrip>("Node_Currencies"); }
  std::string warCoins() const { return scene_->get<Text>("text_war_coin").text(); }

  std::shared_ptr<map::BigMapScene> scene_;
};

TEST_F(PlayerBar, GoldAndWoodAreBoughtInTheDiamondShopAndFoodByItsOwnOffer) {
  showMap();
  director().advance(0.1);
  for (const char* add : {"Button_addgold", "Button_addwood"}) {
    opened.clear();
    input().tap(strip().get(add).worldBox().center());
    settle();
    const auto shops = openedWith(SHOP_LAYER);
    ASSERT_EQ(shops.size(), 1u) << add;
    EXPECT_EQ(shops[0].page, SHOP_ID_DIAMOND);
  }
  EXPECT_TRUE(strip().get("Button_addfood").isVisible());
}

TEST_F(PlayerBar, WarCoinsWonWhileAwayCountUpACoinAFrameAndALossShowsAtOnce) {
  const int start = retrievePlayerProxy().playerWarCoin();
  grant("item 14 3");
  showMap();
  EXPECT_EQ(warCoins(), std::to_string(start));
  for (int frame = 1; frame <= 3; ++frame) {
    director().advance(1.0 / 60);
    EXPECT_EQ(warCoins(), std::to_string(start + frame));
  }
  scene_->removeFromParent();
  grant(fmt::format("exactly 14 {}", start + 1));
  showMap();
  EXPECT_EQ(warCoins(), std::to_string(start + 1));
}

}  // namespace
}  // namespace tarvo
