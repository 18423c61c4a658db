// The same battle on both clients, after a catch-up, with a scene, and in replay: with the game's own cards.
#include <gmock/gmock.h>

#include <limits>
#include <thread>

#include "base/log.h"
#include "battle/core/battle_observer.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/player_input.h"
#include "battle/match/state_hash.h"
#include "battle/match/wave_rules.h"
#include "battle/record/operation_sender.h"
#include "battle/record/record_text.h"
#include "battle/stage/battle_rect.h"
#include "config/tables/fight_forever_random_event_config.h"
#include "tests/support/battle/test_battle.h"
#include "tools/sim/scenario.h"

namespace tarvo::test {
namespace {

using Hashes = std::vector<std::uint64_t>;  // by tick

// TARVO_SEEDS=200 makes a soak test of these.
int seedCount() {
  const char* wanted = std::getenv("TARVO_SEEDS");
  return wanted ? std::stoi(wanted) : 3;
}

// Answers as a scene with figures would.
struct Scene : BattleObserver {
  EffectId playEffect(const EffectRequest&) override { return ++effects; }
  bool hasFigure(const BattleUnit&) const override { return true; }

  int effects = 0;
};

// Drops cards and presses ultimate buttons at random, also when that is refused.
class Fingers {
 public:
  explicit Fingers(std::uint64_t seed) : random_(seed) {}

  void act(BattleEngine& engine) {
    if (random_.isHit_100(15)) dropCard(engine);
    if (random_.isHit_100(15)) pressButton(engine);
    if (engine.mode() == MODE_FIGHT_FOREVER && random_.isHit_100(2)) chooseBlessing(engine);
  }

 private:
  void chooseBlessing(BattleEngine& engine) {
    std::vector<int> blessings;
    for (const auto& row : engine.config().rows(FIGHT_FOREVER_RANDOM_EVENT_CONFIG)) blessings.push_back(row.skill_id);
    dynamic_cast<EndlessRules&>(engine.rules()).fightforeverBless(blessings.at(random_.index(blessings.size())));
  }

  void dropCard(BattleEngine& engine) {
    const CardList& hand = engine.getDeckData(engine.localCamp()).getHandList();
    if (hand.empty()) return;
    const CardPtr& card = hand[random_.index(hand.size())];
    const BattleRect& rect = engine.getBattleRect(engine.localCamp());
    const Vec2 touch = rect.stageFrontPosition() + rect.perp_up_vec * random_.between(-200, 200);
    playCard(engine, card, rect.nearestPosCanPlace(touch, 7, card->placeType()).position);
  }

  void pressButton(BattleEngine& engine) {
    const UnitList& units = engine.units().getAliveUnits(engine.localCamp());
    if (units.empty()) return;
    const BattleUnit& unit = *units[random_.index(units.size())];
    for (SkillSlot* slot : std::vector(unit.skill_list)) {
      const TriggerType kind = slot->trigger_type;
      if (kind == SKL_TRIGGER_QTE || kind == SKL_TRIGGER_ENERGY_QTE || kind == SKL_TRIGGER_CD_QTE) {
        castManualSkill(skillOf(*slot));
      }
    }
  }

  BattleRandom random_;
};

std::unique_ptr<BattleEngine> makeEngine(const BattleParams& params) {
  return std::make_unique<BattleEngine>(configReader(), battleMap(params.map.bg_tmx), params);
}

Hashes playOut(BattleEngine& engine, std::optional<Fingers> fingers = {}) {
  Hashes hashes;
  engine.start(0);
  while (!engine.result()) {
    if (fingers) fingers->act(engine);
    engine.tick();
    hashes.push_back(stateHash(engine));
  }
  return hashes;
}

testing::AssertionResult sameBattle(const Hashes& one, const Hashes& other) {
  if (one == other) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "they part in tick " << std::ranges::mismatch(one, other).in1 - one.begin();
}

Hashes replay(const RecordData& record, ViewSide view) {
  RecordData read = unpackRecord(packRecord(record)).value();
  read.watched_from = view;
  return playOut(*makeEngine(replayParams(read)));
}

// Relays actions to every client, in the order they came, and keeps them for whoever joins late.
class FightServer : public OperationSender {
 public:
  bool sendDoAction(const std::string& action) override {
    if (connected) inbox_.push_back(action);
    return connected;
  }

