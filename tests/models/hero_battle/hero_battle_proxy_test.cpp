/*
 * Plays the hero battle's chapters through HeroBattleProxy: fetching, fighting, claiming chests,
 * sweeping and buying attacks back. A fight takes two requests, a start and a report, which win()
 * sends in that order. The tests then read the level data, the arguments of the views that opened
 * and the floated texts. Chapters come from the config tables when the model is made, so a test
 * that changes a chapter's lock does so before login() and fetches afterwards.
 */
#include "models/hero_battle/hero_battle_proxy.h"

#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/level_info_config.h"
#include "config/tables/star_reward_config.h"
#include "frame/prompts.h"
#include "models/bag/chest_routes.h"
#include "models/fight/routes.h"
#include "models/hero_battle/notifications.h"
#include "models/loading/routes.h"
#include "models/player/player_proxy.h"
#include "proto/hero_battle.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using ::testing::ElementsAre;

constexpr int COM = 1;
constexpr int ELITE = 2;
constexpr int FIRST = 1;        // 1-1, the first of five levels
constexpr int SECOND = 2;       // 1-2
constexpr int LAST_OF_ONE = 5;  // 1-5
// Ids up to 2000 belong to the normal mode and those from 2001 on to the elite mode, so this is
// the lowest elite level.
constexpr int ELITE_FIRST = 2001;

class HeroBattle : public test::PlayerTest {
 protected:
  HeroBattle() {
    // Item 7 is the food that fights and sweeps use up. The stock is large enough for tests that
    // win many levels in a row.
    grant("item 7 2000");
    grant("item 1 500");
  }
  static HeroBattleProxy& battle() { return retrieveHeroBattleProxy(); }
  // Dereferences without a check, so it may be used only with ids that the tables hold.
  static const HeroBattleData& level(int id) { return *battle().dataHeroBattleByLevel(id); }

  void fetch() {
    // The argument false keeps the chapter scene shut, so a fetch adds nothing to the opened views
    // that a test counts.
    battle().reqFetchData(false);
    settle();
  }
  // As the fight's end would: the start, and the report of a win.
  void win(int level_id, int stars) {
    // The mode follows from the id, and the chapter from the level's data. The start has to be
    // settled before the report goes out, because the server refuses a report for a fight that was
    // never started.
    const int mode = heroBattleModeOf(level_id);
    battle().reqStartFight(level(level_id).chapter_id, mode, level_id);
    settle();
    battle().reqFightEnd(level(level_id).chapter_id, mode, level_id, stars);
    settle();
  }
  // Chapters are built when the model is first made: a lock set here counts after the next login.
  static void lockChapter(int row_id) {
    ConfigReader& config = service<ConfigReader>();
    // Works on a copy of the const row and puts it back with a lock of 50.
    StarRewardRow locked = *config.read(STAR_REWARD_CONFIG, row_id);
    locked.chapter_lock = 50;
    config.put(STAR_REWARD_CONFIG, locked);
  }
  void winChapterOne() {
    // Goes upwards because a level can be fought only once the one before it is won. Level ids 1
    // to 5 are consecutive within the chapter.
    for (int id = FIRST; id <= LAST_OF_ONE; ++id) win(id, 3);
  }
};

TEST_F(HeroBattle, ChaptersAreBuiltFromTheTablesAndLevelsArePlacedByTheirIds) {
  EXPECT_EQ(heroBattleModeOf(2000), COM);
  EXPECT_EQ(heroBattleModeOf(2001), ELITE);
  const HeroBattleChapterData* one = battle().dataHeroBattleChapter(1, COM);
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->listBattle().size(), 5U);
  // The list is indexed from 0 while chapter_level counts from 1, so entry 1 is the chapter's
  // second level.
  EXPECT_EQ(one->listBattle()[1].chapter_level, 2);
  EXPECT_EQ(battle().dataHeroBattleChapter(1, ELITE)->listBattle().front().level, ELITE_FIRST);
  EXPECT_EQ(level(SECOND).getBattleName(), "1-2 " + level(SECOND).config->level_name);
  // An id that no table holds gives an empty result, an error verdict or false, and never a fight.
  EXPECT_FALSE(battle().getChapterInfoByLevel(999999));
  EXPECT_TRUE(battle().isCanChallengeLevelByFood(999999).is("HERO_BATTLE_ERROR_LEVEL"));
  EXPECT_FALSE(battle().startFight(1, COM, 999999));
}

