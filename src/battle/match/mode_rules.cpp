/*
 * Sets up each battle mode and decides when it ends. ModeRules::create picks the rules from the
 * engine's mode; initDecks must then run before placeOpeningUnits, since the lords and the arena
 * teams are read from the decks. During the battle update plays cards for the computer or the
 * auto-fight, and battleEndCheck gives a result or nothing. The order of the tests in each
 * battleEndCheck settles which result counts when several come true in the same tick.
 */
#include "battle/match/mode_rules.h"

#include "battle/ai/card_picker.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_params.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/team_builder.h"
#include "battle/match/wave_rules.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr double OPENING_DELAY = 1.5;
constexpr double OPENING_DELAY_AGAINST_ROBOT = 5;

constexpr BattleResult WON{.win = true};
constexpr BattleResult LOST{.win = false};
constexpr BattleResult OUT_OF_TIME{.win = false, .reason = BattleResult::TIME_UP};

// Two shuffled decks; the computer plays the enemy's unless a robot does.
class PveRules : public ModeRules {
 public:
  using ModeRules::ModeRules;

  void initDecks() override {
    for (const Camp camp : CAMPS) dealDeck(camp, true);
  }

  void update(double dt) override {
    // This return also skips the auto-fight and leaves the opening delay uncounted.
    if (engine_.hasRobot()) return;
    // The delay holds back the enemy's cards alone; the player's auto-fight may act from the first
    // update.
    if (passOpeningDelay(dt)) pickCard(engine_, CAMP_ENEMY);
    autoFight();
  }
};

// The boss team stands for the enemy's base.
class BossRules final : public PveRules {
 public:
  using PveRules::PveRules;

  void initDecks() override { dealDeck(CAMP_PLAYER, true); }

  // Only the player gets a lord here, so the enemy's side rests on the boss team.
  void placeOpeningUnits() override {
    placeLord(CAMP_PLAYER);
    buildBossTeam(engine_, engine_.params().npc_deck_data);
  }

  std::optional<BattleResult> battleEndCheck() override {
    // Tested ahead of the common rules, so the last boss falling in the same tick as the player's
    // base, or as the time runs out, still wins.
    if (std::ranges::none_of(engine_.units().getAliveUnits(CAMP_ENEMY), &BattleUnit::isBoss)) return WON;
    return ModeRules::battleEndCheck();
  }
};

// Ranked matches and the opening battle: the order of the cards is settled before the battle.
class DuelRules final : public ModeRules {
 public:
  using ModeRules::ModeRules;

  void initDecks() override {
    const bool against_robot = engine_.params().robot_pk_type == ROBOT_MODE_ENEMY_ROBOT;
    // The deck is shuffled just for a robot's camp, and only when the robot plays the enemy;
    // otherwise the order in the setup is kept.
    for (const Camp camp : CAMPS) dealDeck(camp, against_robot && engine_.isRobotCamp(camp));
  }
};

// Both teams stand on the field from the start and fight without a hand.
class ArenaRules final : public ModeRules {
 public:
  using ModeRules::ModeRules;

  void initDecks() override {
    // No hand is built, as the whole deck goes onto the field in placeOpeningUnits.
    for (const Camp camp : CAMPS) engine_.getDeckData(camp).initialize(setupOf(camp));
  }

  void placeOpeningUnits() override {
    ModeRules::placeOpeningUnits();
    for (const Camp camp : CAMPS) buildArenaTeam(engine_, camp, engine_.getDeckData(camp).orgDeckList());
  }

  std::optional<BattleResult> battleEndCheck() override {
    // If both teams fall in one tick the player has lost, because this side is tested first.
    if (isWipedOut(CAMP_PLAYER)) return LOST;
    if (isWipedOut(CAMP_ENEMY)) return WON;
    if (timeIsUp()) return OUT_OF_TIME;
    return std::nullopt;
  }
};

// An attack on a layout that holds its own base, with no lord and no new power.
class ResourceRules final : public ModeRules {
 public:
  using ModeRules::ModeRules;

  void initDecks() override {
    dealDeck(CAMP_PLAYER, true);
    // The enemy's deck still carries the lord's data, but placeOpeningUnits below puts no lord on
    // the field.
    giveLordOnly(CAMP_ENEMY);
  }

  void placeOpeningUnits() override { buildResourceTeam(engine_, engine_.params().defence_layout); }

