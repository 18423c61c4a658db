/*
 * Follows one player's state from the server to the client: what a login brings, what pushes
 * change, and what the client works out by itself, such as levels and count downs. Changes are
 * made on the server through grant, control or actAs and reach the client once the exchange is
 * settled. hear() hands out a live reference, so it is taken before the change and read again
 * after it. The last test asks the config tables alone and uses no fixture.
 */
#include "models/player/player_proxy.h"

#include "config/economy_codes.h"
#include "devserver/possessions.h"
#include "frame/feature_registry.h"
#include "models/building/building_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/player/game_data.h"
#include "models/player/notifications.h"
#include "models/player/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/thing.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using PlayerState = test::PlayerTest;

PlayerProxy& player() { return retrievePlayerProxy(); }

TEST_F(PlayerState, StartsWithTheTablesSet) {
  EXPECT_TRUE(player().isLogined());
  EXPECT_EQ(player().numberByItemID(ITEM_ID_GOLD), 300);
  EXPECT_EQ(player().numberByItemID(ITEM_ID_RANK_TICKET), 5);
  EXPECT_EQ(player().playerStone(), 500);
  EXPECT_EQ(player().numberByItemID(ITEM_ID_STONE), 0) << "stone is looked for in the bag";
  EXPECT_EQ(player().playerData().total_exp, 18);
  // A head value is the frame id times 1000 plus the head id: head 2 in frame 2001 is 2001002.
  EXPECT_EQ(player().playerData().player_icon, utils::headIdToHeadRes(2 + 2001 * 1000));
}

TEST_F(PlayerState, OneRequestsChangesComeAsOnePushOfAbsoluteValues) {
  const int& changed = hear(NOTI_PLAYER_INFO_CHANGED);
  const int& exp_changed = hear(NOTI_PLAYER_INFO_EXP_CHANGED);
  // All three changes belong to one act, so a single push follows. It carries totals and not
  // differences: 300 - 100 + 30 = 230 gold.
  server.actAs(UID, [](const auto& me) {
    pay(me, ITEM_ID_GOLD, 100);
    give(me, ITEM_ID_GOLD, 30);
    give(me, ITEM_ID_HONOR, 7);
  });
  settle();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(exp_changed, 0);
  EXPECT_EQ(player().playerGold(), 230);
  EXPECT_EQ(player().playerHonor(), 7);
  EXPECT_EQ(player().playerWood(), 500) << "what the push does not carry stays";

  // The payment of 231 is one more than the 230 held. It fails the act as a whole, so the honour
  // given just before is not announced either and the count stays at 1.
  const int result = server.actAs(UID, [](const auto& me) {
    give(me, ITEM_ID_HONOR, 1);
    pay(me, ITEM_ID_GOLD, 231);
  });
  settle();
  EXPECT_EQ(result, devserver::ERR_ITEM_NOT_ENOUGH);
  EXPECT_EQ(changed, 1);
}

TEST_F(PlayerState, APushSkipsWhatItDoesNotKnowAndAppliesTheRest) {
  grant("item 110 5");
  server.actAs(UID, [](const devserver::Player& me) {
    pb::thing::Ntf push;
    auto& change = *push.mutable_ntfparam()->mutable_change();
    change.set_gold(77);
    auto& unknown = *change.add_items();
    unknown.set_itemid(999999);
    unknown.set_num(3);
    change.add_items()->set_itemid(110);
    change.add_cards()->set_cardid(499);
    change.add_cards();
    // The ticket is the last entry on purpose of order: its 9 can only arrive if the entries
    // before it are skipped without ending the loop.
    auto& ticket = *change.add_items();
    ticket.set_itemid(ITEM_ID_RANK_TICKET);
    ticket.set_num(9);
    me.push(pb::CS_MSGID_THING_NTF, push);
  });
  settle();
  EXPECT_EQ(player().playerGold(), 77);
  EXPECT_EQ(player().numberByItemID(ITEM_ID_RANK_TICKET), 9);
  EXPECT_EQ(player().numberByItemID(999999), 0);
  EXPECT_EQ(player().numberByItemID(110), 5) << "an item without its count is not emptied";
}