TEST_F(HeroBattle, OnlyAFetchWithoutArgumentOpensTheChapterScene) {
  battle().tryFetchData();
  settle();
  EXPECT_TRUE(battle().dataReady());
  EXPECT_TRUE(openedWith(HERO_BATTLE_CHAPTER_SCENE).empty());
  battle().reqFetchData();
  battle().reqFetchData(false);
  settle();
  EXPECT_EQ(openedWith(HERO_BATTLE_CHAPTER_SCENE).size(), 1U);  // each reply acts on its own request
}

TEST_F(HeroBattle, AWinRaisesTheStarsOpensTheNextLevelAndIsKeptByTheServer) {
  fetch();
  EXPECT_TRUE(battle().isCanChallengeByLevelID(FIRST));
  EXPECT_FALSE(battle().isCanChallengeByLevelID(SECOND));
  const int food = retrievePlayerProxy().playerFood();
  win(FIRST, 2);
  EXPECT_EQ(level(FIRST).numberStar(), 2);
  EXPECT_TRUE(level(FIRST).isPass());
  EXPECT_TRUE(battle().isCanChallengeByLevelID(SECOND));
  // One win costs the level's food once, although start and report are two requests.
  EXPECT_EQ(retrievePlayerProxy().playerFood(), food - level(FIRST).config->food);
  const std::vector<HeroBattleWinArgs> shown = openedWith(HERO_BATTLE_FIGHT_WIN_LAYER);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].star, 2);
  ASSERT_TRUE(shown[0].next_view_params);
  const HeroBattleChapterArgs& next = *shown[0].next_view_params;
  // The arguments for the next view already point to level 2. The stars to play run from 1 to 2,
  // as the level had none before and now has two.
  EXPECT_EQ(next.index, 2);
  EXPECT_TRUE(next.is_level_chg);
  ASSERT_TRUE(next.play_star_info);
  EXPECT_EQ(next.play_star_info->start_index, 1);
  EXPECT_EQ(next.play_star_info->end_index, 2);

  win(FIRST, 1);  // fewer stars than before: kept, and nothing to play
  EXPECT_EQ(level(FIRST).numberStar(), 2);
  EXPECT_FALSE(openedWith(HERO_BATTLE_FIGHT_WIN_LAYER).back().next_view_params->play_star_info);

  // The login drops what the client worked out by itself, so the stars and the place read after it
  // come from the server.
  login();
  fetch();
  EXPECT_EQ(level(FIRST).numberStar(), 2);
  EXPECT_EQ(battle().getBestComChapterInfo().index, 2);
}

TEST_F(HeroBattle, ARefusedReportChangesNothingAndLeadsBackToTheLevel) {
  fetch();
  battle().reqFightEnd(1, COM, FIRST, 3);  // never started
  settle();
  EXPECT_EQ(level(FIRST).numberStar(), 0);
  EXPECT_EQ(level(FIRST).numberAttackTimes(), 0);
  EXPECT_TRUE(openedWith(HERO_BATTLE_FIGHT_WIN_LAYER).empty());
  const std::vector<LoadingSceneArgs> left = openedWith(LOADING_SCENE);
  ASSERT_EQ(left.size(), 1U);
  // The arguments travel as std::any, and the cast throws unless exactly this type was stored.
  // They lead back to the level's own detail view.
  const auto back = std::any_cast<HeroBattleChapterArgs>(left[0].next_view.args);
  EXPECT_TRUE(back.open_detail);
  EXPECT_EQ(back.index, 1);

  battle().reqStartFight(1, COM, SECOND);  // the level before it is not won
  settle();
  // The refused start opens no second loading scene, so the one from the refused report remains
  // the only one.
  EXPECT_TRUE(openedWith(LOADING_SCENE).size() == 1U);
}

