// Makes the skills of one battle, each of the class that its info row names, and owns them.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/core/battle_fwd.h"
#include "battle/core/pooled.h"
#include "battle/skill/skill.h"
#include "battle/unit/card_prints.h"
#include "battle/unit/unit_makers.h"

namespace tarvo {

struct SkillData;
struct UnitInfoRow;

// One row of a family's registration table: see skillClass and passive.
struct SkillClass {
  std::string_view name;
  Pooled<Skill> (*make)(ObjectPool& pool, BattleUnit& caster, const SkillData& skill_data) = nullptr;
  void (*modify)(Skill& passive) = nullptr;
  // The class overrides no hook of the cast check or of the cast but takeEffectOn, so that a row that asks for no more
  // than an effect on the caster may take the lean path (Skill::instant). A plain skill and a passive are such.
  bool instant = false;
  // The class keeps the base's update, so that an idle skill of it needs no call: see Skill::tick.
  bool plain_update = true;
  // The class keeps the base's cast check, or only narrows it (narrowingSkillClass), so that a polled check may be
  // answered from the slot: see SkillSlotLife::refused_in_cooldown.
  bool plain_cast_check = true;
  // The class keeps the base's selectTarget, so that a check may be answered without aiming again.
  bool plain_select = true;
  // The class keeps the base's attachBuff, which gives nothing at a point that no slot of the row names.
  bool plain_attach_buff = true;
  // The class keeps the base's readygo, so that a listener that has matched its event itself may answer it directly.
  bool plain_readygo = true;
};

// Whether the class keeps Skill::update. A class that overrides it out of reach counts as overriding it.
template <typename Class>
constexpr bool keepsSkillUpdate() {
  if constexpr (requires { &Class::update; }) {
    return std::is_same_v<decltype(&Class::update), void (Skill::*)(double)>;
  } else {
    return false;
  }
}

// Whether the class keeps Skill::canCastWithTarget, in the same sense.
template <typename Class>
constexpr bool keepsCastCheck() {
  if constexpr (requires { &Class::canCastWithTarget; }) {
    return std::is_same_v<decltype(&Class::canCastWithTarget), CastCheck (Skill::*)(const CastQuery&)>;
  } else {
    return false;
  }
}

// Whether the class keeps Skill::selectTarget, in the same sense.
template <typename Class>
constexpr bool keepsSelectTarget() {
  if constexpr (requires { &Class::selectTarget; }) {
    return std::is_same_v<decltype(&Class::selectTarget), void (Skill::*)(const CastQuery&)>;
  } else {
    return false;
  }
}

// Whether the class keeps Skill::readygo, in the same sense.
template <typename Class>
constexpr bool keepsReadygo() {
  if constexpr (requires { &Class::readygo; }) {
    return std::is_same_v<decltype(&Class::readygo), void (Skill::*)(const TriggerSource&)>;
  } else {
    return false;
  }
}

// Whether the class keeps Skill::attachBuff, in the same sense.
template <typename Class>
constexpr bool keepsAttachBuff() {
  if constexpr (requires { &Class::attachBuff; }) {
    return std::is_same_v<decltype(&Class::attachBuff), void (Skill::*)(BuffPoint, BattleUnit*)>;
  } else {
    return false;
  }
}

template <typename Class>
constexpr SkillClass skillClass(std::string_view name) {
  return {.name = name,
          .make = [](ObjectPool& pool, BattleUnit& caster, const SkillData& skill_data) -> Pooled<Skill> {
            return makePooled<Class>(pool, caster, skill_data);
          },
          .plain_update = keepsSkillUpdate<Class>(),
          .plain_cast_check = keepsCastCheck<Class>(),
          .plain_select = keepsSelectTarget<Class>(),
          .plain_attach_buff = keepsAttachBuff<Class>(),
          .plain_readygo = keepsReadygo<Class>()};
}

// The same, for a class that overrides nothing of a cast but takeEffectOn and hooks of its own.
template <typename Class>
constexpr SkillClass instantSkillClass(std::string_view name) {
  SkillClass skill_class = skillClass<Class>(name);
  skill_class.instant = true;
  return skill_class;
}

// The same, for a class whose cast check only narrows the base's: it answers every refusal of the base's check as it
// stands, drawing and aiming nothing more, and may refuse more without drawing or aiming.
template <typename Class>
constexpr SkillClass narrowingSkillClass(std::string_view name) {
  static_assert(!keepsCastCheck<Class>(), "a class that keeps the base's check is a plain skillClass");
  SkillClass skill_class = skillClass<Class>(name);
  skill_class.plain_cast_check = true;
  return skill_class;
}

// A plain skill that runs `modify` whenever it has been initialised: once per life of its caster.
constexpr SkillClass passive(std::string_view name, void (*modify)(Skill& passive)) {
  return {.name = name, .modify = modify, .instant = true};
}

// The phases of a cast as the animation tables give them for a figure (skill_casting.cpp).
struct PhasePlan {
  std::vector<Phase> phases;
  bool loops = false;                 // one of the actions loops
  std::optional<double> freeze_time;  // of the first action, when it has its frames
};
PhasePlan planPhases(const ConfigReader& config, const CardSkillRow& info, std::string_view res_name);

// The classes of all families, by name.
std::span<const SkillClass> skillClasses();
const SkillClass* findSkillClass(std::string_view name);

class SkillFactory final : public SkillCreator {
 public:
  // The skills and their lists are made in `room`, which must outlive the factory.
  explicit SkillFactory(ObjectPool& room);
  ~SkillFactory();

