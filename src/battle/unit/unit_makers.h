// What a unit asks of the effects' floor to make its skills and buffs: the battle's skill and buff factories implement
// these, and the units' context lends them.
#pragma once

#include "battle/core/battle_fwd.h"
#include "battle/unit/buff_data.h"

namespace tarvo {

class BuffEntry;
class SkillSlot;
struct SkillData;

// What a buff is made from.
struct BuffOrder {
  int buff_id = 0;
  BattleUnit* owner = nullptr;
  BattleUnit* caster = nullptr;  // null: the owner
  int level = 1;
  double time = FOREVER;  // seconds
  double grow = 0;        // added to each value per level above 1
  SkillSlot* skill_owner = nullptr;
};

class SkillCreator {
 public:
  // The skill is initialised and listening when it is returned. An unknown class name gives a plain skill; a record
  // without rows gives null.
  virtual SkillSlot* createSkill(BattleUnit& caster, const SkillData& skill_data) = 0;

 protected:
  ~SkillCreator() = default;
};

class BuffCreator {
 public:
  // The buff is not attached yet. Null, with an error logged, when the table has no such row.
  virtual BuffEntry* createBuff(const BuffOrder& order) = 0;

 protected:
  ~BuffCreator() = default;
};

}  // namespace tarvo
