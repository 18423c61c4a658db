// A hero with a normal attack and an ultimate, and a foe in reach: for trying out one skill class.
#pragma once

#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {

class TalentFixture : public SkillFixture {
 public:
  static SkillDataRow withArgs(SkillDataRow row, const std::vector<std::string>& args) {
    Arg* const slots[] = {&row.arg2, &row.arg3, &row.arg4, &row.arg5};
    for (std::size_t i = 0; i < args.size(); ++i) *slots[i] = Arg(args[i]);
    return row;
  }

  Skill& learnClass(const std::string& name, const std::vector<std::string>& args = {}, const SkillDataRow& row = {},
                    CardSkillRow info = {}) {
    info.skill_class = name;
    return learn(hero, withArgs(row, args), info);
  }
  Skill& learnPassive(const std::string& name, const std::vector<std::string>& args = {}) {
    return learnClass(name, args, {.trigger_type = SKL_TRIGGER_PASSVIE, .target_strategy = CASTER});
  }
  // Deals the hero's attack, 100, at once.
  Skill& learnBlow(const std::string& name, const std::vector<std::string>& args = {}) {
    return learnClass(name, args, {.damage_value = FULL_ATTACK});
  }

  // Casts it, and gives the health that the enemy loses.
  double lossFrom(Skill& skill) {
    const double before = enemy.health.hp();
    EXPECT_TRUE(start(skill));
    return before - enemy.health.hp();
  }
  static int copies(const BattleUnit& unit, int buff_id) {
    return static_cast<int>(std::ranges::count(unit.buff_list, buff_id, &BuffEntry::id));
  }
  Skill& attack() { return *skillOf(hero.getSkillByIndex(1)); }
  Skill& ultimate() { return *skillOf(hero.ultimate()); }

  const int ultimate_id =
      battle.defineSkill({.cd = 10000, .trigger_type = SKL_TRIGGER_QTE, .damage_value = FULL_ATTACK});
  const int boon = defineBuff({}, {{PROP_AD, {2, 1000}}});
  const int bane = defineBuff({}, {{PROP_ARMP, {2, -1000}}});
  BattleUnit& hero = ally({}, {.skills = {ultimate_id}});
  BattleUnit& enemy = foe({100, 0}, {.hp = 2000, .race = RACE_UNDEAD});
};

inline std::string text(int number) { return std::to_string(number); }

}  // namespace tarvo::test
