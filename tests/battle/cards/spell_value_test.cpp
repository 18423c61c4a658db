#include <gtest/gtest.h>

#include <algorithm>

#include "base/strings.h"
#include "config/table_lookups.h"
#include "config/tables/anim_atk_frame.h"
#include "config/tables/card_skill_config.h"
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
      EXPECT_EQ(unit.health.hp() - 10000, magic_id == HEALING_SPRING ? shown : -shown / squad)
          << magic_id << " at " << level;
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

// A blow that a skill switches on for one cast must be off in the clip, or every other skill that plays the clip
// strikes it too, and the switch's own casts strike it whatever the target. The two-knife pirate's clip is as the game
// was designed, with both blows struck until his first double hit ends and switches the second off.
TEST(Heroes, KeepTheBlowsThatASkillSwitchesOnOffInTheirClips) {
  const test::TestBattle battle;
  const std::vector<std::string_view> switching{"DoubleHitSkill", "SplitArrow", "NormalAttackWithExtraDamageByTimes"};
  int checked = 0;
  for (const UnitInfoRow& unit : battle.config.rows(UNIT_INFO_CONFIG)) {
    std::vector<int> skills{unit.skill_normal_id, unit.skill_ult_id, unit.arena_skill_id, unit.trial_skill_id};
    skills.insert(skills.end(), unit.skill_id.begin(), unit.skill_id.end());
    for (const int skill_id : skills) {
      const SkillDataRow* data = battle.config.read(SKILL_DATA_CONFIG, skill_id);
      const CardSkillRow* info = data ? battle.config.read(SKILL_INFO_CONFIG, data->info_id) : nullptr;
      if (!info || std::ranges::find(switching, info->skill_class) == switching.end()) continue;
      const auto phase = static_cast<std::size_t>(data->arg2.integer());
      const AnimAtkFrameRow* clips = battle.config.read(ANIM_ATK_FRAME_CONFIG, std::string(unit.res_name));
      const AttackFrames* frames = clips && phase >= 1 && phase <= info->actions.size()
                                       ? clips->actions.find(info->actions[phase - 1])
                                       : nullptr;
      ASSERT_NE(frames, nullptr) << data->name;
      std::vector<AttackEvent> events = frames->events;
      std::ranges::sort(events, {}, &AttackEvent::time);
      const auto event = static_cast<std::size_t>(data->arg3.integer());
      ASSERT_TRUE(event >= 1 && event <= events.size()) << data->name;
      EXPECT_EQ(events[event - 1].unactive, unit.res_name != "lczpel") << data->name << " of " << unit.name;
      ++checked;
    }
  }
  EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace tarvo
