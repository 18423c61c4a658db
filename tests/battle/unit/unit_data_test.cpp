/*
 * Builds unit cards from config rows and checks the properties, runes and skills that they end up
 * with. The fixture writes a small linked set of rows, from hero to unit to rune, equipment and
 * treasure, so that expected values can be worked out by hand. Tests then build cards by level, by
 * enemy row, from a saved record or by a random draw, mostly varying one part of the progression
 * at a time. Some replace a row first, which later builds must notice.
 */
#include "base/json.h"
#include "base/log.h"
#include "battle/unit/card_prints.h"
#include "config/table_lookups.h"
#include "config/tables/enemy_param_config.h"
#include "config/tables/equip_info_config.h"
#include "config/tables/equip_lv_config.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rune_lv_config.h"
#include "config/tables/rune_step_config.h"
#include "config/tables/treasure_item_lv_config.h"
#include "tests/battle/unit/unit_fixture.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;

// Heroes and spells go through the same initializeByLevel, and the id decides which table is read.
constexpr int HERO = 499;
constexpr int SPELL = 1999;
constexpr int PART = 9999;  // of the rune, the equipment and the treasure part
// No shipped unit should share this race, so that a draw filtered by it can only find the
// fixture's hero.
constexpr int RARE_RACE = 77;

PropertyArray<double> stats(std::initializer_list<std::pair<Property, double>> values) {
  // The braces set each property to 0, so a row holds nothing beyond what the test names.
  PropertyArray<double> row{};
  for (const auto& [property, value] : values) row[property] = value;
  return row;
}

std::vector<bool> openedFlags(const UnitData& card) {
  std::vector<bool> flags;
  for (const SkillData& skill : card.skills.skill_list) flags.push_back(skill.opened);
  return flags;
}

class Cards : public UnitFixture {
 protected:
  // Runs after the members below have their values, so unit, base and grow can be used here. Among
  // themselves they are set in the order of declaration, and unit needs skill to come first.
  Cards() {
    config.put(HERO_DATA_CONFIG, {.hero_id = HERO, .unit_id = unit, .visible = 1, .base = base, .grow = grow});
    config.put(HERO_ADVANCE_CONFIG, {.id = heroAdvanceKey(HERO, 1), .base = stats({{PROP_HP, 46}}), .rune_id = {PART}});
    config.put(RUNE_LV_CONFIG, {.rune_id = PART, .prop_type = {PROP_AD}, .prop_base = {10}, .prop_upgrade = {5000}});
    config.put(RUNE_STEP_CONFIG, {.id = runeStepKey(PART, 2), .prop_value = {5000}});
    config.put(EQUIP_INFO_CONFIG, {.equip_id = PART, .forge_prop_type = {PROP_HP}});
    config.put(EQUIP_LV_CONFIG, {.id = equipLvKey(PART, 1), .forge_prop_value = {1000}});
    // The key is the part's id times 100 plus its level, so only level 1 of this treasure part
    // exists.
    config.put(TREASURE_ITEM_LV_CONFIG, {.id = PART * 100 + 1, .prop_type = {PROP_HP}, .prop_value = {2000}});
  }

  CardPtr hero(const Progression& progression) { return UnitData::initializeByLevel(config, HERO, progression); }

  const PropertyArray<double> base = stats({{PROP_HP, 230}, {PROP_AD, 40}, {PROP_HIT, 100}, {PROP_SPEED, 80}});
  // Growth is in hundredths per level above the first: 3450 adds 34.5 hit points a level.
  const PropertyArray<double> grow = stats({{PROP_HP, 3450}, {PROP_SPEED, 1000}});
  const int skill = defineAttack();
  // The 0 among the skill ids is an empty slot. It is left out of the built list, which has six
  // skills: normal, ultimate and four others.
  const int unit = defineUnit({.race = RARE_RACE,
                               .power = 4,
                               .skill_normal_id = skill,
                               .skill_ult_id = skill,
                               .skill_id = {skill, skill, 0, skill, skill},
                               .equip_id = PART});
};

