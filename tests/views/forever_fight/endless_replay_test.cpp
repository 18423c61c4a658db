// An endless battle fought in its scene, blessings chosen as the blessing dialog chooses them, replays from its record.
#include <gmock/gmock.h>

#include <map>

#include "base/resources.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/player_input.h"
#include "battle/match/state_hash.h"
#include "battle/record/record_text.h"
#include "battle/stage/battle_rect.h"
#include "config/config_reader.h"
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/fight/fight_extras.h"
#include "models/fight/fight_params.h"
#include "models/fight/routes.h"
#include "models/forever_fight/routes.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/battle/test_battle.h"
#include "tests/support/models/player_fixture.h"
#include "ui/dialogs/tips.h"
#include "ui/resident_mediator.h"
#include "ui/view_base.h"
#include "ui/view_registry.h"
#include "views/fight/fight_layers.h"
#include "views/fight/sample_fights.h"
#include "views/forever_fight/forever_fight_views.h"

namespace tarvo::forever_fight {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr double LONGEST = 900;  // seconds of battle at most
constexpr int CARD_LEVEL = 60;
constexpr int PLAY_EVERY = 10;  // ticks

class EndlessReplay : public test::PlayerTest {
 protected:
  EndlessReplay() {
    resources().setWritablePath(files_.path());
    director().runScene(makeNode());
    registerFightViews(viewRegistry());
  }

  // The scene with an endless battle from wave 1 for a deck of eight strong cards.
  BattleEngine& open() {
    FightParams params = fight::sampleFightParams(MODE_FIGHT_FOREVER, {1, 2, 3, 4, 5, 6, 7, 8}, CARD_LEVEL);
    params.battle.battle_param_type = BATTLE_PARAM_FIGHT_FOREVER;
    params.battle.map = styledMap(MAP_FIRE, TMX_FIGHT_FOREVER);
    params.battle.robot_pk_type.reset();
    params.battle.enemy.deck.clear();
    params.extras = EndlessPause{};
    fight_ = retrieveBattleProxy().loadFight(std::move(params));
    scene_ = viewRegistry().newUIView(FOREVER_FIGHT_SCENE.path);
    scene_->startWith(std::any(FightArgs{fight_}));
    return fight_->engine();
  }

  // As a player who drops the first card that can be paid at the front of their half.
  static void playACard(BattleEngine& engine) {
    const CardList hand = engine.getDeckData(engine.localCamp()).getHandList();
    const BattleRect& rect = engine.getBattleRect(engine.localCamp());
    for (const CardPtr& card : hand) {
      const Vec2 place = rect.nearestPosCanPlace(rect.stageFrontPosition(), 7, card->placeType()).position;
      if (!playCard(engine, card, place).refusal) return;
    }
  }

  test::TempFolder files_;
  FightPtr fight_;
  std::shared_ptr<ViewBase> scene_;
};

// A window of a new shape carries the wave panel with it to its top right, where the panel kept the size of the window
// that the battle opened in and went past the side of a narrower one.
TEST_F(EndlessReplay, TheWavePanelFollowsAWindowOfANewShape) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  director().setFrameSize({1920, 1080});
  open();
  director().advance(0.1);
  for (const Size frame : {Size{1200, 720}, Size{960, 640}, Size{1350, 560}}) {
    director().handle(ResizeEvent{frame});
    director().advance(0.1);
    const Size window = director().visibleSize();
    const Rect panel = scene_->find("Panel_wave")->worldBox();
    EXPECT_NEAR(window.width - panel.right(), 12, 20) << frame.width << "x" << frame.height;
    EXPECT_NEAR(window.height - panel.top(), 52, 20) << frame.width << "x" << frame.height;
  }
}

// A first attempt's line rises above the versus flags that come with the battle's start, where it rose from the
// battlefield's middle across the rival's name: the scene enters before it opens the banner.
TEST_F(EndlessReplay, AFirstAttemptsLineRisesClearOfTheVersusFlags) {
  ResidentMediator notices;
  fight::registerLayers(viewRegistry());
  registerTipViews(viewRegistry());
  director().setDesignResolution(DESIGN_RESOLUTION, fitPolicyFor);
  director().setFrameSize({1350, 560});
  open();
  director().advance(0.3);
  const Node& stage = *director().runningScene();
  const Node* tips = stage.find("Panel_tips");
  const Node* banner = stage.find(FIGHT_BEGAN_LAYER.path);
  ASSERT_TRUE(tips && banner);
  const auto* words = tips->find<Text>("Text_tips");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text(), "Your first attempt: the horde comes at you from wave 1.");
  for (const char* side : {"Panel_side_1", "Panel_side_2"}) {
    const Node* flag = banner->find(side);
    ASSERT_NE(flag, nullptr) << side;
    EXPECT_FALSE(tips->worldBox().intersects(flag->worldBox())) << side;
  }
}

TEST_F(EndlessReplay, ABattleWithBlessingsReplaysTickForTickFromItsPackedRecord) {
  BattleEngine& engine = open();
  std::map<int, std::uint64_t> hashes;  // by tick, as the frame of the tick saw them
  std::size_t offers = 0;
  for (double time = 0; time < LONGEST && !engine.result(); time += FRAME) {
    const int before = engine.ticks();
    director().advance(FRAME);
    if (engine.ticks() == before) continue;
    hashes[engine.ticks()] = stateHash(engine);
    if (engine.ticks() % PLAY_EVERY == 0) playACard(engine);
    const auto offered = openedWith(FOREVER_FIGHT_SELECT_BUFF_LAYER);
    if (offered.size() == offers) continue;
    // As a tap on a cell does: the second blessing of each offer, taken while the battle waits for it.
    offers = offered.size();
    const ForeverFightBuffArgs& offer = offered.back();
    ASSERT_EQ(offer.buffs.size(), 3U);
    const int waiting = engine.ticks();
    director().advance(1);
    EXPECT_EQ(engine.ticks(), waiting) << "the battle waits for the choice";
    offer.cb_func(*offer.buffs[1]);
  }
  ASSERT_TRUE(engine.result()) << "the battle ends";
  ASSERT_GE(offers, 2U) << "blessings come again every five waves";

  const RecordData& record = engine.recorder().record();
  EXPECT_EQ(std::ranges::count(record.op_list, RECORD_OP_BLESS, &RecordOpData::op), static_cast<long>(offers));
  BattleEngine replay(configReader(), test::battleMap(engine.params().map.bg_tmx),
                      replayParams(unpackRecord(packRecord(record)).value()));
  replay.start(0);
  while (!replay.result() && replay.ticks() < engine.ticks()) {
    replay.tick();
    const auto seen = hashes.find(replay.ticks());
    if (seen != hashes.end()) {
      ASSERT_EQ(stateHash(replay), seen->second) << "they part by tick " << replay.ticks();
    }
  }
  EXPECT_EQ(replay.ticks(), engine.ticks());
  ASSERT_TRUE(replay.result());
  EXPECT_EQ(replay.result()->win, engine.result()->win);
}

}  // namespace
}  // namespace tarvo::forever_fight
