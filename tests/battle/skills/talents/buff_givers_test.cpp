/*
 * Casts skills that give, stack or remove buffs and checks which units hold them afterwards. Two
 * helpers carry the simple cases: one builds a row that gives the boon at the attack's buff point,
 * the other casts and reports the receivers as letters, stripping every unit so that the next cast
 * starts afresh. The later tests read the units directly, since there the buffs must outlast the
 * cast to be merged, taken back with their skill or cleansed.
 */
#include "tests/battle/skills/talents/talent_fixture.h"

namespace tarvo::test {
namespace {

class BuffGivers : public TalentFixture {
 protected:
  SkillDataRow onAttack(SkillDataRow row = {}) const {
    row = giving(boon, 5000, row);
    row.buff_point = {BUFF_PERFOM_POINT_ON_ATTACK};
    return row;
  }
  // Who holds the boon after a cast, of which it is then taken away: (h)ero, (m)aster, (e)nemy, (w)oman.
  std::string receivers(Skill& skill) {
    start(skill);
    std::string letters;
    for (const auto& [unit, letter] : {std::pair{&hero, 'h'}, {&master, 'm'}, {&enemy, 'e'}, {&woman, 'w'}}) {
      if (unit->hasBuff(boon)) letters += letter;
      // Stripped whether or not it held the boon, so that calls in a row do not mix. The order of
      // the pairs fixes the order of the letters.
      unit->removeAllBuffs();
    }
    return letters;
  }