  // A client whose battle has started, before it catches up.
  BattleEngine& connect(BattleParams params, Camp camp, BattleObserver* scene = nullptr) {
    params.is_mirror = camp == CAMP_ENEMY;
    BattleEngine& engine = *clients.emplace_back(makeEngine(params));
    if (scene) engine.initViews(*scene);
    engine.recorder().setSender(this);
    engine.start(REALTIME_FIGHT_COUNTDOWN);
    return engine;
  }
  void catchUp(BattleEngine& engine) const { engine.recorder().batchPlayFrames(history_); }
  BattleEngine& join(BattleParams params, Camp camp, BattleObserver* scene = nullptr) {
    BattleEngine& engine = connect(std::move(params), camp, scene);
    catchUp(engine);
    return engine;
  }

  void relayActions() {
    for (const std::string& action : std::exchange(inbox_, {})) {
      history_.op_list.push_back({history_.frame_no + 1, action});
      for (const auto& client : clients) client->recorder().doAction(action);
    }
  }

  void sendEmptyFrame() {
    ++history_.frame_no;
    for (const auto& client : clients) client->update(TICK_INTERVAL);
  }

  bool connected = true;
  std::vector<std::unique_ptr<BattleEngine>> clients;

 private:
  std::vector<std::string> inbox_;
  FixFrames history_;
};

BattleParams rankedMatch(int seed, std::optional<RobotMode> robot = {}) {
  BattleParams params = sim::drawBattle(configReader(), MODE_REALTIME, seed);
  params.robot_pk_type = robot;
  params.min_stage = 1 + seed % 8;
  return params;
}

// What a run of matches has put to the test.
struct Coverage {
  int catch_ups = 0;
  int ultimates = 0;
};

// Both players play; the attacker's client is joined by a second one that catches up in mid-battle.
void playRankedMatch(int seed, bool against_robot, Coverage& coverage) {
  const BattleParams params = against_robot ? rankedMatch(seed, ROBOT_MODE_ENEMY_ROBOT) : rankedMatch(seed);
  Scene scene;
  FightServer server;
  BattleEngine& attacker = server.join(params, CAMP_PLAYER);
  BattleEngine* defender = against_robot ? nullptr : &server.join(params, CAMP_ENEMY, &scene);
  Fingers fingers(seed);
  Hashes hashes;
  bool rejoined = false;
  while (!attacker.result()) {
    fingers.act(attacker);
    if (defender) fingers.act(*defender);
    // Actions take a few frames to come back.
    const size_t operations = attacker.recorder().record().op_list.size();
    if (attacker.ticks() % 3 == 0) server.relayActions();
    if (!rejoined && attacker.ticks() > 300 && attacker.recorder().record().op_list.size() > operations) {
      server.join(params, CAMP_PLAYER);
      rejoined = true;
    }
    server.sendEmptyFrame();
    hashes.push_back(stateHash(attacker));
    for (const auto& client : server.clients) ASSERT_EQ(stateHash(*client), hashes.back()) << attacker.ticks();
  }
  coverage.catch_ups += rejoined;
  coverage.ultimates += std::ranges::count(attacker.recorder().record().op_list, RECORD_OP_QTE, &RecordOpData::op);
  for (const auto& client : server.clients) {
    EXPECT_EQ(client->result().value().win, attacker.result()->win);
    const RecordData& record = client->recorder().stopRecord();
    // A robot's match is watched from the robot's side too.
    EXPECT_TRUE(sameBattle(hashes, replay(record, against_robot ? VIEW_DEFEND : record.view)));
  }
}

void playRankedMatches(bool against_robot) {
  Coverage coverage;
  for (int seed = 1; seed <= seedCount(); ++seed) {
    SCOPED_TRACE(seed);
    playRankedMatch(seed, against_robot, coverage);
  }
  EXPECT_GT(coverage.catch_ups, 0);
  EXPECT_GT(coverage.ultimates, 0);
}

TEST(LockStep, BothClientsALateOneAndTheirReplaysAgree) { playRankedMatches(false); }

TEST(LockStep, ARobotOpponentPlaysTheSameAfterAReconnectAndInReplay) { playRankedMatches(true); }

TEST(LockStep, ACardIsPaidWhenSentAndPlayedWhenEchoed) {
  FightServer server;
  BattleEngine& defender = server.join(rankedMatch(1), CAMP_ENEMY);
  DeckData& deck = defender.getDeckData(CAMP_ENEMY);
  deck.addPower(9);
  const CardPtr card = deck.getHandList().at(0);
  const BattleRect& ground = defender.getBattleRect(CAMP_ENEMY);
  const Vec2 place = ground.nearestPosCanPlace(ground.calcBornPos(), 5, card->placeType()).position;

  server.connected = false;
  EXPECT_EQ(playCard(defender, card, place).refusal, PICK_CARD_SEND_FAILED);
  EXPECT_EQ(deck.power(), 9);

  server.connected = true;
  const CardPlay sent = playCard(defender, card, place);
  EXPECT_FALSE(sent.refusal);
  EXPECT_TRUE(sent.sent);
  EXPECT_EQ(playCard(defender, card, place).refusal, PICK_CARD_UNAVAILABLE);
  EXPECT_EQ(deck.getHandList().at(0), card);
  // Spent at once for the player, and paid when the play comes back, as on the other client.
  EXPECT_EQ(deck.spendablePower(), 9 - card->baseProperty().power);
  EXPECT_EQ(deck.power(), 9);
  server.relayActions();
  EXPECT_THAT(deck.graveyardList(), testing::ElementsAre(card));
  EXPECT_EQ(deck.power(), 9 - card->baseProperty().power);
  EXPECT_EQ(deck.spendablePower(), deck.power());
  EXPECT_EQ(defender.recorder().record().op_list.back().camp, CAMP_ENEMY);
}

// A play during a freeze is sent at once, so that its card, which stays in the hand until the echo, cannot be paid for
// twice; the echo waits in the queue of the freeze on every client.
TEST(LockStep, ACardDroppedDuringAFreezeIsSentOnceAndMadeAfterIt) {
  FightServer server;
  BattleEngine& attacker = server.join(rankedMatch(1), CAMP_PLAYER);
  DeckData& deck = attacker.getDeckData(CAMP_PLAYER);
  deck.addPower(9);
  const CardPtr card = deck.getHandList().at(0);
  const BattleRect& ground = attacker.getBattleRect(CAMP_PLAYER);
  const Vec2 place = ground.nearestPosCanPlace(ground.calcBornPos(), 5, card->placeType()).position;
  const auto made = [&] { return attacker.units().unitList().size() + attacker.units().magicList().size(); };
  const size_t before = made();

  attacker.freeze();
  EXPECT_TRUE(playCard(attacker, card, place).sent);
  EXPECT_EQ(playCard(attacker, card, place).refusal, PICK_CARD_UNAVAILABLE);
  EXPECT_EQ(deck.spendablePower(), 9 - card->baseProperty().power);
  server.relayActions();
  EXPECT_THAT(deck.graveyardList(), testing::ElementsAre(card));
  EXPECT_EQ(made(), before);
  attacker.unfreeze();
  server.sendEmptyFrame();
  EXPECT_EQ(made(), before + 1);
  EXPECT_EQ(deck.power(), 9 - card->baseProperty().power);
}

TEST(LockStep, APeersBadOperationsChangeNothing) {
  FightServer server;
  BattleEngine& engine = server.join(rankedMatch(1), CAMP_PLAYER);
  const std::uint64_t before = stateHash(engine);
  const LogCapture log;
  server.sendDoAction("os.execute('x')");
  server.sendDoAction(toText(RecordOpData{.unit_basic_data = {.id = 777'777, .unit_id = 777'777}}));
  server.sendDoAction(toText(RecordOpData{.op = RECORD_OP_QTE, .entity_id = 1, .skill_id = 777'777}));
  server.sendDoAction(toText(RecordOpData{.op = RECORD_OP_QTE, .entity_id = 99}));
  server.relayActions();
  EXPECT_EQ(stateHash(engine), before);
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

// A play is taken only for a card of that side's hand, as the deck holds it, paid in full, on that side's ground.
TEST(LockStep, ARivalsPlayIsTakenOnlyForAHandCardPaidForOnItsOwnGround) {
  FightServer server;
  BattleEngine& engine = server.join(rankedMatch(1), CAMP_PLAYER);
  DeckData& deck = engine.getDeckData(CAMP_PLAYER);
  const CardPtr card = deck.getHandList().at(0);
  const BattleRect& ground = engine.getBattleRect(CAMP_PLAYER);
  const Vec2 own = ground.nearestPosCanPlace(ground.calcBornPos(), 5, card->placeType()).position;
  const auto play = [&](auto change) {
    RecordOpData operation{
        .camp = CAMP_PLAYER, .unit_basic_data = UnitBasicData::initByUnitData(*card), .pos = own, .by_hand = true};
    change(operation);
    server.sendDoAction(toText(operation));
    server.relayActions();
  };
  UnitBasicData pumped = UnitBasicData::initByUnitData(*card);
  pumped.level = 99;
  pumped.properties = {};
  const std::uint64_t before = stateHash(engine);
  play([](RecordOpData& op) { op.unit_basic_data.deck_index = 0; });  // no card of the deck
  play([&](RecordOpData& op) {                                        // a card of the draw pile
    op.unit_basic_data = UnitBasicData::initByUnitData(*deck.deckList().at(0));
  });
  play([](RecordOpData& op) { op.camp = Camp{5}; });
  play([&](RecordOpData& op) { op.pos = engine.getBattleRect(CAMP_ENEMY).our_base_pos; });  // the rival's ground
  play([](RecordOpData&) {});                                                               // before the power is there
  EXPECT_EQ(stateHash(engine), before);
  EXPECT_EQ(deck.getHandList().at(0), card);

  deck.addPower(10);
  const int power = deck.power();
  play([&](RecordOpData& op) { op.unit_basic_data = pumped; });  // the record's own figures count for nothing
  EXPECT_THAT(deck.graveyardList(), testing::ElementsAre(card));
  EXPECT_EQ(deck.power(), power - card->variables.power_realtime);
  ASSERT_FALSE(engine.units().getAliveUnits(CAMP_PLAYER).empty());
  EXPECT_EQ(engine.units().getAliveUnits(CAMP_PLAYER).back()->data, card);
}

// A hand chooses the ground under the finger and drops the unit lower on its player's screen, where its feet stand: a
// play from the edge of the side's ground is taken, on either side.
TEST(LockStep, APlayDroppedFromTheEdgeOfItsGroundIsTaken) {
  for (const Camp camp : {CAMP_PLAYER, CAMP_ENEMY}) {
    FightServer server;
    BattleEngine& engine = server.join(rankedMatch(1), camp);
    DeckData& deck = engine.getDeckData(camp);
    deck.addPower(10);
    const auto limited = std::ranges::find_if(deck.getHandList(), [](const CardPtr& held) {
      return held->placeType() != PLACE_NO_LIMIT && heldHeight(*held) > 0;
    });
    ASSERT_NE(limited, deck.getHandList().end());
    const CardPtr card = *limited;
    const BattleRect& ground = engine.getBattleRect(camp);
    const Vec2 lowered{0, camp == CAMP_PLAYER ? -heldHeight(*card) : heldHeight(*card)};
    std::optional<Vec2> edge;
    const Size map = engine.tileMap().contentSize();
    for (double x = 0; x < map.width && !edge; x += 8) {
      for (double y = 0; y < map.height && !edge; y += 8) {
        const bool falls_off = !ground.checkPosCanPlace(Vec2{x, y} + lowered, card->placeType());
        if (ground.checkPosCanPlace({x, y}, card->placeType()) && falls_off) edge = Vec2{x, y};
      }
    }
    ASSERT_TRUE(edge) << camp;
    ASSERT_TRUE(playCard(engine, card, *edge + lowered).sent);
    server.relayActions();
    EXPECT_THAT(deck.graveyardList(), testing::ElementsAre(card)) << camp;
  }
}

// Counts what it is told, apart what comes while its battle catches up.
struct CountingScene : Scene {
  void count() const {
    if (engine) ++(engine->recorder().catchingUp() ? while_catching_up : afterwards);
  }
  EffectId playEffect(const EffectRequest& request) override {
    count();
    return Scene::playEffect(request);
  }
  bool hasFigure(const BattleUnit& unit) const override {
    count();
    return Scene::hasFigure(unit);
  }
  void onStartNewAction(const BattleUnit&, double) override { count(); }
  void onUnitCue(const BattleUnit&, UnitCue) override { count(); }
  void popupCreate(const BattleUnit&, const Popup&) override { count(); }
  void onProjectileAdded(const SkillShot&) override { count(); }
  void setGameOver(bool win, double) override {
    count();
    game_over = win;
  }

  const BattleEngine* engine = nullptr;
  mutable int while_catching_up = 0;
  mutable int afterwards = 0;
  std::optional<bool> game_over;
};

// A late client plays what it missed unseen, and its scene hears the battle again from there, or learns how it ended.
TEST(LockStep, ACatchUpIsNotShownAndTheSceneHearsWhatFollows) {
  FightServer server;
  const BattleParams params = rankedMatch(2);
  BattleEngine& attacker = server.join(params, CAMP_PLAYER);
  Fingers fingers(2);
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count && !attacker.result(); ++frame) {
      fingers.act(attacker);
      server.relayActions();
      server.sendEmptyFrame();
    }
  };
  const auto lateScene = [&](CountingScene& scene) -> BattleEngine& {
    BattleEngine& late = server.connect(params, CAMP_PLAYER, &scene);
    scene.engine = &late;
    scene.afterwards = 0;  // what the start placed
    server.catchUp(late);
    EXPECT_EQ(stateHash(late), stateHash(attacker));
    EXPECT_EQ(scene.while_catching_up, 0);
    return late;
  };

  frames(400);
  CountingScene in_play;
  lateScene(in_play);
  EXPECT_EQ(in_play.afterwards, 0);
  frames(40);
  EXPECT_GT(in_play.afterwards, 0);

  frames(std::numeric_limits<int>::max());
  ASSERT_TRUE(attacker.result());
  CountingScene at_end;
  lateScene(at_end);
  EXPECT_EQ(at_end.afterwards, 1);
  EXPECT_EQ(at_end.game_over, attacker.result()->win);
}

class EveryMode : public testing::TestWithParam<BattleMode> {};
INSTANTIATE_TEST_SUITE_P(Determinism, EveryMode,
                         testing::Values(MODE_PVE, MODE_ARENA, MODE_BOSS, MODE_PVE_WAVE, MODE_NEW_RESOURCE,
                                         MODE_FIGHT_FOREVER));

void expectSameWithASceneAndInReplay(BattleMode mode, int seed) {
  SCOPED_TRACE(seed);
  BattleParams params = sim::drawBattle(configReader(), mode, seed);
  // Every third battle stays with its robots; the others are played by hand, or by hand and auto-fight together.
  const bool by_hand = seed % 3 != 0 && mode != MODE_ARENA;
  if (by_hand) params.robot_pk_type.reset();
  const auto play = [&](BattleEngine& engine) {
    engine.setAutoFightEnabled(by_hand && seed % 3 == 2);
    return by_hand ? playOut(engine, Fingers(seed)) : playOut(engine);
  };

  const auto headless = makeEngine(params);
  const Hashes hashes = play(*headless);
  Scene scene;
  const auto shown = makeEngine(params);
  shown->initViews(scene);
  EXPECT_TRUE(sameBattle(hashes, play(*shown)));
  // Watched from either side, robots included.
  EXPECT_TRUE(sameBattle(hashes, replay(headless->recorder().stopRecord(), seed % 2 ? VIEW_DEFEND : VIEW_ATTACK)));
}

TEST_P(EveryMode, IsTheSameWithASceneAndInReplay) {
  for (int seed = 1; seed <= seedCount(); ++seed) expectSameWithASceneAndInReplay(GetParam(), seed);
}

// In this battle a defender's skill puts cards into the enemy's pile, and a later defence line brings a unit of the
// same card: its replay must build the line's own card, not play the one in the pile.
TEST(Determinism, ADefenceLineReplaysBesideCardsThatSkillsPutInThePile) {
  expectSameWithASceneAndInReplay(MODE_NEW_RESOURCE, 59);
}

// Here a card is dropped while a highlight holds the battle: the replay takes it from the hand and pays for it when
// the battle did, and makes its unit as the freeze's queue drains, where the play's record holds it.
TEST(Determinism, ACardDroppedDuringAFreezeReplaysAsItWasPlayed) { expectSameWithASceneAndInReplay(MODE_PVE, 4); }

TEST(Determinism, BattlesRunSideBySideOnThreads) {
  const ConfigReader& config = configReader();
  const BattleParams params = sim::drawBattle(config, MODE_ARENA, 5);
  const auto map = battleMap(params.map.bg_tmx);
  std::array<std::uint64_t, 3> hashes{};
  {
    std::vector<std::jthread> threads;
    for (std::uint64_t& hash : hashes) {
      threads.emplace_back([&] {
        BattleEngine engine(config, map, params);
        hash = sim::playOut(engine).hash;
      });
    }
  }
  EXPECT_THAT(hashes, testing::Each(hashes[0]));
}

}  // namespace
}  // namespace tarvo::test
