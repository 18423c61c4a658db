/*
 * Starts battles through launchBattle() and checks the params that the loaded fight ends up with.
 * putLevel() writes the config rows that takeLevel() turns into battle params, while pveLaunch()
 * builds a launch that needs no level. waitForFight() runs the client until the battle proxy holds
 * a new fight, so a test that launches several times passes in the fight before. The tests then
 * call the callbacks stored in those params by hand, as the pause and result dialogs would. The
 * FightExtras test at the end works on plain values, without a client.
 */
#include "models/fight/battle_launch.h"

#include "base/log.h"
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/level_info_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/opener_config.h"
#include "models/fight/battle_proxy.h"
#include "models/loading/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo {
namespace {

constexpr int STARTER_LEVEL = 6001;
constexpr int LEVEL = 901;
constexpr int BOSS = 106;

// A scene whose screens can be saved, as the screen a mode starts its battle from.
class SavableScene final : public ManagedView {
 public:
  const std::string& path() const override { return path_; }
  const ViewTraits& traits() const override { return traits_; }
  void setShown(bool) override {}
  void dismiss() override {}

 private:
  std::string path_ = "app.views.sample.ModeScene";
  // This trait marks the scene as one whose state may be saved, which a launch with save_ui_state
  // relies on.
  ViewTraits traits_{.can_save_state = true};
};

class BattleLaunchTest : public test::ConnectedTest {
 protected:
  // A wave level with a boss in its deck, one scripted event and one that is played only once.
  void putLevel() {
    // Starting from a copy of an existing row keeps the fields that are not set below valid. The
    // copied level still names the starter level's deck, so the deck put back further down, now
    // with the boss, is shared by both levels.
    LevelInfoRow level = *configReader().read(LEVEL_INFO_CONFIG, STARTER_LEVEL);
    level.level_id = LEVEL;
    // With this type takeLevel() turns a MODE_PVE launch into MODE_PVE_WAVE, unless mode_by_row is
    // off.
    level.battle_type = 3;
    // The card number and the time come back as the values of the second and third star, 6 and
    // 120.
    level.card_num = 6;
    level.time = 120;
    NpcDeckRow deck = *configReader().read(NPC_DECK_CONFIG, level.npc_deck_id);
    deck.boss_id = BOSS;
    service<ConfigReader>().put(LEVEL_INFO_CONFIG, LEVEL, level);
    service<ConfigReader>().put(NPC_DECK_CONFIG, deck.deck_id, deck);
    service<ConfigReader>().put(OPENER_CONFIG, LEVEL,
                                {{.id = 1, .event = "dialog"}, {.id = 2, .event = "dialog_once"}});
  }

  static std::vector<std::string> events(const FightParams& params) {
    std::vector<std::string> events;
    for (const OpenerStep& step : params.script_config) events.push_back(step.event);
    return events;
  }

  BattleLaunch pveLaunch(BattleReturn back = {}) {
    BattleLaunch launch{.params = styledParams(MODE_PVE, BATTLE_PARAM_PVE, MAP_COMMON_1), .back = std::move(back)};
    // The launch names no chapter, so the enemy deck has to come from a deck id that the config
    // knows.
    launch.params.deck_id = configReader().read(LEVEL_INFO_CONFIG, STARTER_LEVEL)->npc_deck_id;
    return launch;
  }

  // The earlier fight stays loaded until the next one replaces it. Without `before`, a second wait
  // would end at once and return the old fight. If the wait fails, EXPECT_TRUE only records it,
  // and the caller still gets whatever is loaded, which may be null.
  FightPtr waitForFight(const FightPtr& before = nullptr) {
    EXPECT_TRUE(runUntil([&] {
      const FightPtr fight = retrieveBattleProxy().loadedFight();
      return fight && fight != before;
    }));
    return retrieveBattleProxy().loadedFight();
  }

  std::optional<LoadingSceneArgs> lastLoadingScene() const {
    // Searching from the back finds the newest loading scene, since a test may have opened one for
    // the battle and another for the way back.
    for (auto view = opened.rbegin(); view != opened.rend(); ++view) {
      if (view->new_view_path == LOADING_SCENE.path) return std::any_cast<LoadingSceneArgs>(view->args);
    }
    return std::nullopt;
  }