TEST_F(Cards, GrowWithTheirProgression) {
  // Only the two parts at level 1 count; level 0 and level 7 have no row and add nothing.
  const std::vector<TreasureInfo> treasures{{.components = {{PART, 1}, {PART, 1}, {PART, 0}, {PART, 7}}}};
  // Level 10 gives 230 + 9 × 34.5 = 540.5, one star multiplies by 1.2 and the gradation adds 46,
  // so 694.6 is rounded to 695. Equipment adds 10% and each treasure part 20% to the same base:
  // 230 × 1.5 = 345. Level 0 counts as level 1, and a multiplier of 0 as none.
  const std::pair<Progression, double> hp_cases[]{
      {{.level = 0}, 230},        {{.level = 10, .star = 1, .gradation_lv = 1}, 695}, {{.star = 10}, 690},
      {{.exclusive_lv = 1}, 253}, {{.exclusive_lv = 1, .treasures = treasures}, 345}, {{.multiplier = 0}, 230},
  };
  for (const auto& [progression, hp] : hp_cases) EXPECT_EQ(hero(progression)->baseProperty().hp, hp);

  const BaseProperty halved = hero({.level = 2, .multiplier = 0.5})->baseProperty();
  // Rounding comes before the multiplier: 264.5 becomes 265, and half of that is 132.5. Hit, speed
  // and power are not scaled, and speed ignores its growth value too.
  EXPECT_EQ(halved.hp, 132.5);
  EXPECT_EQ(halved.hit, 100);
  EXPECT_EQ(halved.speed, 80);
  EXPECT_EQ(halved.power, 4);
}

// A battle copies the cards that its skills summon by level: a copy is what a new build gives and is its own, and
// once a table has changed the card is built from it afresh.
TEST_F(Cards, SummonedByLevelAreCopiesOfAFreshBuildUntilATableChanges) {
  CardPrints prints;
  const Progression second{.level = 2, .star = 1};
  // Cuts the card down to its plain properties and returns them by value, so that two cards
  // compare by their numbers.
  const auto properties = [](const CardPtr& card) { return static_cast<const PropertySet&>(card->baseProperty()); };
  const CardPtr first = prints.byLevel(config, HERO, second);
  // Spoils the first card after it was handed out. If the prints shared it, the next card would
  // show 1 hit point and a power of 99.
  first->editBaseProperty().hp = 1;
  first->variables.power_realtime = 99;
  const CardPtr again = prints.byLevel(config, HERO, second);
  EXPECT_NE(again, first);
  EXPECT_EQ(properties(again), properties(hero(second)));
  EXPECT_EQ(again->variables.power_realtime, hero(second)->variables.power_realtime);
  // Another level must not be answered with the card kept for level 2.
  EXPECT_EQ(properties(prints.byLevel(config, HERO, {.level = 3})), properties(hero({.level = 3})));

  // The new row has no growth, so a stale copy shows at once: one star makes 500 × 1.2 = 600
  // instead of 317.
  config.put(HERO_DATA_CONFIG, {.hero_id = HERO, .unit_id = unit, .visible = 1, .base = stats({{PROP_HP, 500}})});
  const CardPtr rebuilt = prints.byLevel(config, HERO, second);
  EXPECT_EQ(properties(rebuilt), properties(hero(second)));
  EXPECT_NE(rebuilt->baseProperty().hp, again->baseProperty().hp);
}

TEST_F(Cards, TakeRuneIdsFromTheirGradation) {
  EXPECT_TRUE(hero({.gradation_lv = 1})->runes.empty());

  // Asking for a rune step fills all four slots. The advance row names one rune id, so the other
  // slots get 0, and a rune level of 0 is raised to 1. The step adds half to the rune's 10, which
  // gives 15.
  const CardPtr uniform = hero({.gradation_lv = 1, .rune_step = 2, .rune_lv = 0});
  EXPECT_THAT(uniform->runes, ElementsAre(Rune{PART, 2, 1}, Rune{0, 2, 1}, Rune{0, 2, 1}, Rune{0, 2, 1}));
  EXPECT_EQ(uniform->baseProperty().ad, 40 + 15);
  // The id 5 is replaced by the one from the gradation row. Three strengthenings above the first
  // add 0.5 each: 10 + 1.5 = 11.5.
  EXPECT_EQ(hero({.gradation_lv = 1, .runes = {{.id = 5, .strengthen = 4}}})->baseProperty().ad, 40 + 11.5);
}