TEST_F(PlayerState, ExperienceRaisesLevelsAndVipLevels) {
  const int& level_changed = hear(NOTI_PLAYER_INFO_LEVEL_CHANGED);
  const int& vip_changed = hear(NOTI_PLAYER_INFO_VIP_LEVEL_CHANGED);
  // From level 1, 18 points lead to level 2 and 26 more to level 3. 17 points fall one short; 47
  // in all pass both steps, leave 47 - 44 = 3 over, and are told as one change.
  grant("item 8 17");
  EXPECT_EQ(level_changed, 0);
  grant("item 8 30");
  EXPECT_EQ(level_changed, 1);
  EXPECT_EQ(player().playerLevel(), 3);
  EXPECT_EQ(player().playerData().curr_exp, 47 - 18 - 26);
  EXPECT_EQ(player().playerFood(), 125 + 2 * 20);

  // 70 points reach VIP level 1 with 10 over, so that level takes 60.
  grant("item 10 70");
  EXPECT_EQ(vip_changed, 1);
  EXPECT_EQ(player().playerVipLevel(), 1);
  EXPECT_EQ(player().playerVipCurLevelExp(), 10);
}

TEST_F(PlayerState, OnlyAVipLevelWakesTheVipFollowers) {
  std::vector<bool> followers_told;
  featureRegistry().listBuilt("daily_sign");
  // The follower is told of both field changes, but the vip flag is true only when the level
  // itself is set. New points raise the notification and leave the flag false.
  declareFeature("daily_sign", {.player_changed = [&](const PlayerStateChange& change) {
                   if (change.kind == PlayerStateChange::Kind::FIELDS) followers_told.push_back(change.vip);
                 }});
  const int& vip_changed = hear(NOTI_PLAYER_INFO_VIP_LEVEL_CHANGED);
  player().chgPlayerByList({{&PlayerDataVO::vip_exp, 5}});
  EXPECT_EQ(vip_changed, 1);
  player().chgPlayerByList({{&PlayerDataVO::vip_lv, 2}});
  EXPECT_EQ(vip_changed, 2);
  EXPECT_EQ(followers_told, (std::vector<bool>{false, true}));
}

// The last rise comes while the guide shows a step, as a starter battle's win under the pointer on its confirm: it adds
// no screen of its own, but the one owed shows the level reached, not one already passed.
TEST_F(PlayerState, RisesBeforeTheTownComesAreOneLevelUpFromTheFirstLevel) {
  grant("item 8 50");
  struct ShowingAStep final : NewbieGuide {
    bool isActive() const override { return true; }
  };
  // The maker has to be set first, as renewGuide is what puts a new guide in place.
  setNewbieGuideMaker([] { return std::make_unique<ShowingAStep>(); });
  renewGuide();
  grant("item 8 100");
  ASSERT_EQ(player().playerLevel(), 5);
  const ViewRequest* waiting = retrieveUIManagerProxy().queuedLayer(PLAYER_LEVEL_UP_VIEW.path);
  // The pointer is checked before its arguments are read; any_cast to a reference throws if the
  // request holds another type.
  ASSERT_NE(waiting, nullptr);
  const auto& args = std::any_cast<const PlayerLevelUpArgs&>(waiting->args);
  EXPECT_EQ(args.oldlv, 1);
  EXPECT_EQ(args.lv, 5);
}

// Touches locked between two steps of the guide, as after the starter map's last story, show nothing of it: a rise then
// is owed its screen all the same, where it was refused and never shown.
TEST_F(PlayerState, ARiseWhileTouchesAreOnlyLockedIsOwedItsScreen) {
  retrieveUIManagerProxy().onTick(/*guide_step_shown=*/false, /*touch_locked=*/true);
  grant("item 8 50");
  EXPECT_NE(retrieveUIManagerProxy().queuedLayer(PLAYER_LEVEL_UP_VIEW.path), nullptr);
}

TEST_F(PlayerState, RemembersTheAmountBeforeTheFirstChange) {
  // Gold goes from 300 to 310 to 320, and the amount kept is the 300 from before the first step,
  // until it is taken out. Diamonds gain 10 as well, but no earlier amount is kept for them.
  grant("item 2 10");
  grant("item 2 10");
  grant("item 1 10");
  EXPECT_EQ(player().playerOldRes(ITEM_ID_GOLD), 300);
  EXPECT_EQ(player().playerOldResAndRemove(ITEM_ID_GOLD), 300);
  EXPECT_EQ(player().playerOldResAndRemove(ITEM_ID_GOLD), std::nullopt);
  EXPECT_EQ(player().playerOldRes(ITEM_ID_DIAMOND), std::nullopt);
}