  SavableScene scene_;
};

TEST_F(BattleLaunchTest, ALevelGivesItsBattleByTheRules) {
  putLevel();
  struct Case {
    LevelRules rules;
    std::vector<std::string> events;
    bool stars;
  };
  // By default the once-only event is left out and the boss warning is appended. The second case
  // keeps both scripted events and adds the stars. In the third, level 901 lies above
  // scripted_up_to = 900, so the script is dropped, yet the boss warning stays because it comes
  // from the deck and not from the opener rows.
  const Case cases[]{{{}, {"dialog", "boss_warn"}, false},
                     {{.stars = true, .keep_once_events = true}, {"dialog", "dialog_once", "boss_warn"}, true},
                     {{.scripted_up_to = 900}, {"boss_warn"}, false}};
  for (const Case& entry : cases) {
    FightParams params = styledParams(MODE_PVE, BATTLE_PARAM_PVE, MAP_COMMON_1);
    ASSERT_TRUE(takeLevel(params, LEVEL, entry.rules));
    EXPECT_EQ(events(params), entry.events);
    // The boss warning has to be the last step, and it carries the boss id as its trigger.
    EXPECT_EQ(params.script_config.back().trigger_param, BOSS);
    EXPECT_EQ(params.task_data.size(), entry.stars ? 3 : 0);
    EXPECT_EQ(params.battle.mode, MODE_PVE_WAVE);
    EXPECT_EQ(params.battle.chapter_id, LEVEL);
    EXPECT_EQ(params.battle.enemy_desc.nick, "Snaggle");
  }
  const std::vector<FightTaskData> stars = levelStars(*configReader().read(LEVEL_INFO_CONFIG, LEVEL));
  EXPECT_EQ(stars[1].value, 6);
  EXPECT_EQ(stars[2].value, 120);

  FightParams boss_mode = styledParams(MODE_BOSS, BATTLE_PARAM_BOSS, MAP_FIRE);
  // With mode_by_row off the launch keeps its own mode, although the same row gave MODE_PVE_WAVE
  // above.
  ASSERT_TRUE(takeLevel(boss_mode, LEVEL, {.mode_by_row = false}));
  EXPECT_EQ(boss_mode.battle.mode, MODE_BOSS);
  // A level without a row is reported by the return value, so callers must check it before they
  // launch.
  EXPECT_FALSE(takeLevel(boss_mode, 987654));
}

TEST_F(BattleLaunchTest, TheWayBackReopensTheSavedScreensAndAFailedLaunchDropsThem) {
  // The scene has to be current before the launch, or there would be no savable screen to keep.
  retrieveUIManagerProxy().onSceneChange(scene_);
  ASSERT_TRUE(launchBattle(pveLaunch({.save_ui_state = true})));
  // The state is already saved when launchBattle() returns, before the fight has loaded.
  EXPECT_TRUE(retrieveUIManagerProxy().hasUIState());
  const FightPtr fight = waitForFight();
  // Saving the screens also sets resume, which stays false for a launch that does not save them,
  // as in the retry test.
  EXPECT_TRUE(fight->params.result_args.resume);

  // The pause dialog's exit takes the way back.
  fight->params.fight_pause_cb(*fight);
  ASSERT_TRUE(lastLoadingScene());
  EXPECT_TRUE(lastLoadingScene()->resume);
  // dropUIState() tells whether there was anything to drop. The first call finds the state, so
  // opening the resuming loading scene has not used it up, and the second finds none.
  EXPECT_TRUE(retrieveUIManagerProxy().dropUIState());
  EXPECT_FALSE(retrieveUIManagerProxy().dropUIState());

  BattleLaunch missing = pveLaunch({.save_ui_state = true});
  // A wave battle needs its level row, and 987654 has none, so this launch fails even though it
  // asked to save the screens. The saved state must not outlive it, or a later return would reopen
  // screens that belong to no battle.
  missing.params.battle.mode = MODE_PVE_WAVE;
  missing.params.battle.chapter_id = 987654;
  const LogCapture log;
  EXPECT_FALSE(launchBattle(std::move(missing)));
  EXPECT_FALSE(retrieveUIManagerProxy().hasUIState());
  EXPECT_FALSE(floated.empty());
}

TEST_F(BattleLaunchTest, EachRetryStartsFromTheLaunchAsTheModeMadeIt) {
  BattleLaunch launch = pveLaunch({.next_view = LOADING_SCENE.with({})});
  launch.params.game_speed_sys_name = "sample";
  ASSERT_TRUE(launchBattle(std::move(launch)));
  const FightPtr first = waitForFight();
  EXPECT_FALSE(first->params.result_args.resume);
  ASSERT_TRUE(first->params.result_args.next_view);
  ASSERT_TRUE(first->params.fight_retry_cb);
  // Stands for a battle that alters its own params. The retry must not see this, so it has to
  // start from a copy kept at launch and not from the running fight.
  first->params.game_speed_sys_name = "changed by the battle";

  // Calling the stored function launches again, and its result tells whether that worked.
  ASSERT_TRUE(first->params.fight_retry_cb.function());
  const FightPtr second = waitForFight(first);
  EXPECT_EQ(second->params.game_speed_sys_name, "sample");
  ASSERT_TRUE(second->params.fight_retry_cb);
  // The relaunched fight carries a working retry too, so retries can follow one another without
  // end.
  EXPECT_TRUE(second->params.fight_retry_cb.function());

  // A mode with a retry of its own keeps it.
  BattleLaunch own = pveLaunch();
  int retries = 0;
  // Giving again_func_cb keeps the launch from installing fight_retry_cb, while retry_enabled
  // still becomes true so that the result screen can offer it.
  own.params.result_args.again_func_cb = {*this, [&retries] { ++retries; }};
  ASSERT_TRUE(launchBattle(std::move(own)));
  const FightPtr third = waitForFight(second);
  EXPECT_FALSE(third->params.fight_retry_cb);
  EXPECT_TRUE(third->params.result_args.retry_enabled);

  BattleLaunch once = pveLaunch();
  // Here both the callback and the flag stay off, which sets this case apart from a mode with its
  // own retry.
  once.retry = false;
  ASSERT_TRUE(launchBattle(std::move(once)));
  const FightPtr fourth = waitForFight(third);
  EXPECT_FALSE(fourth->params.fight_retry_cb);
  EXPECT_FALSE(fourth->params.result_args.retry_enabled);
}

TEST(FightExtrasTest, AModeReadsBackOnlyItsOwnType) {
  FightParams params{.extras = HeroShowDeck{7}};
  ASSERT_TRUE(params.extras.get<HeroShowDeck>());
  EXPECT_EQ(params.extras.get<HeroShowDeck>()->npc_deck_id, 7);
  EXPECT_FALSE(params.extras.get<RivalCards>());
  // The copy is taken before the extras are replaced. It must hold its own value, or the emplace
  // below would change the type inside the copy as well.
  const FightParams copy = params;
  params.extras.emplace(MasterArenaMatch{2});
  EXPECT_FALSE(params.extras.get<HeroShowDeck>());
  EXPECT_EQ(copy.extras.get<HeroShowDeck>()->npc_deck_id, 7);
  EXPECT_TRUE(FightExtras().empty());
}

}  // namespace
}  // namespace tarvo
