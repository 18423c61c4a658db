// Brawls between heroes whose skill rows are thrown together at random: whatever a table says, the mechanics must not
// crash, stall or depend on who is watching. TARVO_SEEDS=n runs more of them.
#include <cstdlib>

#include "base/strings.h"
#include "battle/match/state_hash.h"
#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {
namespace {

// Builds one fight from a seed: the skill rows and the battle's own random numbers both follow
// from it, so two brawls with the same seed differ only in being watched. No draw may depend on
// that flag, or the pair would no longer match.
class Brawl {
 public:
  Brawl(int seed, bool watched) : dice_(seed) {
    battle.params.random_seed = seed;
    battle.params.is_mirror = watched;
    for (const BuffDataRow& row : battle.config.rows(BUFF_CONFIG)) {
      if (row.id > BUFF_BUILDING && row.id < 1000) buffs_.push_back(row.id);
    }
    // The pet and the follow-up skill have to exist before the first call of skill(), because the
    // random rows refer to their ids.
    pet_ = battle.makeCard({.type = UNIT_TYPE_LITTLE, .hp = 200, .fights = true}).id;
    follow_up_ = battle.defineSkill({.damage_value = FULL_ATTACK}, {.actions = {"skill"}});
    if (watched) battle.engine().initViews(scene_);
    for (int hero = 0; hero < 12; ++hero) {
      const Camp camp = CAMPS[hero % 2];
      const std::vector<int> skills{skill(), skill(), skill(), skill()};
      // hero / 2 - 3 runs from -3 to 2, and camps alternate, so each pair of opponents shares one
      // offset along the line.
      const Vec2 place = Vec2{-160, -80} * camp + Vec2{40, -20} * (hero / 2 - 3);
      heroes.push_back(
          &battle.addUnit(camp, place, {.hp = 3000, .race = 1 + hero % 5, .fights = true, .skills = skills}));
    }
  }

 private:
  template <typename T>
  T oneOf(std::initializer_list<T> choices) {
    // A choice listed twice is twice as likely. The result is a copy because the list's storage
    // ends with the calling expression.
    return choices.begin()[dice_.index(choices.size())];
  }
  bool sometimes() { return dice_.isHit_100(15); }

  int skill() {
    SkillDataRow data = rules();
    return battle.defineSkill(std::move(data), geometry());
  }

  SkillDataRow rules() {
    SkillDataRow row{.cd = 3000, .call_limit = 4, .arg2 = follow_up_, .arg4 = follow_up_};
    const int trigger = dice_.isHit_100(35) ? oneOf({SKL_TRIGGER_CD, SKL_TRIGGER_SELF_DIE}) : dice_.between(1, 39);
    row.trigger_type = static_cast<TriggerType>(trigger);
    row.target_strategy = oneOf({NEAREST_SEL, NEAREST_SEL, RANDOM, WEAKEST_SEL, CASTER, ALL_ENEMYS, ALL_SUMMONS, KILLER,
                                 TRIGGER_SOURCE, SECTOR, PLAYER, HAND_LIST_ALL});
    row.target_camp = oneOf({-1, -1, 1});
    row.target_number = dice_.between(1, 3);
    if (sometimes()) row.target_param = "trigger_without_target";
    row.damage_type = static_cast<DamageType>(dice_.between(DAMAGE_TYPE_AD, DAMAGE_TYPE_VAMPIRE));
    row.damage_value = row.treat_value = FULL_ATTACK;
    row.buff_id[0] = buffs_[dice_.index(buffs_.size())];
    row.buff_point[0] = static_cast<BuffPoint>(dice_.between(1, 4));
    row.buff_time[0] = dice_.between(0, 3000);
    if (sometimes()) row.call_id = {CALL_TYPE_BY_ID, pet_, 2};
    if (sometimes()) row.reborn_num = {1, 3000};
    if (sometimes()) row.control_num = 1;
    if (sometimes()) row.hp_cost_type = {HP_COST_BASE_CASTER_HP_LIMIT, -2000};
    if (sometimes()) row.transform_id = {pet_, 0};
    // The dice are rolled here only for a death trigger. That stays repeatable for a seed, but
    // adding, removing or moving a draw changes the rows that follow it for the same seed.
    row.empty_alive = trigger == SKL_TRIGGER_SELF_DIE && sometimes();
    row.no_interrupt = sometimes();
    return row;
  }

