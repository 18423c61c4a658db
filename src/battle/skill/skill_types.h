// The values that pass between a skill's hooks.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/unit/property.h"

namespace tarvo {

// Casting.

struct PhaseEvent {
  double time = 0;  // seconds into the phase, at speed 1
  bool knockup = false;
  bool action_pause = false;
  bool action_resume = false;
  bool unactive = false;
};

// One action of a cast.
struct Phase {
  std::string_view action_name;
  double duration = 0;                 // seconds at speed 1
  std::vector<PhaseEvent> event_list;  // earliest first
};

// What set off an event-triggered cast. Whatever the event did not carry is null or 0.
struct TriggerSource {
  // Whom the TRIGGER_SOURCE strategy aims at: the event's unit, the other party of a hit, the killer, the healed.
  BattleUnit* unit = nullptr;
  BattleUnit* attacker = nullptr;
  BattleUnit* victim = nullptr;
  BattleUnit* killer = nullptr;  // also of a death
  double value = 0;              // of the hit or heal
  bool is_skill = false;
  DamageType hurt_type = DAMAGE_NONE;
  Camp camp = CAMP_NEUTRAL;  // that drew a card
};

// Choosing targets.

struct CastQuery {
  BattleUnit* target = nullptr;           // given in place of a fresh selection...
  const UnitList* target_list = nullptr;  // ...with its list; null: the target alone
  bool by_hand = false;                   // a button or the robot: allowed in mid-attack
  bool sorted = false;                    // the RANDOM strategy keeps no more candidates than it needs
  bool preview = false;                   // set by previewHandCast: draw nothing, count nothing
};

// The answer of a cast check: true, or a refusal.
struct CastCheck {
  static constexpr CastCheck badCondition(std::string_view key) { return {key, SKL_CAST_REASON_TYPE_BAD_CONDITION}; }
  static constexpr CastCheck noTarget(std::string_view key) { return {key, SKL_CAST_REASON_TYPE_NO_TARGET}; }
  static constexpr CastCheck badState(std::string_view key) { return {key, SKL_CAST_REASON_TYPE_BAD_STATE}; }

  constexpr explicit operator bool() const { return message.empty(); }
  constexpr bool casterBusy() const { return reason == SKL_CAST_REASON_TYPE_BAD_STATE; }

  std::string_view message = {};  // a client text key
  CastReasonType reason = {};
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

// The two parties of one hit, with their buffed properties.
struct Exchange {
  Exchange(BattleUnit& attacking, BattleUnit& struck);

  BattleUnit& attacker;
  BattleUnit& target;
  PropertySet attacker_property;
  PropertySet target_property;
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
