/*
 * Tests the player panel against the dev server: rank, renaming, heads and frames, gift codes and
 * the guide's progress. Answers come in at settle(), so several requests can be sent in a row and
 * checked together. Where the result has to be the server's own, a test logs in again or reads the
 * server's state through actAs.
 */
#include "models/player_info/player_info_proxy.h"

#include "config/economy_codes.h"
#include "config/head_info.h"
#include "devserver/guide_progress.h"
#include "devserver/possessions.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "models/player_info/notifications.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// Returns the ids of the first entries; at() throws if there are fewer than count, so a short list
// fails the test.
template <typename Entry>
std::vector<int> firstIds(const std::vector<Entry>& entries, std::size_t count) {
  std::vector<int> ids;
  for (std::size_t index = 0; index < count; ++index) ids.push_back(entries.at(index).id);
  return ids;
}

class PlayerPanel : public test::PlayerTest {
 protected:
  static PlayerInfoProxy& panel() { return retrievePlayerInfoProxy(); }
  static PlayerProxy& player() { return retrievePlayerProxy(); }
};

TEST_F(PlayerPanel, TheFetchBringsRankAndPoints) {
  server.actAs(UID, [](const devserver::Player& own) { own.state<devserver::Role>().rank = 42; });
  const int& changes = hear(NOTI_ROLEPANNEL_INFO_CHANGED);
  panel().reqPlayerInfo();
  // Sending the request does not make the data ready; the answer does.
  EXPECT_FALSE(panel().playerInfoDataReady());
  settle();
  EXPECT_TRUE(panel().playerInfoDataReady());
  EXPECT_EQ(panel().rolepannelData().rank, 42);
  EXPECT_EQ(changes, 1);
}

TEST_F(PlayerPanel, TheFirstRenameIsFreeAndARefusedOneChangesNothing) {
  // 99 diamonds are one short of the 100 that a second rename costs. The first is free, so it goes
  // through and the next is refused.
  grant("exactly 1 99");
  EXPECT_EQ(panel().chgNameData().price, 0);
  const int& renamed = hear(NOTI_ROLEPANNEL_NICK_CHANGED_REQUEST_SUCCESS);
  panel().reqChgName("Ada");
  panel().reqChgName("Too dear");
  settle();
  EXPECT_EQ(player().playerName(), "Ada");
  EXPECT_EQ(renamed, 1);
  EXPECT_EQ(panel().chgNameData().price, 100);

  // One more diamond makes exactly 100, and the rename leaves 0. The login then shows that the
  // server kept the name.
  grant("item 1 1");
  panel().reqChgName("Grace");
  settle();
  login();
  EXPECT_EQ(player().playerName(), "Grace");
  EXPECT_EQ(player().playerDiamond(), 0);
}

TEST_F(PlayerPanel, OwnedHeadsComeFirstAndOnlyTheyCanBeChosen) {
  grant("card 20");
  player().setPlayerRole(516);
  const auto heads = panel().listAllHeadData();
  // The player's role leads, the owned card 20 follows, and card 1, which is not owned, comes
  // after them.
  EXPECT_THAT(firstIds(heads, 3), ElementsAre(516, 20, 1));
  EXPECT_TRUE(heads[1].have && !heads[2].have);

  panel().reqChgHead(utils::makePlayerHeadInfo(20, 2001));
  // Head 1 is not owned, so this request changes nothing and the value stays 2001 * 1000 + 20.
  panel().reqChgHead(utils::makePlayerHeadInfo(1, 2001));
  settle();
  EXPECT_EQ(player().playerHeadValue(), 2001020);
  EXPECT_EQ(player().playerData().player_icon, heads[1].icon_res);
}

TEST_F(PlayerPanel, FramesListTheDefaultThenTheUnlocked) {
  EXPECT_THAT(firstIds(panel().listAllHeadFrameData(), 2), ElementsAre(2001, 1001));
  // The activity's argument unlocks frame 2002, which moves in behind the default and ahead of the
  // locked 1001.
  retrieveActivityProxy().handleActivityArgs({{1, 1}});
  EXPECT_THAT(firstIds(panel().listAllHeadFrameData(), 3), ElementsAre(2001, 2002, 1001));
  EXPECT_EQ(panel().listHeadFrameByType(2).size(), 2U);
  EXPECT_FALSE(panel().listHeadFrameByType(1).front().is_unlock);
}

TEST_F(PlayerPanel, AGiftCodeWorksOnce) {
  const int diamonds = player().playerDiamond();
  // The first code pays the 200 diamonds and opens the gain screen; the other two end in one
  // floated text each.
  for (const char* code : {"WELCOME", "welcome", "nonsense"}) panel().reqUseCDKey(code);
  settle();
  EXPECT_EQ(player().playerDiamond(), diamonds + 200);
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_EQ(floated.size(), 2U);
}

TEST_F(PlayerPanel, MainAndOptionalGuideProgressAreKeptApart) {
  // 203006 is kept as the main progress. 101 and 104 set one bit each, counted from 101: bits 0
  // and 3, which makes 0b1001.
  for (const int value : {203006, 101, 104}) panel().reqSetGuideMsg(value);
  settle();
  server.actAs(UID, [](const devserver::Player& own) {
    EXPECT_EQ(own.state<devserver::GuideProgress>().main, 203006);
    EXPECT_EQ(own.state<devserver::GuideProgress>().optional, 0b1001U);
  });
}

TEST_F(PlayerPanel, SkippingTheGuideRaisesTheLevelAndFillsTheDeck) {
  std::vector<bool> answers;
  const Callback<bool> record{*this, [&answers](bool skipped) { answers.push_back(skipped); }};
  // The failure hits the first request only. Both callbacks are answered, false and then true, so
  // a caller can try again.
  control("fail CSRolePannelCmd_CancelGuide 1000114");
  panel().reqCancelGuide(record);
  panel().reqCancelGuide(record);
  settle();
  EXPECT_THAT(answers, ElementsAre(false, true));
  EXPECT_FALSE(retrieveDeckProxy().hasNewCard());

  login();
  EXPECT_EQ(player().playerLevel(), 5);
  EXPECT_GE(retrieveDeckProxy().getCurrDeckList().size(), 3U);
}

}  // namespace
}  // namespace tarvo