TEST_F(HeroBattle, ChestsBecomeClaimableByStarsAndAreClaimedOnce) {
  fetch();
  // The reference is kept through the wins and the claim, which change the chapter in place. After
  // the second fetch the chapter is looked up again instead.
  const HeroBattleChapterData& one = *battle().dataHeroBattleChapter(1, COM);
  win(FIRST, 3);
  EXPECT_FALSE(one.hasCanGetChest());
  win(SECOND, 2);  // 5 stars reach the first chest
  EXPECT_TRUE(one.isDoneChestByIndex(1));
  EXPECT_TRUE(one.hasCanGetChest());
  const auto& changes = hear(NOTI_HERO_BATTLE_CHAPTER_CHANGE);
  battle().reqChestAward(1, COM, one.getChestStarByIndex(1));
  settle();
  EXPECT_TRUE(one.isReceivedChestByIndex(1));
  EXPECT_FALSE(one.hasCanGetChest());
  EXPECT_EQ(openedWith(CHEST_OPEN_LAYER).size(), 1U);
  EXPECT_THAT(changes, ElementsAre(std::optional(1)));
  // Both claims must fail, the first as already taken and the second for want of stars. The number
  // of opened chest layers therefore stays at 1.
  battle().reqChestAward(1, COM, one.getChestStarByIndex(1));
  battle().reqChestAward(1, COM, one.getChestStarByIndex(2));  // 10 stars are not won
  settle();
  EXPECT_EQ(openedWith(CHEST_OPEN_LAYER).size(), 1U);
  fetch();
  EXPECT_TRUE(battle().dataHeroBattleChapter(1, COM)->isReceivedChestByIndex(1));
}

TEST_F(HeroBattle, SweepsRunAsTheFoodAndThePlayersLevelAllow) {
  fetch();
  const auto& sweeps = hear(NOTI_HERO_BATTLE_SWEEP);
  battle().trySweep(FIRST, 1);  // not won yet: the server refuses
  settle();
  EXPECT_TRUE(sweeps.empty());
  // Drops the texts floated so far, so that the exact match on the next refusal sees only its own
  // text.
  floated.clear();
  win(FIRST, 3);
  battle().trySweep(FIRST, 1);
  settle();
  ASSERT_EQ(sweeps.size(), 1U);
  EXPECT_EQ(sweeps[0].result_list.size(), 1U);

  // There is no settle() before the check: the client itself turns down ten sweeps at this level,
  // before a reply could arrive.
  battle().trySweep(FIRST, 10);
  EXPECT_THAT(floated, ElementsAre(tr("HERO_BATTLE_UNKOCK_SWEEP_10", 10)));
  grant("level 10");
  // Leaves food for exactly two sweeps. At a cost of 6 each that would be 12, so the ten asked for
  // shrink to two results, numbered from 1, and the food ends at 0.
  grant(fmt::format("exactly 7 {}", 2 * level(FIRST).config->food));
  battle().trySweep(FIRST, 10);
  settle();
  ASSERT_EQ(sweeps.size(), 2U);
  EXPECT_EQ(sweeps[1].result_list.size(), 2U);
  EXPECT_EQ(sweeps[1].result_list[1].index, 2);
  EXPECT_EQ(retrievePlayerProxy().playerFood(), 0);
  battle().trySweep(FIRST, 1);
  EXPECT_EQ(floated.back(), tr("FOOD_NOT_ENOUGH"));
}

