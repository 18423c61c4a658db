#include <gtest/gtest.h>

#include "base/strings.h"
#include "config/table_lookups.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo {
namespace {

// The number on a magic card comes from one table and its effect from three others.
TEST(MagicCards, DealOrHealWhatTheCollegeShows) {
  constexpr int HEALING_SPRING = 1004;
  for (const int magic_id : {1001, 1002, HEALING_SPRING, 1007, 1008, 1011}) {
    for (const int level : {1, 30}) {
      test::TestBattle battle;
      const int squad = magic_id == 1001 ? 4 : 1;
      const double shown =
          *parseNumber<double>(battle.config.read(MAGIC_LV_CONFIG, magicLvKey(magic_id, level))->value);
      BattleUnit& unit = battle.addUnit(magic_id == HEALING_SPRING ? CAMP_PLAYER : CAMP_ENEMY, {60, 0}, {.hp = 20000});
      unit.setHp(10000);

      battle.engine().units().addUnit({.card = UnitData::initializeByLevel(battle.config, magic_id, {.level = level}),
                                       .camp = CAMP_PLAYER,
                                       .position = battle.at({0, 0})});
      battle.run(5);
      EXPECT_EQ(unit.hp - 10000, magic_id == HEALING_SPRING ? shown : -shown / squad) << magic_id << " at " << level;
    }
  }
}

// A hit meets the armour that its row's damage type names, and the attack that goes into it is of the caster's
// attack type: the two agree, or a mage's blows would be met by plate with its feeble strength.
TEST(Heroes, StrikeWithTheirOwnKindOfDamage) {
  const test::TestBattle battle;
  int checked = 0;
  for (const UnitInfoRow& unit : battle.config.rows(UNIT_INFO_CONFIG)) {
    const SkillDataRow* attack = battle.config.read(SKILL_DATA_CONFIG, unit.skill_normal_id);
    if (unit.type != UNIT_TYPE_NORMAL || !attack || attack->damage_type == DAMAGE_NONE) continue;
    EXPECT_EQ(attack->damage_type, unit.attack_type) << unit.name;
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace tarvo
