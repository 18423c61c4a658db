// The lobby's ring shows the day's wins towards the win chest, whatever the points of the stage; a chest's contents
// stand centred by the chest's picture however many they are; the stage is named by its lettering.
#include <gtest/gtest.h>

#include "config/client_localize.h"
#include "engine/director.h"
#include "engine/picture.h"
#include "engine/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/routes.h"
#include "models/qualifying/stages.h"
#include "proto/qualifying.h"
#include "tests/support/models/player_fixture.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

class Lobby : public test::PlayerTest {
 protected:
  Lobby() {
    director().runScene(makeNode());
    registerLobby(viewRegistry());
    registerChests(viewRegistry());
    viewRegistry().addElement<ItemCell>("ItemCell");
  }

  void fetch(int chest_target) {
    server.on(pb::CSQualifyingCmd_Fetch,
              [chest_target](devserver::Call&, const auto&, pb::qualifying::FetchRsp& reply) {
                reply.set_score(60);
                reply.set_windailytimes(1);
                reply.set_rewardchestnum(chest_target);
              });
    retrieveFightProxy().getPvpInfo();
    settle();
  }
  static void play() {
    for (int frame = 0; frame < 120; ++frame) director().advance(1.0 / 60);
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
  EXPECT_EQ(lobby->timeline().currentAnimation(), "action") << "the lobby loops its own timeline";
}

// The stage's name is its lettering, by the stage's number in two digits; every stage has one.
TEST_F(Lobby, TheStageIsNamedByItsLettering) {
  server.on(pb::CSQualifyingCmd_Fetch,
            [](devserver::Call&, const auto&, pb::qualifying::FetchRsp& reply) { reply.set_score(1450); });
  retrieveFightProxy().getPvpInfo();
  settle();
  const std::shared_ptr<ViewBase> lobby = viewRegistry().newUIView(QUALIFYING_LAYER.path);
  ASSERT_TRUE(lobby);
  lobby->startWith(std::any{});
  const Image& name = lobby->get<Image>("qualifying_stage_name");
  EXPECT_EQ(name.imagePath(), "#qualifying_stage_05.png");
  EXPECT_TRUE(name.picture());
  for (int stage = 1; stage <= 8; ++stage) EXPECT_TRUE(pictures().has(stageNameFrame(stage))) << stage;
}

// A loss that drops the score below its stage shows the stage it fell to, with the points in that stage.
TEST_F(Lobby, AScoreThatFellShowsTheStageItFellTo) {
  for (const int score : {1450, 1370}) {
    server.on(pb::CSQualifyingCmd_Fetch,
              [score](devserver::Call&, const auto&, pb::qualifying::FetchRsp& reply) { reply.set_score(score); });
    retrieveFightProxy().getPvpInfo();
    settle();
  }
  const std::shared_ptr<ViewBase> lobby = viewRegistry().newUIView(QUALIFYING_LAYER.path);
  lobby->startWith(std::any{});
  play();
  EXPECT_EQ(lobby->get<Image>("qualifying_stage_name").imagePath(), "#qualifying_stage_04.png");
  EXPECT_EQ(lobby->get<Text>("Text_score").text(), "70/100");
}

// Each chest loops its layout's "normal" while there is nothing to claim and "active" while there is.
TEST_F(Lobby, AChestLoopsItsActiveAnimationOnlyWhileItCanBeClaimed) {
  for (const auto& [target, win_action] : {std::pair{1, "active"}, {3, "normal"}, {10001, "normal"}}) {
    fetch(target);
    const std::shared_ptr<ViewBase> lobby = viewRegistry().newUIView(QUALIFYING_LAYER.path);
    lobby->startWith(std::any{});
    play();
    const auto action = [&](const char* holder) {
      auto* chest = utils::seekChildByName<ViewBase>(&lobby->get(holder), "chest");
      if (!chest) return std::string("(none)");
      EXPECT_TRUE(chest->timeline().isPlaying()) << holder;
      return chest->timeline().currentAnimation();
    };
    EXPECT_EQ(action("Node_win_reward"), win_action) << target;
    EXPECT_EQ(action("Node_random_reward"), "normal") << target;
    lobby->removeFromParent();
  }
}

// The win chest of three wins shows two things, the random chest three: the middle of the shown rows stays put.
TEST_F(Lobby, AChestShowsItsOwnPictureAndItsContentsCentred) {
  fetch(3);
  struct Shown {
    std::string icon;
    int rows = 0;
    double middle = 0;
  };
  const auto open = [](ChestKind kind) {
    const std::shared_ptr<ViewBase> detail = viewRegistry().newUIView(QUALIFYING_CHESS_DETAIL.path);
    detail->startWith(std::any{QualifyingChestArgs{.itype = static_cast<int>(kind)}});
    play();
    Shown shown{.icon = detail->get<Image>("sprite_box_icon").imagePath()};
    double sum = 0;
    for (int slot = 1; slot <= 3; ++slot) {
      const Node& row = detail->get(fmt::format("Node_{}", slot));
      if (!row.isVisible()) continue;
      ++shown.rows;
      sum += row.worldBox().center().y;
    }
    shown.middle = sum / std::max(shown.rows, 1);
    detail->removeFromParent();
    return shown;
  };
  const Shown win = open(ChestKind::WIN);
  const Shown random = open(ChestKind::RANDOM);
  EXPECT_EQ(win.icon, "#qualifying_30.png");
  EXPECT_EQ(random.icon, "#qualifying_29.png");
  EXPECT_EQ(win.rows, 2);
  EXPECT_EQ(random.rows, 3);
  EXPECT_NEAR(win.middle, random.middle, 0.5);
}

// Past the last target no win chest is left today; a target that the table lacks still names the wins it asks.
TEST_F(Lobby, AWinChestTellsWhenNoneIsLeft) {
  for (const auto& [target, text] : {std::pair{10001, tr("QUALIFYING_CHEST_LIMIT")},
                                     {4, tr("QUALIFYING_CHEST_TIP2", 4)},
                                     {3, tr("QUALIFYING_CHEST_TIP2", 3)}}) {
    fetch(target);
    const std::shared_ptr<ViewBase> detail = viewRegistry().newUIView(QUALIFYING_CHESS_DETAIL.path);
    detail->startWith(std::any{QualifyingChestArgs{.itype = static_cast<int>(ChestKind::WIN)}});
    EXPECT_EQ(detail->get<Text>("Text_desc").text(), text) << target;
    EXPECT_EQ(detail->get("Node_1").isVisible(), target == 3) << target;
    detail->removeFromParent();
  }
}

}  // namespace
}  // namespace tarvo::qualifying