  Skill* createSkill(BattleUnit& caster, const SkillData& skill_data) override;
  // Of the given class, whatever the row names. The record must have its rows.
  Skill& createSkill(BattleUnit& caster, const SkillData& skill_data, const SkillClass& skill_class);

  // What every skill of the record's two rows reads of them, read once for the battle. A table's rows never change
  // where they lie (a changed table is a new one, and the old rows stay), so the rows' addresses name what was read.
  const Skill::RowReading& readingOf(const SkillData& skill_data) { return blueprintOf(skill_data).reading; }
  // The phases of a skill of the row cast by the unit, read once a battle for each skill row and unit row, and again
  // after an animation table has changed.
  const PhasePlan& phasesOf(const ConfigReader& config, const CardSkillRow& info, const BattleUnit& caster);
  // The room of the skills' own lists, which lasts as long as they do.
  std::pmr::memory_resource& listRoom() { return pool_; }
  // The cards that the battle's skills summon by id.
  CardPrints& summonPrints() { return summon_prints_; }

 private:
  using Rows = std::pair<const SkillDataRow*, const CardSkillRow*>;
  using Figure = std::pair<const CardSkillRow*, const UnitInfoRow*>;
  struct RowsHash {
    template <typename First, typename Second>
    std::size_t operator()(const std::pair<First*, Second*>& rows) const {
      return std::hash<const void*>{}(rows.first) ^ (std::hash<const void*>{}(rows.second) * 0x9e3779b97f4a7c15);
    }
  };
  struct Blueprint {
    explicit Blueprint(const SkillData& skill_data);

    SkillClass skill_class;  // the row's, or a plain one
    Skill::RowReading reading;
  };
  // Finds what a map below keeps by its two rows in one line of its own: a lookup in the map reads a bucket, the node
  // before, the node's hash and its key, each on a line apart, for nodes as large as a blueprint. Open addressing, a
  // power of two long and at most half full; the maps keep the values where they lie, and nothing walks the index.
  template <typename Key, typename Value>
  class RowsIndex {
   public:
    Value* find(const Key& key) const {
      if (entries_.empty()) return nullptr;
      for (std::size_t place = placeOf(key);; place = (place + 1) & (entries_.size() - 1)) {
        const Entry& entry = entries_[place];
        if (!entry.value || entry.key == key) return entry.value;
      }
    }
    void add(const Key& key, Value& value) {
      if (2 * (count_ + 1) > entries_.size()) grow();
      put(key, value);
      ++count_;
    }
    void clear() {
      entries_.clear();
      count_ = 0;
    }

   private:
    struct Entry {
      Key key{};
      Value* value = nullptr;
    };
    static constexpr std::size_t FIRST_SIZE = 64;

    std::size_t placeOf(const Key& key) const {
      const std::size_t hash = RowsHash{}(key);
      return (hash * 0x9e3779b97f4a7c15) >> shift_;  // the top bits, which every bit of the rows' addresses moves
    }
    void put(const Key& key, Value& value) {
      std::size_t place = placeOf(key);
      while (entries_[place].value) place = (place + 1) & (entries_.size() - 1);
      entries_[place] = {key, &value};
    }
    void grow() {
      const std::size_t size = std::max(FIRST_SIZE, 2 * entries_.size());
      std::vector<Entry> old = std::exchange(entries_, std::vector<Entry>(size));
      shift_ = std::countl_zero(size - 1);
      for (const Entry& entry : old) {
        if (entry.value) put(entry.key, *entry.value);
      }
    }

    std::vector<Entry> entries_;
    std::size_t count_ = 0;
    int shift_ = 0;
  };

  const Blueprint& blueprintOf(const SkillData& skill_data);

  ObjectPool& pool_;
  // Found by their rows only: nothing walks them in order. Before the skills, which keep their buff slots.
  std::unordered_map<Rows, Blueprint, RowsHash> blueprints_;
  RowsIndex<Rows, const Blueprint> blueprint_index_;
  std::vector<Pooled<Skill>> skills_;
  const Blueprint* last_ = nullptr;  // a skill's class and its constructor ask in turn
  Rows last_rows_;
  std::unordered_map<Figure, PhasePlan, RowsHash> phase_plans_;
  RowsIndex<Figure, const PhasePlan> plan_index_;
  const void* clip_table_ = nullptr;  // the animation tables that the plans were read from
  const void* frame_table_ = nullptr;
  PhasePlan unkept_plan_;  // of a unit whose figure is not its row's
  CardPrints summon_prints_;
};

}  // namespace tarvo
