#include "models/boss/hero_challenge_proxy.h"

#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/hero_challenge_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "models/boss/routes.h"
#include "models/loading/routes.h"
#include "models/map/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/models/fake_scene.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The stand-in's clock starts on a Thursday, when the fourth boss comes out ("5_1") and the first ("2_6") does not.
constexpr int THURSDAYS = 4;
constexpr int MONDAYS = 1;

using test::FakeScene;

class BossChallenge : public test::PlayerTest {
 protected:
  BossChallenge() { stockForLevelModes(); }
  static HeroChallengeProxy& boss() { return retrieveHeroChallengeProxy(); }
  void win(int type, int level) {
    boss().reqChallengeStart(type, level);
    settle();
    boss().reqResult(type, level, true);
    settle();
  }
  // The scene becomes current, and the layers waiting for it open.
  void enter(std::string path, bool loading = false) {
    scenes_.push_back(std::make_unique<FakeScene>(std::move(path), ViewTraits{.is_loading_scene = loading}));
    retrieveUIManagerProxy().onSceneChange(*scenes_.back());
    retrieveUIManagerProxy().onTick(false);
  }

  std::vector<std::unique_ptr<FakeScene>> scenes_;
};

TEST_F(BossChallenge, BossesComeOutByTheServersWeekdayAndDifficultiesByLevel) {
  EXPECT_TRUE(boss().checkBossTodayIsOpen(THURSDAYS));
  EXPECT_FALSE(boss().checkBossTodayIsOpen(MONDAYS));
  EXPECT_TRUE(boss().isTodayCanChallenge(MONDAYS, 1).is("HERO_CHALLENGE_TODAY_NOT_OPEN"));
  EXPECT_TRUE(boss().isTodayCanChallenge(THURSDAYS, 1));
  EXPECT_TRUE(boss().isTodayCanChallenge(THURSDAYS, 2).is("HERO_CHALLENGE_DIFF_LEVEL_OPEN"));
  EXPECT_EQ(boss().dataHighestByBossType(THURSDAYS)->config->level, 1);
  EXPECT_TRUE(boss().isTodayCanChallenge(9, 1).is("HERO_CHALLENGE_NOT_FOUND_DATA"));
  boss().reqFetchSvTimeAndInfo();
  settle();
  EXPECT_TRUE(boss().dataReady());
  EXPECT_EQ(opened.back().new_view_path, HERO_CHALLENGE_LAYER.path);
}

// The boss's skills are those it fights with: its enemy row's when the row gives them, else its unit's. The ultimate
// leads, always, then the numbered skills that are not 0.
TEST_F(BossChallenge, TheBossSkillsAreThoseItFightsWithAndLeadWithTheUltimate) {
  ConfigReader& config = service<ConfigReader>();
  const HeroChallengeRow& row = *config.rows(HERO_CHALLENGE_CONFIG).begin();
  const NpcDeckRow& deck = *config.read(NPC_DECK_CONFIG, row.deck_id);
  PveEnemyRow enemy = *config.read(PVE_ENEMY_CONFIG, deck.boss_id);
  UnitInfoRow unit = *config.read(UNIT_INFO_CONFIG, enemy.unit_id);
  unit.skill_ult_id = 600;
  unit.skill_id = {601, 0, 0, 0, 602};
  config.put(UNIT_INFO_CONFIG, unit);
  enemy.skill_normal_id = 0;
  config.put(PVE_ENEMY_CONFIG, enemy);
  EXPECT_EQ(HeroChallengeLevelInfoVO(row).boss_skill, (std::vector{600, 601, 602}));

  enemy.skill_normal_id = 699;
  enemy.skill_id = {0, 701, 0, 702, 0};
  for (const int ultimate : {0, 700}) {
    enemy.skill_ult_id = ultimate;
    config.put(PVE_ENEMY_CONFIG, enemy);
    EXPECT_EQ(HeroChallengeLevelInfoVO(row).boss_skill, (std::vector{ultimate, 701, 702}));
  }
}