TEST_F(HeroBattle, PassingChapterOneOpensItsEliteTwinAndEliteAttacksAreBoughtBack) {
  // With normal chapter 2 locked, the way on from chapter 1 leads to its elite twin. The lock must
  // be in place before the login that builds the chapters.
  lockChapter(3);  // normal chapter 2
  login();
  fetch();
  EXPECT_FALSE(battle().isCanChallengeByLevelID(ELITE_FIRST));
  winChapterOne();
  const HeroBattleChapterArgs next = *openedWith(HERO_BATTLE_FIGHT_WIN_LAYER).back().next_view_params;
  EXPECT_TRUE(next.is_chapter_pass);
  EXPECT_TRUE(next.is_chapter_chg);
  EXPECT_EQ(next.mode, ELITE);
  EXPECT_EQ(next.chapter_id, 1);
  EXPECT_TRUE(battle().isCanChallengeByLevelID(ELITE_FIRST));
  EXPECT_TRUE(battle().getNewEliteRemind());

  const HeroBattleData& elite = level(ELITE_FIRST);
  // Attacks can be bought back only once they are used up, so the reset is refused here.
  EXPECT_TRUE(elite.canResetTimes().verdict.is("HERO_BATTLE_ELTIE_RESET_TIMES_FAIL"));
  // Each win takes up one attack, even when the level already has its three stars.
  for (int attack = 0; attack < elite.numberMaxTimes(); ++attack) win(ELITE_FIRST, 3);
  EXPECT_FALSE(battle().getNewEliteRemind());
  EXPECT_FALSE(elite.haveAttackTimes());
  battle().reqStartFight(1, ELITE, ELITE_FIRST);  // the server counts them too
  settle();
  // Forgets the views opened so far, so that the confirm box found below can only come from
  // tryFight().
  opened.clear();
  battle().tryFight(ELITE_FIRST);
  EXPECT_EQ(floated.back(), tr("HERO_BATTLE_NOT_HAVE_TIMES"));
  const std::vector<ConfirmBoxArgs> offers = openedWith(CONFIRM_BOX);
  ASSERT_EQ(offers.size(), 1U);
  const int diamonds = retrievePlayerProxy().playerDiamond();
  // Stands for the player accepting the offer. The attacks return to 0, one reset is counted and
  // diamonds are spent.
  offers[0].confirm_handle();
  settle();
  EXPECT_EQ(elite.numberAttackTimes(), 0);
  EXPECT_EQ(elite.numberResetTimes(), 1);
  EXPECT_LT(retrievePlayerProxy().playerDiamond(), diamonds);
}

TEST_F(HeroBattle, TheStepToTheEliteTwinDoesNotAskItsLevelLock) {
  // The twin itself is locked here as well, yet the step after the last win still leads to its
  // first level. Both locks are set before the login.
  lockChapter(2);  // elite chapter 1
  lockChapter(3);
  login();
  fetch();
  winChapterOne();
  const HeroBattleChapterArgs next = *openedWith(HERO_BATTLE_FIGHT_WIN_LAYER).back().next_view_params;
  EXPECT_TRUE(next.is_chapter_pass);
  EXPECT_TRUE(next.is_chapter_chg);
  EXPECT_EQ(next.mode, ELITE);
  EXPECT_EQ(next.chapter_id, 1);
  EXPECT_EQ(next.index, 1);
}

// The town's bubble stands while the level at the furthest open chapter's cursor waits to be won, and not before the
// chapters are known.
TEST_F(HeroBattle, TheTownsBubbleWaitsForTheChaptersAndGoesOnceTheLastOpenLevelIsWon) {
  lockChapter(3);  // normal chapter 2
  login();
  EXPECT_FALSE(battle().hasChallengeBubble());
  fetch();
  EXPECT_TRUE(battle().hasChallengeBubble());
  win(FIRST, 3);
  EXPECT_TRUE(battle().hasChallengeBubble());
  winChapterOne();
  // With chapter 2 locked the cursor cannot move on and rests on level 5. That level is won, so
  // nothing is left to challenge and the bubble goes.
  EXPECT_EQ(battle().getBestComChapterInfo().index, LAST_OF_ONE);
  EXPECT_FALSE(battle().hasChallengeBubble());
}

}  // namespace
}  // namespace tarvo
