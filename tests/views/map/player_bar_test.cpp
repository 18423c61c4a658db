// The world map's player bar: the "+" beside gold, wood and food, and the war coins won while the map was away.
#include <gmock/gmock.h>

#include "config/constants.h"
#include "config/economy_codes.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "models/home/routes.h"
#include "models/map/big_map_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/shop/routes.h"
#include "models/store/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/home/currency_strip.h"
#include "ui/player_heads.h"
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

// War coins read in the short form, as gold does, while diamonds read in full.
TEST_F(PlayerBar, WarCoinsAndGoldReadShortAndDiamondsInFull) {
  showMap();
  director().advance(0.1);
  for (const int item : {ITEM_ID_WAR_COIN, ITEM_ID_GOLD, ITEM_ID_DIAMOND}) grant(fmt::format("exactly {} 12345", item));
  director().advance(3);
  EXPECT_EQ(warCoins(), "12.3k");
  EXPECT_EQ(strip().get<Text>("text_gold").text(), "12.3k");
  EXPECT_EQ(strip().get<Text>("text_diamond").text(), "12345");
}

// The action power shows against its most and its icon opens its tips under it; the rules button opens the map's own
// rules, and the VIP button the store on its VIP page.
TEST_F(PlayerBar, TheActionPowerTheRulesAndTheVipButtonOpenTheirViews) {
  showMap();
  director().advance(0.1);
  const PlayerProxy& player = retrievePlayerProxy();
  EXPECT_EQ(scene_->get<Text>("text_act").text(), std::to_string(player.playerActPower()));
  EXPECT_DOUBLE_EQ(scene_->get<LoadingBar>("LoadingBar_act").percent(),
                   std::min(100.0, player.playerActPower() * 100.0 / player.currentMaxAct()));
  input().tap(scene_->get("image_act").worldBox().center());
  settle();
  const auto tips = openedWith(RESOURCE_TIPS_LAYER3);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].item_id, ITEM_ID_ACT_POWER);
  EXPECT_EQ(tips[0].pos, scene_->get("image_act").toWorld({-50, -20}));
  input().tap(scene_->get("btn_notice").worldBox().center());
  settle();
  const auto rules = openedWith(GAME_RULE_LAYER);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].rule_path, "024.txt");
  input().tap(scene_->get("Button_VIP").worldBox().center());
  settle();
  const auto store = openedWith(STORE_LAYER);
  ASSERT_EQ(store.size(), 1u) << "the VIP button opens the store";
  EXPECT_TRUE(store[0].is_vip_page);
}

// The own castle stands at the player's level as soon as the level changes, and the head wears its frame.
TEST_F(PlayerBar, TheOwnCastleFollowsThePlayersLevelAndTheHeadWearsItsFrame) {
  retrieveBigMapProxy().reqBigMapInfo();
  settle();
  showMap();
  grant("level 9");
  settle();
  const BigMapDataVO* castle = retrieveBigMapProxy().getMapDataVO(SELF_MAP_ID);
  ASSERT_TRUE(castle);
  EXPECT_EQ(castle->level, 9);
  Image frame;
  ASSERT_TRUE(utils::setHeadFrameSprite(frame, retrievePlayerProxy().playerData().player_head));
  EXPECT_EQ(scene_->get<Image>("Sprite_head_frame").imagePath(), frame.imagePath());
}

}  // namespace
}  // namespace tarvo
