/*
 * Plays the hero soul stages through their proxy: fetching the day's counts, opening by level,
 * winning, sweeping, resetting spent attempts and buying soul items. The tests share a fixture
 * whose player is high enough for the first stage and its sweep. Requests are followed by
 * settle(), so the lines after it read the state once the reply has been handled; lines placed
 * before it look at what the client did by itself. Refusals are compared by message key, and
 * windows by the view requests the fixture has recorded.
 */
#include "models/hero_soul/hero_soul_proxy.h"

#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/hero_soul_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "models/bag/routes.h"
#include "models/hero_soul/notifications.h"
#include "models/hero_soul/routes.h"
#include "models/loading/routes.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "proto/hero_soul.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

constexpr int HERO = 1;
constexpr int FIRST = 1001;         // hero 1, level 1: opens at player level 7, sweeps from 10
constexpr int SECOND = 1002;        // opens at 15
constexpr int LOCKED_GROUP = 2001;  // hero 2 stands in a higher ranked stage

class HeroSoul : public test::PlayerTest {
 protected:
  // Level 12 lies between the sweep level of FIRST, 10, and the opening level of SECOND, 15, so
  // one player shows an open and a closed stage of the same hero.
  HeroSoul() {
    grant("level 12");
    grant("deck 1 2 3 514");
    grant("item 1 500");
  }
  static HeroSoulProxy& soul() { return retrieveHeroSoulProxy(); }

  void fetch() {
    soul().reqFetchData();
    settle();
  }
  // The start is settled before the result is sent, because the server refuses the result of a
  // fight it has not seen started.
  void win(int id) {
    soul().reqStartChallenge(id);
    settle();
    soul().reqChallengeResult(id, true);
    settle();
  }
};

// The boss's skill texts are those of the skills it fights with: its unit's, unless its enemy row names its own.
TEST_F(HeroSoul, TheBossSkillTextsAreThoseOfTheSkillsItFightsWith) {
  ConfigReader& config = service<ConfigReader>();
  const HeroSoulRow& row = *config.rows(HERO_SOUL_CONFIG).begin();
  // The stage row leads to a deck, the deck to its boss and the boss to its unit. The boss and
  // unit rows are copied, edited and put back, since the config hands out rows that are not to be
  // changed in place.
  PveEnemyRow boss = *config.read(PVE_ENEMY_CONFIG, config.read(NPC_DECK_CONFIG, row.deck_id)->boss_id);
  config.put(SKILL_DATA_CONFIG, {.id = 9901, .description = "Unit's"});
  config.put(SKILL_DATA_CONFIG, {.id = 9902, .description = "Row's"});
  UnitInfoRow unit = *config.read(UNIT_INFO_CONFIG, boss.unit_id);
  unit.skill_ult_id = 9901;
  unit.skill_id = {};
  config.put(UNIT_INFO_CONFIG, unit);
  // Clearing skill_normal_id is the one change made to the enemy row here, and it is enough to
  // bring the unit's text.
  boss.skill_normal_id = 0;
  config.put(PVE_ENEMY_CONFIG, boss);
  EXPECT_EQ(HeroSoulData(row).skillsDescribe(), std::vector<std::string>{"Unit's"});
  // Skill 9902 is named twice, as skill_normal_id and in the list, but its text is expected once.
  // The unit's text must be gone: the row's skills replace the unit's and are not added to them.
  boss.skill_normal_id = 9902;
  boss.skill_ult_id = 0;
  boss.skill_id = {9902};
  config.put(PVE_ENEMY_CONFIG, boss);
  EXPECT_EQ(HeroSoulData(row).skillsDescribe(), std::vector<std::string>{"Row's"});
}

TEST_F(HeroSoul, OpensByLevelAndFetchesTheDaysCounts) {
  EXPECT_TRUE(soul().isOpenSys());
  soul().reqOpenSoulLayer();
  settle();
  EXPECT_TRUE(soul().dataReady());
  EXPECT_EQ(opened.back().new_view_path, HERO_SOUL_LAYER.path);
  EXPECT_GT(soul().timesAllHeroSoulRemain(), 0);
  const std::vector<HeroSoulStageEntry>& stages = soul().listAllSoulData();
  ASSERT_GE(stages.size(), 2U);
  EXPECT_TRUE(stages.front().is_open);
  EXPECT_FALSE(stages.back().is_open);
  EXPECT_TRUE(
      std::is_sorted(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a.stage < b.stage; }));
  // Asked with 99, the list reports as open the last stage that the plain call has just reported
  // closed.
  EXPECT_TRUE(soul().listAllSoulData(99).back().is_open);
}