  BattleUnit& master = ally({-100, 0});
  BattleUnit& woman = foe({160, 0}, {.mate = GENDER_FEMALE});
};

TEST_F(BuffGivers, ARandomBuffIsFoundOnlyOverTheLiving) {
  Skill& finds = learnClass("GetRandomBuff", {text(boon)}, {.trigger_type = SKL_TRIGGER_SELF_DIE});
  enemy.die();
  EXPECT_FALSE(finds.takeEffectOn(enemy)) << "not even for a skill set off by a death";
  EXPECT_FALSE(hero.hasBuff(boon));
  EXPECT_TRUE(finds.takeEffectOn(woman));
  EXPECT_TRUE(hero.hasBuff(boon));
}

TEST_F(BuffGivers, EachPicksItsOwnReceivers) {
  hero.master = &master;
  const std::vector<std::string> timed{text(boon), "5000"};
  const SkillDataRow both{.target_number = 2};
  EXPECT_EQ(receivers(learnClass("AddBuffToCaster", timed)), "h");
  EXPECT_EQ(receivers(learnClass("AttachBuffToCaster", timed)), "h");
  EXPECT_EQ(receivers(learnClass("AddBuffToMaster", timed)), "m");
  EXPECT_EQ(receivers(learnClass("AddBuffToTarget", timed)), "e");
  EXPECT_EQ(receivers(learnClass("AttachBuffToMale", timed, both)), "e");
  // Both entries of the list are the boon, so the random choice cannot change the outcome.
  EXPECT_EQ(receivers(learnClass("GetRandomBuff", {text(boon) + "_" + text(boon)})), "h");
  EXPECT_EQ(receivers(learnClass("AttachBuffOnly", {}, onAttack(both))), "ew");
  EXPECT_EQ(receivers(learnClass("AttachBuffWithGender", {text(GENDER_FEMALE)}, onAttack(both))), "w");
  EXPECT_EQ(receivers(learnClass("AttachBuffToCasterOnly", {}, onAttack())), "h");
  EXPECT_EQ(receivers(learnClass("AttackWithBuffToCaster", {}, onAttack())), "h");

  Skill& by_the_way = learnClass("AttachBuffToCasterByTheWay", {}, onAttack());
  EXPECT_EQ(receivers(by_the_way), "e");
  by_the_way.editModifiers().active_to_caster_by_the_way = true;
  EXPECT_EQ(receivers(by_the_way), "he");

  hero.setTarget(&woman);
  Skill& every_second = learnClass("AttachBuffByAttackTimes", {"2", text(boon), "5000"});
  // The count starts over once it reaches 2: casts one and three give nothing, two and four do.
  for (const std::string_view expected : {"", "w", "", "w"}) EXPECT_EQ(receivers(every_second), expected);

  hero.setTarget(&enemy);
  Skill& splash = learnClass("HitTargetAddBuffNearby", {}, onAttack({.damage_value = FULL_ATTACK}),
                             {.aoe_origin = "targetAOE", .aoe_shape = "circle", .aoe_arg1 = 150});
  EXPECT_EQ(receivers(splash), "ew");
  // The target falls from 2000 to 1900 and the woman keeps her 1000, so the splash spreads the
  // buff without the damage.
  EXPECT_EQ(enemy.health.hp() + woman.health.hp(), 2900);
  EXPECT_EQ(woman.health.hp(), 1000);
}

TEST_F(BuffGivers, StacksMergeUpToAHundredAndCountEnemiesAndKills) {
  Skill& merge = learnClass("AddAndMergeBuff", {text(boon)}, {.target_number = 2});
  // One stack per cast would end at 60. With two targets a cast can add two, which makes 120, and
  // the cap leaves 100.
  for (int cast = 0; cast < 60; ++cast) start(merge);
  battle.tick();
  EXPECT_EQ(copies(hero, boon), 1);
  EXPECT_EQ(hero.getBuffById(boon)->multiple, 100);
  hero.removeAllBuffs();

  start(learnClass("StrengthByEnemyNumberSkill", {"0", "3"}, onAttack(),
                   {.target_max_range = 300, .tile_xy_speed = 500}));
  EXPECT_EQ(hero.getBuffById(boon)->multiple, 2);

  learnPassive("GetBuffByKillingUnit", {text(bane)});
  woman.takeDamage({.value = 5000, .attacker = &master});
  enemy.takeDamage({.value = 5000, .attacker = &hero});
  EXPECT_EQ(copies(hero, bane), 1);
}

TEST_F(BuffGivers, AGiftReachesThoseWhoComeLaterAndGoesWithItsSkill) {
  Skill& gift = learnClass(
      "TakeEffectOnAliveAndBorn", {},
      onAttack({.trigger_type = SKL_TRIGGER_UNIT_BORN, .target_strategy = TRIGGER_SOURCE, .target_camp = 1}));
  gift.selectTarget();
  gift.triggerSkill();
  // Created after the cast, so its buff has to come from the skill's answer to a birth.
  BattleUnit& latecomer = ally({0, 200});
  EXPECT_TRUE(master.hasBuff(boon) && latecomer.hasBuff(boon));
  hero.removeSkillById(gift.id());
  EXPECT_FALSE(master.hasBuff(boon) || latecomer.hasBuff(boon));

  Skill& curse = learnClass("CleanBuffWhenRemoved", {}, onAttack());
  start(curse);
  hero.removeSkillById(curse.id());
  EXPECT_FALSE(enemy.hasBuff(boon));
}

// The lord's blessings come from the back of the field, to units that may be anywhere.
TEST_F(BuffGivers, TheGamesBlessingReachesAUnitFarFromTheLord) {
  constexpr int STRENGTH = 7001;
  constexpr int STRENGTH_BUFF = 207001;
  ASSERT_NE(engine().units().firstBase(CAMP_PLAYER)->addSkill(STRENGTH, 1, true), nullptr);
  BattleUnit& far = ally({400, 300});
  battle.run(0.5);
  EXPECT_TRUE(far.hasBuff(STRENGTH_BUFF));
}

TEST_F(BuffGivers, CleansersNeedSomethingToCleanAndSpareWhatIsResident) {
  Skill& purge = learnBlow("RemoveEnemyBuffSkill");
  Skill& cure = learnClass("RemoveFriendNegativeBuff", {}, {.target_camp = 1});
  const int lasting = defineBuff({.resident = 1}, {{PROP_AD, {2, 1000}}});
  enemy.createBuff(lasting, FOREVER);
  // A resident buff does not count as something to clean, so both casts are refused.
  EXPECT_FALSE(start(purge) || start(cure));

  // The enemy is listed twice and gets two copies of each buff; a purge that stopped at the first
  // boon would fail below.
  for (BattleUnit* unit : {&enemy, &enemy, &master}) {
    unit->createBuff(boon, FOREVER);
    unit->createBuff(bane, FOREVER);
  }
  woman.attachShield(DAMAGE_TYPE_AD, 500);
  // One cast strikes the enemy for 100 and also takes the bane from the master and the shield from
  // the woman.
  EXPECT_EQ(lossFrom(purge), 100);
  EXPECT_TRUE(enemy.hasBuff(lasting) && enemy.hasBuff(bane) && master.hasBuff(boon));
  EXPECT_FALSE(enemy.hasBuff(boon) || master.hasBuff(bane) || woman.hasShield());

  // The purge has already rid the master of the bane, so the cure needs a new one to act on.
  master.createBuff(bane, FOREVER);
  EXPECT_TRUE(start(cure));
  EXPECT_FALSE(master.hasBuff(bane));
}

}  // namespace
}  // namespace tarvo::test