  std::optional<BattleResult> battleEndCheck() override {
    // Time comes first: a base that falls in the tick in which the clock reaches 0 no longer wins.
    if (timeIsUp()) return OUT_OF_TIME;
    const DeckData& deck = engine_.getDeckData(CAMP_PLAYER);
    // Cards can wait in three places, and all of them must be empty; even then the player loses
    // only once the last unit is gone.
    const bool out_of_cards = deck.getHandList().empty() && deck.deckList().empty() && !deck.nextCard();
    if (out_of_cards && engine_.units().getAliveUnits(CAMP_PLAYER).empty()) return LOST;
    if (!hasBase(CAMP_ENEMY)) return WON;
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<ModeRules> ModeRules::create(BattleEngine& engine) {
  switch (engine.mode()) {
    case MODE_PVE:
    case MODE_PK_ROBOT:
      return std::make_unique<PveRules>(engine);
    case MODE_BOSS:
      return std::make_unique<BossRules>(engine);
    case MODE_REALTIME:
    case MODE_REALTIME_REPLAY:
    case MODE_OPENER:
      return std::make_unique<DuelRules>(engine);
    case MODE_ARENA:
      return std::make_unique<ArenaRules>(engine);
    case MODE_RESOURCE:
      return std::make_unique<ResourceRules>(engine);
    case MODE_PVE_WAVE:
    case MODE_HERO_SHOW:
      return std::make_unique<WaveRules>(engine);
    case MODE_NEW_RESOURCE:
      return std::make_unique<DefenceRules>(engine);
    case MODE_FIGHT_FOREVER:
      return std::make_unique<EndlessRules>(engine);
    // A mode not named above gets the base class.
    default:
      return std::make_unique<ModeRules>(engine);
  }
}

ModeRules::ModeRules(BattleEngine& engine)
    : engine_(engine),
      pve_start_time_(engine.params().robot_pk_type == ROBOT_MODE_PLAYER_ROBOT ? OPENING_DELAY_AGAINST_ROBOT
                                                                               : OPENING_DELAY) {}

void ModeRules::placeOpeningUnits() {
  for (const Camp camp : CAMPS) placeLord(camp);
}

std::optional<BattleResult> ModeRules::battleEndCheck() {
  // With both bases gone in one tick this gives a loss, and a base lost as the time runs out is a
  // loss rather than a time-up.
  if (!hasBase(CAMP_PLAYER)) return LOST;
  if (timeIsUp()) return OUT_OF_TIME;
  if (!hasBase(CAMP_ENEMY)) return WON;
  return std::nullopt;
}

bool ModeRules::passOpeningDelay(double dt) {
  // Each call takes off dt, so call it once per tick. The wait ends below 0, not at 0: from 1.5
  // with a dt of 0.5, the third call reaches 0 and returns false, and the fourth returns true.
  // After that the value is left alone.
  if (pve_start_time_ >= 0) pve_start_time_ -= dt;
  return pve_start_time_ < 0;
}

const CampSetup& ModeRules::setupOf(Camp camp) const {
  return camp == CAMP_PLAYER ? engine_.params().player : engine_.params().enemy;
}

void ModeRules::dealDeck(Camp camp, bool shuffle) {
  DeckData& deck = engine_.getDeckData(camp);
  deck.initialize(setupOf(camp));
  // The shuffle has to come before the hand is built, so that the hand is made from the order in
  // which the battle is played.
  if (shuffle) deck.randomizeDeck();
  deck.buildHandList();
}

void ModeRules::giveLordOnly(Camp camp) {
  // Works on a copy, because clearing the cards in the engine's parameters would change the setup
  // itself.
  CampSetup setup = setupOf(camp);
  setup.deck.clear();
  engine_.getDeckData(camp).initialize(setup);
}

void ModeRules::placeLord(Camp camp) {
  const DeckData& deck = engine_.getDeckData(camp);
  if (!deck.lordUnitData()) return;
  const BattleRect& rect = engine_.getBattleRect(camp);
  // Both clients of a ranked match place the lords themselves, so these are recorded but never sent.
  const Deployment deployment{.card = deck.lordUnitData(),
                              .camp = camp,
                              .position = rect.our_base_pos,
                              .direction = rect.born_dir,
                              .no_record = true};
  BattleUnit* lord = engine_.units().addUnit(deployment);
  engine_.recorder().recordLord(deployment, lord);
  // The treasure skills are built on the placed unit, so they wait for addUnit and are left out if
  // it returned none.
  if (lord) deck.buildTreasureSkills(*lord);
}

void ModeRules::autoFight() {
  if (engine_.autoFightEnabled()) pickCard(engine_, CAMP_PLAYER, {.is_player_robot = true});
}

bool ModeRules::hasBase(Camp camp) const { return engine_.units().firstBase(camp) != nullptr; }

bool ModeRules::isWipedOut(Camp camp) const {
  const UnitList& alive = engine_.units().getAliveUnits(camp);
  // A lone survivor counts only if it is not the base; with two units alive the camp is never
  // wiped out.
  return alive.empty() || (alive.size() == 1 && alive.front()->isBase());
}

}  // namespace tarvo
