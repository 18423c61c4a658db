// The attacks that a lord has from a treasure. The skill's level is the treasure's, and unlocks up to seven tiers.
#include "battle/skill/skill_kit.h"
#include "battle/skills/barrage/one_by_one.h"
#include "config/tables/treasure_lv_config.h"

namespace tarvo {
namespace {

// A tier's numbers are the arguments of a skill row of its own. The seven rows are numbered in a row.
class TreasureTiers {
 public:
  TreasureTiers(const Skill& skill, int treasure_id, int first_row_id) : treasure_id_(treasure_id) {
    const ConfigReader& config = skill.engine().config();
    const TreasureLvRow* level = config.read(TREASURE_LV_CONFIG, treasure_id * 100 + skill.level());
    const int unlocked = level ? std::min(level->skill_num, COUNT) : 0;
    for (int place = 0; place < unlocked; ++place) rows_[place] = config.read(SKILL_DATA_CONFIG, first_row_id + place);
  }

  // Tiers count from 1. A locked one has no row, and the value 0.
  const SkillDataRow* row(int tier) const { return rows_[tier - 1]; }
  double value(int tier) const { return row(tier) ? row(tier)->arg2.number() : 0; }

  // Tiers 1, 4 and 7 each add a percentage.
  double raise(double damage) const {
    for (const int tier : {1, 4, 7}) damage *= 1 + value(tier) / 100;
    return utils::round(damage);
  }

  void showTitle(const BattleUnit& lord) const {
    popup(lord, {.style = Popup::TREASURE_TITLE, .value = static_cast<double>(treasure_id_)});
  }

 private:
  static constexpr int COUNT = 7;

  int treasure_id_;
  std::array<const SkillDataRow*, COUNT> rows_{};
};

// Strikes up to five burning units in turn; if none burns, one that does not.
// Tiers 2 and 5 shorten the cooldown, and tier 6 is a chance to strike twice as hard.
class FallLgihtToBurned final : public AttackTargetOneByOne {
  using AttackTargetOneByOne::AttackTargetOneByOne;

  static constexpr int TREASURE_ID = 1401;
  static constexpr int FIRST_TIER_ID = 5049;

  void initialize() override {
    AttackTargetOneByOne::initialize();
    setCooldown(cooldown() - (tiers_.value(2) + tiers_.value(5)));
  }

  void rebuildPhaseList() override {
    phase_list = {{.duration = 3, .action_name = "none", .event_list = {{0.3}, {0.6}, {0.9}, {1.2}, {1.5}}}};
  }

  // The lord's figure takes no part.
  void startPhase(int phase_idx, std::string_view) override {
    const Phase& phase = phase_list.front();
    current_phase_idx = phase_idx;
    current_phase_elapsed = 0;
    next_event_idx = 1;
    caster().setAction({.word = phase.action_name, .quiet = true, .force = true, .duration = phase.duration});
  }

  bool triggerSkill() override {
    tiers_.showTitle(caster());
    return AttackTargetOneByOne::triggerSkill();
  }

  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && unit.has(Mark::COMMON_IGNITE_MARK);
  }

  void selectTarget(const CastQuery& query) override {
    if (!query.target && !isScoredStrategy(data().target_strategy)) return aimAt(nullptr);
    Skill::selectTarget(query);
    if (!target) aimAt(lastUnitInReach());
  }

  BattleUnit* lastUnitInReach() const {
    BattleUnit* last = nullptr;
    for (BattleUnit* unit : units().getAliveUnits(targetCamp())) {
      const double reach = selectionReach() + unit->radius;
      const double distance_sq = utils::vectorDistanceSq(caster().phys_position, unit->phys_position);
      if (isTargetKind(*unit) && !unit->isBase() && distance_sq <= utils::round(reach * reach)) last = unit;
    }
    return last;
  }

  double extraDamage(double damage, const Exchange&) override { return tiers_.raise(damage); }

  DamageResult calculateDamage(const Exchange& exchange) override {
    DamageResult result = Skill::calculateDamage(exchange);
    if (tiers_.row(6) && random().isHit(tiers_.value(6))) {
      result.damage *= 2;
      result.crit = true;
    }
    return result;
  }

  const TreasureTiers tiers_{*this, TREASURE_ID, FIRST_TIER_ID};
};

// Tiers 2 and 5 lengthen the row's buffs, and tiers 3 and 6 each add a buff of their own.
class PhoenixFire final : public Skill {
  using Skill::Skill;

  static constexpr int TREASURE_ID = 1302;
  static constexpr int FIRST_TIER_ID = 5041;

  bool triggerSkill() override {
    const bool started = Skill::triggerSkill();
    if (started) {
      const bool seen_down = (caster().direction == DOWN_LEFT) != engine().needMirror();
      showEffectAt(seen_down ? "treasure_phoenix_fire_down_left" : "treasure_phoenix_fire_up_right", caster().position);
    }
    tiers_.showTitle(caster());
    return started;
  }

  double extraDamage(double damage, const Exchange&) override { return tiers_.raise(damage); }

  double getBuffExtraTime(int /*buff_id*/) const override { return (tiers_.value(2) + tiers_.value(5)) / 1000; }

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    if (!Skill::takeEffectOn(unit, delivery)) return false;
    for (const SkillDataRow* tier : {tiers_.row(3), tiers_.row(6)}) {
      if (tier && unit.isAlive()) unit.createBuff(tier->arg2.integer(), milliseconds(tier->arg3));
    }
    return true;
  }

  const TreasureTiers tiers_{*this, TREASURE_ID, FIRST_TIER_ID};
};

constexpr std::array CLASSES{
    skillClass<FallLgihtToBurned>("FallLgihtToBurned"),
    skillClass<PhoenixFire>("PhoenixFire"),
};

}  // namespace

std::span<const SkillClass> skills::treasure_attacks() { return CLASSES; }

}  // namespace tarvo