TEST_F(BossChallenge, AWinCountsAtOnceAndThenSweeps) {
  boss().reqInfo(true);
  settle();
  EXPECT_TRUE(boss().isCanSweeping(THURSDAYS, 1).is("HERO_CHALLENGE_CAN_NOT_SWEEPING_KILL"));
  boss().reqResult(THURSDAYS, 1, true);  // never started: refused, yet counted before the reply
  EXPECT_EQ(boss().timesTodayChallengeBoss(THURSDAYS), 1);
  EXPECT_TRUE(boss().dataBossByLevel(THURSDAYS, 1)->is_sweeping);
  settle();
  EXPECT_EQ(openedWith(LOADING_SCENE).size(), 1U);
  boss().reqInfo(true);  // the server's counts come back with the next fetch
  settle();
  EXPECT_EQ(boss().timesTodayChallengeBoss(THURSDAYS), 0);

  win(THURSDAYS, 1);
  EXPECT_EQ(boss().timesTodayChallengeBoss(THURSDAYS), 1);
  EXPECT_EQ(openedWith(HERO_CHALLENGE_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(boss().isCanSweeping(THURSDAYS, 1));
  boss().reqSweepingHero(THURSDAYS, 1);
  settle();
  EXPECT_EQ(boss().timesTodayChallengeBoss(THURSDAYS), 2);
  login();
  boss().reqInfo(true);
  settle();
  EXPECT_EQ(boss().timesTodayChallengeBoss(THURSDAYS), 2);
  EXPECT_TRUE(boss().dataBossByLevel(THURSDAYS, 1)->is_sweeping);
}

TEST_F(BossChallenge, SpentAttemptsAreRefilledForDiamonds) {
  boss().reqInfo(true);
  settle();
  EXPECT_TRUE(boss().isCanResetTimes(THURSDAYS).first.is("HERO_CHALLENGE_CAN_NOT_RESET_TIMES_TIMES"));
  for (int attempt = 0; attempt < boss().dailyChallengeTimes(); ++attempt) win(THURSDAYS, 1);
  EXPECT_TRUE(boss().isTodayCanChallenge(THURSDAYS, 1).is("HERO_CHALLENGE_TODAY_TIMES_NOT_ENOUGH"));
  opened.clear();
  boss().offerRefill(THURSDAYS);
  const std::vector<ConfirmBoxArgs> offers = openedWith(CONFIRM_BOX);
  ASSERT_EQ(offers.size(), 1U);
  offers[0].confirm_handle();
  settle();
  EXPECT_EQ(boss().timesTodayChallengeBoss(THURSDAYS), 0);
  EXPECT_TRUE(boss().isTodayCanChallenge(THURSDAYS, 1));
}

// After a fight the map reopens the boss's difficulty screen at the fought difficulty, once however often the way back
// was armed, and not at all when another scene (a retried fight) came first.
TEST_F(BossChallenge, TheMapReopensTheFoughtDifficultyOnceOnTheWayBack) {
  boss().reqInfo(true);
  settle();
  win(THURSDAYS, 1);
  win(THURSDAYS, 1);
  opened.clear();
  enter("app.views.loading.LoadingScene", true);
  EXPECT_TRUE(openedWith(DIFFICULTY_SELECT_LAYER).empty());
  enter(std::string(BIG_MAP_SCENE.path));
  const std::vector<DifficultySelectArgs> reopened = openedWith(DIFFICULTY_SELECT_LAYER);
  ASSERT_EQ(reopened.size(), 1U);
  EXPECT_EQ(reopened[0].boss_type, THURSDAYS);
  EXPECT_EQ(reopened[0].page, 1);

  win(THURSDAYS, 1);
  opened.clear();
  enter("app.views.fight.BossFightScene");
  enter(std::string(BIG_MAP_SCENE.path));
  EXPECT_TRUE(openedWith(DIFFICULTY_SELECT_LAYER).empty());
}

}  // namespace
}  // namespace tarvo