TEST_F(Cards, MagicGrowsByLevelAlone) {
  config.put(MAGIC_DATA_CONFIG, {.magic_id = SPELL, .unit_id = unit, .base = base, .grow = grow});
  const CardPtr spell = UnitData::initializeByLevel(config, SPELL, {.level = 3, .star = 5, .exclusive_lv = 1});
  // 230 + 2 × 34.5 = 299, with nothing from the five stars or the equipment level.
  EXPECT_EQ(spell->baseProperty().hp, 299);
}

// What the game's own rows were designed to give: the first hero grown, starred and graded, its first rune strengthened
// and stepped, and the first spell levelled.
TEST_F(Cards, BuiltFromTheShippedRowsHaveTheDesignedValues) {
  constexpr int FIRST_HERO = 1;
  constexpr int FIRST_SPELL = 1001;
  EXPECT_EQ(
      UnitData::initializeByLevel(config, FIRST_HERO, {.level = 10, .star = 2, .gradation_lv = 3})->baseProperty().hp,
      964);  // round((230 + 34.5 × 9) × 1.4 + 207)
  EXPECT_EQ(UnitData::initializeByLevel(config, FIRST_SPELL, {.level = 5, .star = 3})->baseProperty().ad, 102);

  // Both cards have the same level and gradation, so the difference is what the rune adds.
  // Strengthening to 10 counts nine steps.
  const BaseProperty plain = UnitData::initializeByLevel(config, FIRST_HERO, {.gradation_lv = 1})->baseProperty();
  const Progression runed{.gradation_lv = 1, .runes = {{.id = 100101, .gradation = 2, .strengthen = 10}}};
  const BaseProperty stepped = UnitData::initializeByLevel(config, FIRST_HERO, runed)->baseProperty();
  EXPECT_DOUBLE_EQ(stepped.arm - plain.arm, 15.12);  // 1.4 × 9 × 1.2
  EXPECT_DOUBLE_EQ(stepped.ad - plain.ad, 16.2);
}

TEST_F(Cards, OpenSkillsByGradationAndLordsByStar) {
  EXPECT_THAT(openedFlags(*hero({})), ElementsAre(true, true, true, false, false, false));
  EXPECT_THAT(openedFlags(*hero({.gradation_lv = 6})), ElementsAre(true, true, true, true, true, false));

  // A lord's gradation of 9 would open more skills if it counted; its two stars open four.
  const UnitDataParam lord{.unit_id = unit, .star = 2, .gradation_lv = 9, .type = UNIT_TYPE_BASE};
  EXPECT_THAT(openedFlags(*UnitData::initialize(config, lord)), ElementsAre(true, true, true, true, false, false));
}

