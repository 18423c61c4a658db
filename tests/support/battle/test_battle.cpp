/*
 * Builds a battle from rows that are generated on demand and put into the test's own config. A
 * unit's spec becomes a skill row for its attack, then a unit row and a hero row, then a card that
 * is deployed at an offset from the middle of the map. The engine is made the first time something
 * needs it, and time passes only through tick, on which cast and runUntil are built. Ids come from
 * two counters, so no two generated skills or cards share one.
 */
#include "tests/support/battle/test_battle.h"

#include <map>

#include "base/tile_map_data.h"
#include "battle/deck/deck_data.h"
#include "battle/skill/skill.h"
#include "config/tables/anim_atk_frame.h"
#include "config/tables/anim_duration.h"
#include "config/tables/hero_data_config.h"

namespace tarvo::test {
namespace {

constexpr const char* PUPPET = "test_dummy";
constexpr int FULL_GRADATION = 8;  // opens every skill slot
constexpr int ACROSS_THE_FIELD = 10'000;

// All cards share this one set of clips. The actions in the first loop only last a second, while
// those in the second also have an event at 0.5, the moment they strike.
void definePuppet(ConfigReader& config) {
  AnimDurationRow clips;
  AnimAtkFrameRow frames;
  for (const char* action : {"idle", "walk", "hurt", "die", "cheer"}) clips.actions.add(action, {.duration = 1});
  for (const char* action : {"attack", "skill", "skill2", "skill3", "skill4", "skill5", "skill6"}) {
    clips.actions.add(action, {.duration = 1});
    frames.actions.add(action, {.events = {{.time = 0.5}}});
  }
  frames.actions.add("none", {.events = {{.time = 0.5}}});
  clips.actions.add("none", {.duration = 1});
  config.put(ANIM_DURATION_CONFIG, PUPPET, clips);
  config.put(ANIM_ATK_FRAME_CONFIG, PUPPET, frames);
}

// The value's type is taken from the field alone, so a plain literal converts to it. A field equal
// to its zero value counts as unset, so a caller cannot ask for zero this way.
template <typename Value>
void unlessSet(Value& field, std::type_identity_t<Value> value) {
  if (field == Value{}) field = value;
}

}  // namespace

std::shared_ptr<const TileMapData> battleMap(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const TileMapData>> maps;
  // The first request for a path inserts a null pointer, which the next line fills. The maps are
  // static, so later tests in the same process share them.
  auto& map = maps[path];
  if (!map) map = std::make_shared<TileMapData>(*loadTileMap(path));
  return map;
}

TestBattle::TestBattle() {
  definePuppet(config);
  params.random_seed = 1;
  params.map.bg_tmx = "tmx/tarvo_battle_pve.tmx";
  // Both lords come from one card. Making it uses up the first card id, 900001, and the first
  // skill id, 9000001, for its attack.
  params.player.laird_unit = params.enemy.laird_unit = makeCard({.type = UNIT_TYPE_BASE, .hp = 1'000'000});
}

int TestBattle::defineSkill(SkillDataRow data, CardSkillRow info) {
  data.id = data.info_id = info.id = ++last_skill_id_;
  unlessSet(data.skill_chance, 10000);
  unlessSet(data.trigger_type, SKL_TRIGGER_CD_QTE);
  unlessSet(data.target_strategy, NEAREST_SEL);
  unlessSet(data.target_camp, -1);
  // This must follow the line that fills target_camp, since it copies the result: with neither
  // given, both become -1.
  unlessSet(data.affected_camp, data.target_camp);
  unlessSet(data.target_type, SKL_TARGET_TYPE_HERO);
  if (!data.damage_value.empty()) unlessSet(data.damage_type, DAMAGE_TYPE_AD);
  // Only a skill whose single action is "attack" keeps a zero skill_type, which is how a normal
  // attack stays apart from card skills.
  const bool is_attack = info.actions == std::vector<std::string>{"attack"};
  if (!is_attack) unlessSet(info.skill_type, SKL_TYPE_CARD_SKILL);
  unlessSet(info.no_highlight, 1);
  // A range of 0 counts as unset here too, so a spec with an attack_range of 0 gets 10000.
  unlessSet(info.target_max_range, ACROSS_THE_FIELD);
  config.put(SKILL_DATA_CONFIG, data);
  config.put(SKILL_INFO_CONFIG, info);
  return data.id;
}

// A unit that does not fight gets a chance of -1 rather than 0, because defineSkill would turn 0
// into 10000.
int TestBattle::defineNormalAttack(const UnitSpec& spec) {
  return defineSkill({.cd = 1000,
                      .skill_chance = spec.fights ? 10000 : -1,
                      .trigger_type = SKL_TRIGGER_CD,
                      .target_type = SKL_TARGET_TYPE_HERO_AND_LITTLE,
                      .damage_value = {1, 1}},
                     {.actions = {"attack"}, .target_max_range = spec.attack_range});
}

UnitData TestBattle::makeCard(const UnitSpec& spec) {
  UnitInfoRow unit{.id = ++last_card_id_,
                   .name = "Dummy",
                   .type = spec.type,
                   .res_name = PUPPET,
                   .icon_res = PUPPET,
                   .quality = 1,
                   .race = spec.race,
                   .mate = spec.mate,
                   .pos_type = POS_TYPE_FRONT,
                   .attack_type = DAMAGE_TYPE_AD,
                   .power = spec.power,
                   .scale = 10000,
                   .collide_radius = 30,
                   .center_y = 40,
                   .mass = 3,
                   .skill_normal_id = spec.normal_attack > 0 ? spec.normal_attack : defineNormalAttack(spec)};
  // The first skill is the ultimate and the rest move down by one: skills[3] goes to
  // skill_id.at(2).
  for (size_t slot = 0; slot < spec.skills.size(); ++slot) {
    (slot == 0 ? unit.skill_ult_id : unit.skill_id.at(slot - 1)) = spec.skills[slot];
  }
  // Runs after every field is filled and before the row is stored, so it can override any of them.
  // The hero row below takes its id from the adjusted unit.
  if (spec.adjust) spec.adjust(unit);
  config.put(UNIT_INFO_CONFIG, unit);

  HeroDataRow hero{.hero_id = unit.id, .unit_id = unit.id};
  hero.base[PROP_SPEED] = spec.fights ? 150 : 0;
  hero.base[PROP_HP] = spec.hp;
  hero.base[PROP_AD] = spec.ad;
  hero.base[PROP_AP] = spec.ap;
  hero.base[PROP_ARM] = spec.arm;
  hero.base[PROP_ARMP] = spec.armp;
  hero.base[PROP_HIT] = 100;
  hero.base[PROP_CRIT_DAMAGE] = 2;
  config.put(HERO_DATA_CONFIG, hero);

  const int star = spec.type == UNIT_TYPE_BASE ? 5 : 0;  // a lord's stars open its skills
  UnitData card = *UnitData::initializeByLevel(config, unit.id,
                                               {.level = spec.level, .star = star, .gradation_lv = FULL_GRADATION});
  // Replaces the properties computed for the level and star with the row's own, so that a spec's
  // hp of 1000 stays 1000 at any level.
  static_cast<PropertySet&>(card.editBaseProperty()) = PropertySet::fromRow(hero.base);
  return card;
}

BattleEngine& TestBattle::engine() {
  if (!engine_) {
    engine_ = std::make_unique<BattleEngine>(config, battleMap(params.map.bg_tmx), params);
    engine_->start(0);
  }
  return *engine_;
}

Vec2 TestBattle::at(Vec2 offset) const { return battleMap(params.map.bg_tmx)->contentSize().center() + offset; }

BattleUnit& TestBattle::addUnit(Camp camp, Vec2 offset, const UnitSpec& spec) {
  return addUnit(camp, offset, makeCard(spec));
}

BattleUnit& TestBattle::addUnit(Camp camp, Vec2 offset, const UnitData& card) {
  BattleUnit& unit = engine().units().deploy({.card = std::make_shared<UnitData>(card),
                                              .camp = camp,
                                              .position = at(offset),
                                              .direction = camp == CAMP_PLAYER ? UP_RIGHT : DOWN_LEFT});
  unit.unitCome();
  return unit;
}

// The check comes before the interruption, so a refused skill leaves the current one running.
// False is also returned when the cast does not end within runUntil's default time, or the battle
// ends first.
bool TestBattle::cast(BattleUnit& unit, int skill_id) {
  Skill* skill = skillOf(unit.getSkillById(skill_id));
  if (!skill || !skill->canCastWithTarget({.by_hand = true})) return false;
  unit.interruptCurrentSkill(true);
  return skill->triggerSkill() && runUntil([&] { return unit.current_skill != skill; });
}

void TestBattle::tick(int count) {
  for (int done = 0; done < count; ++done) engine().tick();
}

bool TestBattle::runUntil(const std::function<bool()>& done, double most_seconds) {
  // The condition is tested before the time and the result, so one that already holds gives true
  // without a tick, even in a finished battle.
  for (double elapsed = 0; !done(); elapsed += TICK_INTERVAL) {
    if (elapsed >= most_seconds || engine().result()) return false;
    tick();
  }
  return true;
}

}  // namespace tarvo::test