  CardSkillRow geometry() {
    CardSkillRow row{.target_max_range = 400, .aoe_shape = "circle", .aoe_arg1 = 100, .tile_radius = 30};
    // The type is spelled out because it cannot be deduced from nested braces.
    row.actions = oneOf<std::vector<std::string>>({{}, {"skill"}, {"skill", "[2DIR]skill2"}});
    if (sometimes()) row.charge_range = 600;
    if (sometimes()) row.no_highlight = -1;
    if (sometimes()) row.knock_back = 200;
    row.aoe_origin = oneOf({"", "", "none", "self", "targetAOE"});
    row.specialEffectPoint = static_cast<SpecialEffectPoint>(dice_.between(0, 4));
    row.track_type =
        oneOf({"", "", "", "", "projectile", "chain", "chain_bullet", "anim_chain", "anim_projectile",
               "rotating_projectile", "curve_projectile", "track_projectile", "track_curve_projectile",
               "reverse_track_projectile", "boomerang_projectile", "laser_projectile", "forth_back_laser_projectile"});
    row.tile_xy_speed = dice_.between(200, 1500);
    row.tile_distance = 1;
    row.tile_duration = oneOf({0, 1000});
    row.tile_points = {200, 200};
    row.tile_piercing = sometimes();
    row.chain_jumps = 3;
    return row;
  }

  // Declared before the battle, so it is destroyed after it and outlives the engine that reports
  // to it.
  RecordingObserver scene_;
  BattleRandom dice_;
  std::vector<int> buffs_;
  int pet_ = 0;
  int follow_up_ = 0;

 public:
  TestBattle battle;
  UnitList heroes;
};

// No cast and no death takes this long, whatever stuns and freezes come between.
constexpr int STUCK_TICKS = 20 * TICKS_PER_SECOND;

TEST(RandomRows, NothingStallsOrDependsOnTheView) {
  const char* wanted = std::getenv("TARVO_SEEDS");
  // The null check matters, since getenv returns null for an unset variable and a string must not
  // be built from that.
  const int seeds = parseNumber<int>(wanted ? wanted : "").value_or(6);
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    Brawl plain(seed, false);
    Brawl watched(seed, true);
    std::vector<int> busy_ticks(plain.heroes.size());
    for (int tick = 0; tick < 60 * TICKS_PER_SECOND && !plain.battle.engine().result(); ++tick) {
      plain.battle.tick();
      watched.battle.tick();
      // Compared after every tick, so a failure names the first tick at which watching changed the
      // fight.
      ASSERT_EQ(stateHash(plain.battle.engine()), stateHash(watched.battle.engine())) << "tick " << tick;
      for (std::size_t i = 0; i < plain.heroes.size(); ++i) {
        const BattleUnit& hero = *plain.heroes[i];
        // One check covers both values, because a sum with an infinity or a NaN in it is never
        // finite.
        ASSERT_TRUE(std::isfinite(hero.health.hp() + hero.position.length()));
        // Dead, but not yet finished with dying.
        const bool leaving = !hero.isAlive() && !hero.terminated;
        const bool stranded = hero.state == STATE_ATTACK && (!hero.current_skill || hero.action.loop);
        // A frozen tick neither adds to the count nor clears it, so a long freeze is not taken for
        // a stall. Any tick on which the hero is neither leaving nor stranded starts the count
        // again from 0.
        busy_ticks[i] = leaving || stranded ? busy_ticks[i] + !hero.frozen_model : 0;
        ASSERT_LT(busy_ticks[i], STUCK_TICKS) << "hero " << i << " in " << stateName(hero.state) << " at " << tick;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo::test