TEST_F(Cards, EnemyRowOverridesItsUnit) {
  const int own_attack = defineAttack(555);
  // The enemy's own base row replaces the unit's 230 hit points, and level 7 adds no growth to it:
  // 101 × 1.5 = 151.5 and 10 × 2 = 20.
  config.put(ENEMY_PARAM_CONFIG, {.id = PART, .base = stats({{PROP_HP, 101}, {PROP_AP, 10}})});
  config.put(PVE_ENEMY_CONFIG, {.id = 99999999,
                                .unit_id = unit,
                                .param_id = PART,
                                .level = 7,
                                .type = UNIT_TYPE_BOSS,
                                .hp_up = 5000,
                                .atk_up = 10000,
                                .skill_normal_id = own_attack});
  const CardPtr enemy = UnitData::initializeByPveId(config, 99999999);
  EXPECT_EQ(enemy->level, 7);
  EXPECT_EQ(enemy->hero_id, HERO);
  EXPECT_EQ(enemy->unit_type, UNIT_TYPE_BOSS);
  EXPECT_EQ(enemy->baseProperty().hp, 151.5);
  EXPECT_EQ(enemy->baseProperty().ap, 20);
  // One skill in the enemy row displaces the unit's whole list, and the attack range of 555 comes
  // from that skill.
  EXPECT_EQ(enemy->skills.skill_list.size(), 1u);
  EXPECT_EQ(enemy->getAttackRange(), 555);

  PveEnemyRow other = *config.read(PVE_ENEMY_CONFIG, 99999999);
  other.id = 99999998;
  other.hp_up = -5000;
  config.put(PVE_ENEMY_CONFIG, other);
  EXPECT_EQ(UnitData::initializeByPveId(config, 99999998)->baseProperty().hp, 101);  // a bonus below 0 is none
  // The same row as the first enemy, with its bonus of 5000, but built directly: the bonus is
  // applied by initializeByPveId and not by initialize.
  EXPECT_EQ(UnitData::initialize(config, *config.read(PVE_ENEMY_CONFIG, 99999999))->baseProperty().hp, 101);
}

TEST_F(Cards, SurviveTheirRecordForm) {
  // A third has no exact decimal or binary form, so a record that shortened the multiplier would
  // not compare equal after the round trip.
  const CardPtr card = hero({.level = 9, .multiplier = 1.0 / 3, .gradation_lv = 1, .rune_step = 2, .rune_lv = 3});
  card->unit_type = UINT_TYPE_ELITE;
  card->deck_index = 5;
  const auto entry = UnitBasicData::initByUnitData(*card);
  const CardPtr rebuilt = UnitData::initialize(config, entry);
  EXPECT_EQ(UnitBasicData::initByUnitData(*rebuilt), entry);
  EXPECT_EQ(openedFlags(*rebuilt), openedFlags(*card));
  EXPECT_EQ(rebuilt->variables.power_realtime, 4);
  // Has to exist before toString runs, since the line about runes is logged during that call.
  LogCapture log;
  EXPECT_EQ(parseJson(UnitDataParam().toString())->size(), 21u);
  EXPECT_TRUE(log.contains("is table: runes"));
}

TEST_F(Cards, AreDrawnThroughAFilter) {
  BattleRandom random(1);
  // The only unit of this race has power 4, so nothing fits. With no candidates no random number
  // may be used up, or later draws of the battle would shift.
  EXPECT_FALSE(UnitData::initializeFromDatabase(config, random, {.race = RARE_RACE, .max_power = 3}, {}));
  EXPECT_EQ(random.draws(), 0u);
  EXPECT_EQ(UnitData::initializeFromDatabase(config, random, {.race = RARE_RACE, .power = 4}, {})->id, HERO);
}

TEST_F(Cards, NeedTheirRows) {
  LogCapture log;
  EXPECT_FALSE(UnitData::initializeByLevel(config, 998));
  // A missing row gives an empty card and a log line naming the id, for a hero as well as for a
  // unit.
  EXPECT_FALSE(UnitData::initialize(config, UnitBasicData{.unit_id = -4}));
  EXPECT_TRUE(log.contains("bad hero data id 998"));
  EXPECT_TRUE(log.contains("not found unit info config:-4"));
}

TEST(Properties, AreFoundByIdAndKeyAndHaveNames) {
  // Goes through the ids 1 to 34 and back by name. Base properties are 1 to 9 and, apart from
  // them, 34.
  for (int id = 1; id <= 34; ++id) {
    EXPECT_EQ(getPropertyIdByName(getPropertyNameByID(id)), id);
    EXPECT_NE(getPropertyCnNameByID(id), "");
    EXPECT_EQ(isBaseProperty(id), id < 10 || id == 34);
  }
  // Speed can stand in a row but has no name to look up; an unknown name answers with 0.
  EXPECT_EQ(getPropertyIdByName("speed"), 0);
  EXPECT_EQ(getPropertyNameByID(0), "");
  EXPECT_EQ(getPropertyNameByID(PROP_SPEED), "");
}

}  // namespace
}  // namespace tarvo::test
