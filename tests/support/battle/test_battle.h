// A small battle for tests, made of units and skills that the test describes itself:
//
//   TestBattle battle;
//   const int smash = battle.defineSkill({.damage_value = {1, 3}}, {.skill_class = "Smash", .actions = {"skill"}});
//   BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {smash}});
//   BattleUnit& foe = battle.addUnit(CAMP_ENEMY, {80, 0});
//   ASSERT_TRUE(battle.cast(hero, smash));
//   EXPECT_EQ(foe.health.hp(), 700);
//
// It is a PvE battle on the PvE map. Each camp has an idle lord far from the middle, and no cards.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/match/battle_engine.h"
#include "battle/match/battle_params.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo::test {

// By default a hero that stands still and never attacks. It never misses, dodges or crits, and has no armour. Each of
// its actions ("attack", "skill", "skill2" to "skill6", "hurt", "die") lasts a second and strikes half way through.
struct UnitSpec {
  UnitType type = UNIT_TYPE_NORMAL;
  double hp = 1000;
  double ad = 100;
  double ap = 100;
  double arm = 0;
  double armp = 0;
  int level = 1;
  int power = 3;
  int race = 1;
  int mate = GENDER_MALE;
  bool fights = false;           // walks up to foes and hits them for its `ad` about once a second
  int attack_range = 100;        // of that attack
  int normal_attack = 0;         // a skill id in place of that attack; a spell card's spell
  std::vector<int> skills = {};  // the ultimate, then up to five more
  std::function<void(UnitInfoRow&)> adjust = {};
};

// One of the game's maps, loaded once.
std::shared_ptr<const TileMapData> battleMap(const std::string& path = "tmx/tarvo_battle_pve.tmx");

class TestBattle {
 public:
  TestBattle();

  // Gives the new skill's id. Unless the rows say otherwise it is an unhighlighted card skill that always passes its
  // chance, waits to be cast by hand, and aims at the nearest enemy hero anywhere on the field (a range of 0 would
  // reach only the units that touch the caster). It deals physical damage if it has a `damage_value`. For what a zero
  // cannot say (both camps), put a changed copy of the row into `config` afterwards.
  int defineSkill(SkillDataRow data, CardSkillRow info = {});
  // Also adds the card's unit and hero rows, so that skills can summon it by its `id`.
  UnitData makeCard(const UnitSpec& spec = {});

  // Builds and starts the engine on first use: set `params` before.
  BattleEngine& engine();
  // `offset` is in map pixels from the middle of the map. The unit has finished deploying. No people limit applies.
  BattleUnit& addUnit(Camp camp, Vec2 offset, const UnitSpec& spec = {});
  BattleUnit& addUnit(Camp camp, Vec2 offset, const UnitData& card);
  Vec2 at(Vec2 offset) const;

  // Casts by hand, as an ultimate button does, and runs until the cast is over. False if the skill refused.
  bool cast(BattleUnit& unit, int skill_id);
  void tick(int count = 1);
  void run(double seconds) { tick(static_cast<int>(seconds * TICKS_PER_SECOND)); }
  // False if the time passed, or the battle ended, first.
  bool runUntil(const std::function<bool()>& done, double most_seconds = 30);

  ConfigReader config;  // the game's tables; `put` rows into it at any time
  BattleParams params;

 private:
  int defineNormalAttack(const UnitSpec& spec);

  std::unique_ptr<BattleEngine> engine_;
  int last_skill_id_ = 9'000'000;
  int last_card_id_ = 900'000;
};

}  // namespace tarvo::test