TEST_F(HeroSoul, ChecksRefuseByStageLevelAndSweepState) {
  fetch();
  // Level 12 passes FIRST, which opens at 7, and misses SECOND, which opens at 15. The third stage
  // is refused under another key, for its rank and not for the level.
  EXPECT_TRUE(soul().isCanChallenge(FIRST));
  EXPECT_TRUE(soul().isCanChallenge(SECOND).is("HERO_SOUL_UNOPEN_LEVEL_TIPS"));
  EXPECT_TRUE(soul().isCanChallenge(LOCKED_GROUP).is("HERO_SOUL_UNOPEN_STAGE_TIPS"));
  // The player is above the sweep level of 10, so this refusal comes from the stage not having
  // been won yet; a win is what turns sweeping_enabled on.
  EXPECT_TRUE(soul().isCanSweeping(FIRST).is("HERO_SOUL_SWEEP_SKILL"));
  EXPECT_EQ(soul().levelHeroSoulMax(HERO), 1);
  EXPECT_TRUE(soul().isCanChallenge(999).is("HERO_SOUL_NOT_FOUND"));
}

TEST_F(HeroSoul, AWinCountsAtOnceBeforeAnyReply) {
  fetch();
  soul().reqChallengeResult(FIRST, true);  // never started: refused, yet counted before the reply
  EXPECT_EQ(soul().timesChallengeByHeroID(HERO), 1);
  EXPECT_TRUE(soul().dataSoulByID(FIRST)->sweeping_enabled);
  settle();
  // The refused result still leads out of the fight through the loading scene, but without a win
  // layer.
  EXPECT_EQ(openedWith(LOADING_SCENE).size(), 1U);
  EXPECT_TRUE(openedWith(LOADING_SCENE)[0].resume);
  EXPECT_TRUE(openedWith(CHALLENGE_WIN_LAYER).empty());
  fetch();  // the server's counts come back with the next fetch
  EXPECT_EQ(soul().timesChallengeByHeroID(HERO), 0);
  EXPECT_FALSE(soul().dataSoulByID(FIRST)->sweeping_enabled);

  // Read after the refused result, so the difference of 1 below measures the real win alone.
  const int items = soul().timesAllHeroSoulRemain();
  win(FIRST);
  EXPECT_EQ(soul().timesChallengeByHeroID(HERO), 1);
  EXPECT_TRUE(soul().dataSoulByID(FIRST)->sweeping_enabled);
  EXPECT_EQ(soul().timesAllHeroSoulRemain(), items - 1);
  ASSERT_EQ(openedWith(CHALLENGE_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(openedWith(CHALLENGE_WIN_LAYER)[0].resume);

  // A new login and fetch must bring the win back from the server, which shows that it was
  // recorded there and not just counted by the client.
  login();
  fetch();
  EXPECT_EQ(soul().timesChallengeByHeroID(HERO), 1);
  EXPECT_TRUE(soul().dataSoulByID(FIRST)->sweeping_enabled);
}

TEST_F(HeroSoul, SpentAttemptsAreResetForDiamonds) {
  fetch();
  win(FIRST);
  // Listening starts after the win, so the single change expected below is the sweep's.
  const auto& changes = hear(NOTI_HERO_SOUL_CHANGE);
  soul().trySweep(FIRST);
  settle();
  EXPECT_THAT(changes, ::testing::ElementsAre(std::optional(HERO)));
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  // The win and one sweep have spent two attempts. One free attempt is left, so a reset is still
  // refused.
  EXPECT_TRUE(soul().isCanBuyTimes(HERO).verdict.is("HERO_SOUL_RESET_TIMES_FAIL"));
  soul().trySweep(FIRST);
  settle();
  EXPECT_EQ(soul().timesChallengeByHeroID(HERO), soul().timesFreeChallenge());

  // Forgets the windows opened by the win and the sweeps, so that a confirm box found below
  // belongs to this try.
  opened.clear();
  soul().tryChallenge(FIRST);
  EXPECT_EQ(floated.back(), tr("HERO_SOUL_TIMES_OVER"));
  const std::vector<ConfirmBoxArgs> offers = openedWith(CONFIRM_BOX);
  ASSERT_EQ(offers.size(), 1U);
  EXPECT_FALSE(offers[0].panel_close);
  offers[0].confirm_handle();
  settle();
  // Confirming puts the spent attempts back to 0 and counts the reset separately, as 1.
  EXPECT_EQ(soul().timesChallengeByHeroID(HERO), 0);
  EXPECT_EQ(soul().timesResetByHeroID(HERO), 1);
}

// A day's third attempt costs food: the sweep that spends the second ends, once its gains close, with the next
// attempt's price, until the player ticks the notice off for that count; the third is paid with that food.
TEST_F(HeroSoul, TheSweepBeforeADearerAttemptEndsWithItsPriceUntilTickedOff) {
  fetch();
  win(FIRST);
  // One attempt is spent, so this is the price of the second, which is still free.
  EXPECT_EQ(soul().foodByChallengeID(FIRST), 0);
  soul().trySweep(FIRST);
  settle();
  const std::vector<GainItemArgs> gains = openedWith(GAIN_ITEM_LAYER);
  ASSERT_EQ(gains.size(), 1U);
  EXPECT_TRUE(openedWith(FOOD_CHANGE_REMIND_LAYER).empty());
  // The notice waits for the end callback of the gains window, which the test calls by hand. Until
  // then none may be open.
  gains[0].end_cb_func();
  const std::vector<FoodChangeRemindArgs> notices = openedWith(FOOD_CHANGE_REMIND_LAYER);
  ASSERT_EQ(notices.size(), 1U);
  // The notice carries the attempts already spent, the win and the sweep, while the food is the
  // price of the third.
  EXPECT_EQ(notices[0].times, 2);
  EXPECT_EQ(notices[0].food, 10);
  EXPECT_EQ(soul().foodByChallengeID(FIRST), 10);

  soul().saveRemind(2, false);
  // The same callback runs again and must add nothing: the one notice counted here is the earlier
  // one.
  gains[0].end_cb_func();
  EXPECT_EQ(openedWith(FOOD_CHANGE_REMIND_LAYER).size(), 1U);

  const int food = retrievePlayerProxy().playerFood();
  soul().trySweep(FIRST);
  settle();
  EXPECT_EQ(retrievePlayerProxy().playerFood(), food - 10);
}

// Without soul items the buttons offer to buy some, as often a day as the VIP level allows; a full bag refuses.
TEST_F(HeroSoul, WithoutSoulItemsTheButtonsOfferToBuyThemUpToTheVipAllowance) {
  fetch();
  const int allowance = soul().timesBuyHeroSoulMax();
  // With an allowance of 0 the loop would not run and the test would prove nothing.
  ASSERT_GT(allowance, 0);
  const auto& bought = hear(NOTI_HERO_SOUL_TIMES_CHANGE);
  for (int purchase = 1; purchase <= allowance; ++purchase) {
    // Each round starts from zero soul items, because the purchase before has left some and the
    // button makes its offer when there are none.
    grant("exactly 130 0");
    soul().tryChallenge(FIRST);
    const std::vector<ConfirmBoxArgs> offers = openedWith(CONFIRM_BOX);
    ASSERT_EQ(offers.size(), 1U) << purchase;
    offers[0].confirm_handle();
    settle();
    EXPECT_EQ(bought, purchase);
    EXPECT_GT(soul().timesAllHeroSoulRemain(), 0);
  }
  EXPECT_TRUE(soul().isCanBuyHeroSoulTimes().verdict.is("HERO_SOUL_ALL_TIMES_MAX_TIPS"));
  grant("exactly 130 0");
  soul().tryChallenge(FIRST);
  EXPECT_TRUE(openedWith(CONFIRM_BOX).empty());  // the VIP notice instead
  // The VIP level raises the allowance by one, so a player who had used it up may buy once more.
  grant("vip 1");
  EXPECT_EQ(soul().timesBuyHeroSoulMax(), allowance + 1);
  EXPECT_TRUE(soul().isCanBuyHeroSoulTimes().verdict);

  // Fills the stock to its full count while one purchase is still allowed, so the refusal can come
  // from the bag and not from the daily limit.
  grant(fmt::format("exactly 130 {}", soul().timesAllHeroSoul()));
  fetch();
  EXPECT_TRUE(soul().isCanBuyHeroSoulTimes().verdict.is("BAG_ITEM_MAX_NUM"));
}

}  // namespace
}  // namespace tarvo