TEST_F(PlayerState, ActPowerRegeneratesUpToItsCapInStepWithTheServer) {
  EXPECT_EQ(player().actRecoverTime(), -1) << "120 is above the cap of 102";
  // One point below the cap starts a count down of 600 seconds. After 603 the point is there and
  // the time reads -1, its value when nothing recovers. Food gains one per 300 seconds, so 125
  // becomes 127.
  grant("exactly 12 101");
  EXPECT_NEAR(player().actRecoverTime(), 600, 1);
  run(603);
  EXPECT_EQ(player().playerActPower(), 102);
  EXPECT_EQ(player().actRecoverTime(), -1);
  EXPECT_EQ(player().playerFood(), 127);
  // The login brings the server's own figures, so equal numbers show that both sides counted
  // alike.
  login();
  EXPECT_EQ(player().playerActPower(), 102);
  EXPECT_EQ(player().playerFood(), 127);
}

TEST_F(PlayerState, KeepsTheServersFoodCountDownUntilTheStorageIsKnown) {
  // The 100 seconds pass on the server alone, so after the login 200 of the 300 for the next food
  // are left.
  control("skip 100");
  login();
  EXPECT_EQ(player().currentMaxFood(), 300);
  EXPECT_NEAR(player().foodRecoverTime(), 200, 2);

  // Food now equals the storage's 300, and a full storage has no count down.
  grant("exactly 7 300");
  EXPECT_EQ(player().foodRecoverTime(), -1);
}

TEST_F(PlayerState, TheFoodCountDownRunsOnWhileTheStorageIsUnknown) {
  // With the building fetch unanswered the storage size stays unknown. 201 seconds still finish
  // the 200 that were left: one food comes and a new 300 begins.
  control("ignore CSBuildingCmd_Fetch");
  control("skip 100");
  login();
  ASSERT_FALSE(retrieveBuildingProxy().dataReady());
  const int food = player().playerFood();
  run(201);
  EXPECT_EQ(player().playerFood(), food + 1);
  EXPECT_NEAR(player().foodRecoverTime(), 300, 2);
}

TEST_F(PlayerState, AnnouncesOnlyARiseOfCombatPower) {
  EXPECT_TRUE(openedWith(CE_POP_LAYER).empty());
  control("grant card 1");
  settle();
  // The new hero makes up the whole value, so the rise starts at 0 and adds all of it. Checking
  // again without a change opens nothing.
  const auto rises = openedWith(CE_POP_LAYER);
  ASSERT_EQ(rises.size(), 1u);
  EXPECT_EQ(rises[0].v, 0) << "lords do not count";
  EXPECT_EQ(rises[0].v_add, player().playerCEValue());
  player().checkCEValue();
  EXPECT_EQ(openedWith(CE_POP_LAYER).size(), 1u);
}

TEST_F(PlayerState, TaskCountersOfTheDayEndAtMidnight) {
  server.actAs(UID, [](const auto& me) { pay(me, ITEM_ID_DIAMOND, 20); });
  // 43200 seconds are twelve hours, enough here to cross midnight. The running total goes on to 20
  // + 5 = 25, while the count of the day starts again and holds 5.
  control("skip 43200");
  server.actAs(UID, [](const auto& me) {
    pay(me, ITEM_ID_DIAMOND, 5);
    EXPECT_EQ(taskCount(me, TASK_TYPE::DIAMOND_CONSUM), 25);
    EXPECT_EQ(taskCountToday(me, TASK_TYPE::DIAMOND_CONSUM), 5);
  });
}

TEST(GameData, AnswersFromTheTablesAndFallsBack) {
  EXPECT_EQ(utils::getServerAreaByServerID(25), (utils::ServerArea{2, 5}));
  EXPECT_EQ(utils::getServerAreaByServerID(0), std::nullopt);
  // Each lookup has its own answer to an id it does not find: a default head for 999, the look of
  // frame 2001 for frame 7, nullopt for building 1012 and a fixed word for level -1.
  EXPECT_EQ(utils::headIdToHeadRes(999), "default");
  EXPECT_EQ(utils::headFrameIdToRes(7), utils::headFrameIdToRes(2001));
  EXPECT_EQ(utils::buildingToWords(1005), 14);
  EXPECT_EQ(utils::buildingToWords(1012), std::nullopt);
  EXPECT_NE(utils::getBossNameByLevelID(5), "unknown");
  EXPECT_EQ(utils::getBossNameByLevelID(-1), "unknown");
}

}  // namespace
}  // namespace tarvo
