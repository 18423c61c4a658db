// The values that pass between a skill's hooks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/core/short_list.h"
#include "battle/unit/hit.h"
#include "battle/unit/property.h"
#include "battle/unit/skill_slot.h"

namespace tarvo {

// Casting. What a unit asks of a skill is in unit/skill_slot.h.

struct PhaseEvent {
  double time = 0;  // seconds into the phase, at speed 1
  bool knockup = false;
  bool action_pause = false;
  bool action_resume = false;
  bool unactive = false;
};

// An action's name as the start of a phase reads it: a prefix may set the caster's facing, and the word after it names
// the clip.
struct ActionWord {
  enum class Facing : std::uint8_t { AS_IT_STANDS, DOWN, TOWARDS_TARGET };

  std::string_view word;
  Facing facing = Facing::AS_IT_STANDS;
  bool quiet = false;  // a "none" action, which starts no clip

  static ActionWord of(std::string_view action);
};

// One action of a cast.
struct Phase {
  // What the phase's start reads comes first, and then the events, so that the start's reads and the first events lie
  // together.
  // `action_name` read once, in a phase planned from the tables, for each cast that starts the phase.
  std::optional<ActionWord> action_word = {};
  double duration = 0;  // seconds at speed 1
  std::string_view action_name;
  ShortList<PhaseEvent, 6> event_list;  // earliest first
};

// Taking effect.

// Where a shot starts.
struct LaunchPoint {
  // A unit's chest.
  static LaunchPoint centreOf(const BattleUnit& unit);

  Vec2 position;
  Vec2 phys_position;
  Vec2 view_position;  // `position` as the local player sees it; for drawing only
};

// What a shot hands back to its skill with each hit. The texts are literals or come from the tables.
struct ExtraParams {
  std::string_view tile_resource = {};
  std::string_view chain_effect = {};
  std::string_view impact_effect = {};
  double extra_damage_ratio = 1;
  std::optional<int> damage_property = {};
};

// How an effect comes about.
struct Delivery {
  BattleUnit* attacker = nullptr;  // null: the caster
  std::optional<Camp> camp = {};   // that an area reaches; absent: the skill's affected camp
  ExtraParams params = {};
};

// The two parties of one hit, with what the hit reads of their buffed properties.
struct Exchange {
  Exchange(BattleUnit& attacking, BattleUnit& struck);

  BattleUnit& attacker;
  BattleUnit& target;
  AttackProperties attacker_property;
  DefenceProperties target_defence;
};

// Summoning.

// What to summon: the `call_id` of a skill row.
struct CallList {
  CallType type = {};
  int argument = 0;
  int count = 0;
};

struct CallOrder {
  CallList list = {};
  std::optional<double> distance = {};  // absent: the row's
  double degree_scale = 1;
  double ratio = 1;  // on top of the row's call_ratio
  double unit_scale = 1;
  std::optional<Camp> camp = {};  // absent: the skill's
  double degree_offset = 0;
  const CardList* cards = nullptr;  // ready-made, in place of the list
  std::optional<double> deploy_time = {};
};

// The fan in which summons are set down.
struct CallFan {
  double degree_scale = 1;
  double distance = 0;
};

}  // namespace tarvo
