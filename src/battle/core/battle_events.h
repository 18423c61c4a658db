// The events of a battle, fired on its own pool (engine.events()). Handlers run inside the operation that fires.
#pragma once

#include <string_view>

#include "battle/core/battle_define.h"
#include "battle/core/battle_event_pool.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

// Units.

struct KillEvent {
  BattleUnit* killer;  // may be null
  BattleUnit& victim;
};

struct HurtEvent {
  BattleUnit& victim;
  BattleUnit* attacker;
  double value;  // will hurt: the damage so far; hurt: the change of health, negative, or 0 if a shield took it all
  bool is_skill;
  DamageType hurt_type;
};

struct HealEvent {
  BattleUnit& source;  // the unit healed
  BattleUnit* healer;
  double value;
};

// What the unit events are about, for the listeners filed under one unit (registerEventAbout).

template <>
struct EventSubjects<BattleUnit&> {
  static std::array<EventSubject, 1> of(const BattleUnit& unit) { return {aboutUnit(unit)}; }
};

template <>
struct EventSubjects<HurtEvent> {
  static std::array<EventSubject, 2> of(const HurtEvent& hurt) {
    return {aboutUnit(hurt.victim, EventSubject::Role::VICTIM),
            {hurt.attacker ? entityIdOf(*hurt.attacker) : 0, EventSubject::Role::ATTACKER}};
  }
};

// The camp that a unit stands in now; defined with the unit.
Camp campOf(const BattleUnit& unit);

// A heal is filed by the camp of the unit healed.
template <>
struct EventSubjects<HealEvent> {
  static std::array<EventSubject, 1> of(const HealEvent& heal) { return {EventSubject::ofCamp(campOf(heal.source))}; }
};

// The slots of the events fired in every hit or tick (SlottedEvent), the busiest first.
enum EventSlot : int {
  SLOT_UNIT_WILL_HURT,
  SLOT_UNIT_HURT,
  SLOT_UNIT_HP_DOWN,
  SLOT_UNIT_HEAL,
  SLOT_FIGHT_TIME_CNT,
  SLOT_CRIT_HURT,
  SLOT_SHIELD_BREAK,
  SLOT_UNIT_HALF_HP,
  SLOT_UNIT_ATTACK,
  SLOT_UNIT_ALL_ATTACK,
  SLOT_ACTIVE_SKILL,
  SLOT_SKILL_END,
  SLOT_ATK_CRIT,
  SLOT_PROJECTILE_HIT,
};

inline constexpr Event<BattleUnit&> EVENT_UNIT_BORN{"EVENT_UNIT_BORN"};  // built, but not yet listed
inline constexpr Event<BattleUnit&> EVENT_UNIT_ADD{"EVENT_UNIT_ADD"};    // deployed or transformed
inline constexpr Event<BattleUnit&> EVENT_UNIT_RELIVE{"EVENT_UNIT_RELIVE"};
inline constexpr Event<BattleUnit&> EVENT_CAMP_CHANGE{"EVENT_CAMP_CHANGE"};
inline constexpr Event<BattleUnit&> EVENT_STAGE_OUT{"EVENT_STAGE_OUT"};  // died or changed camp
inline constexpr Event<BattleUnit&> EVENT_UNIT_DEAD_WITH_BUFF{"EVENT_UNIT_DEAD_WITH_BUFF"};
inline constexpr Event<BattleUnit&> EVENT_UNIT_DEAD{"EVENT_UNIT_DEAD"};
inline constexpr Event<KillEvent> EVENT_KILL_UNIT{"EVENT_KILL_UNIT"};
inline constexpr SlottedEvent<HurtEvent> EVENT_UNIT_WILL_HURT{"EVENT_UNIT_WILL_HURT", SLOT_UNIT_WILL_HURT};
inline constexpr SlottedEvent<HurtEvent> EVENT_UNIT_HURT{"EVENT_UNIT_HURT", SLOT_UNIT_HURT};
inline constexpr SlottedEvent<HealEvent> EVENT_UNIT_HEAL{"EVENT_UNIT_HEAL", SLOT_UNIT_HEAL};
// The unit hit, the damage.
inline constexpr SlottedEvent<BattleUnit&, double> EVENT_CRIT_HURT{"EVENT_CRIT_HURT", SLOT_CRIT_HURT};
inline constexpr SlottedEvent<BattleUnit&> EVENT_UNIT_HALF_HP{"EVENT_UNIT_HALF_HP", SLOT_UNIT_HALF_HP};
// Any change of health, gains too.
inline constexpr SlottedEvent<BattleUnit&> EVENT_UNIT_HP_DOWN{"EVENT_UNIT_HP_DOWN", SLOT_UNIT_HP_DOWN};
inline constexpr SlottedEvent<BattleUnit&, DamageType> EVENT_SHIELD_BREAK{"EVENT_SHIELD_BREAK", SLOT_SHIELD_BREAK};
inline constexpr Event<BattleUnit&> EVENT_UNIT_SILENCE{"EVENT_UNIT_SILENCE"};
inline constexpr Event<BattleUnit&> EVENT_UNIT_SILENCE_END{"EVENT_UNIT_SILENCE_END"};

// Skills. The unit is the caster.

inline constexpr SlottedEvent<BattleUnit&> EVENT_UNIT_ATTACK{"EVENT_UNIT_ATTACK", SLOT_UNIT_ATTACK};
inline constexpr SlottedEvent<BattleUnit&> EVENT_UNIT_ALL_ATTACK{"EVENT_UNIT_ALL_ATTACK", SLOT_UNIT_ALL_ATTACK};
inline constexpr SlottedEvent<BattleUnit&> EVENT_ACTIVE_SKILL{"EVENT_ACTIVE_SKILL", SLOT_ACTIVE_SKILL};
inline constexpr SlottedEvent<BattleUnit&> EVENT_SKILL_END{"EVENT_SKILL_END", SLOT_SKILL_END};
inline constexpr SlottedEvent<BattleUnit&> EVENT_ATK_CRIT{"EVENT_ATK_CRIT", SLOT_ATK_CRIT};
inline constexpr Event<BattleUnit&> EVENT_DOUBLE_DEATH{"EVENT_DOUBLE_DEATH"};
inline constexpr Event<BattleUnit&, double> EVENT_SKILL_STRENGTHEN{"EVENT_SKILL_STRENGTHEN"};
inline constexpr Event<BattleUnit&, double> EVENT_SPECIEL_ATTACK_WITH_STUN{"EVENT_SPECIEL_ATTACK_WITH_STUN"};
inline constexpr Event<BattleUnit&> EVENT_SPECIEL_EXTRA_MAGIC_COUNTER{"EVENT_SPECIEL_EXTRA_MAGIC_COUNTER"};
inline constexpr Event<BattleUnit&> EVENT_SPECIEL_UTL_TRIGGERED{"EVENT_SPECIEL_UTL_TRIGGERED"};
inline constexpr SlottedEvent<SkillShot&> EVENT_PROJECTILE_HIT{"EVENT_PROJECTILE_HIT", SLOT_PROJECTILE_HIT};
inline constexpr Event<Skill&> EVENT_ENERGY_ACTIVE{"EVENT_ENERGY_ACTIVE"};
inline constexpr Event<Skill&> EVENT_ENERGY_UNACTIVE{"EVENT_ENERGY_UNACTIVE"};

// A unit's manual ultimate: offered, withdrawn, spent.

inline constexpr Event<BattleUnit&> EVENT_QTE_START{"EVENT_QTE_START"};
inline constexpr Event<BattleUnit&> EVENT_QTE_CANCEL{"EVENT_QTE_CANCEL"};
inline constexpr Event<BattleUnit&> EVENT_QTE_KILL{"EVENT_QTE_KILL"};

// Cards and power.

struct PickCardEvent {
  CardPtr unit_data;
  Camp camp;
  bool is_player_robot = false;
};

struct DroppedPlay {
  CardPtr card;
  Camp camp;
  PickRefusal refusal;
};

inline constexpr Event<DeckData&> EVENT_DRAW_CARD{"EVENT_DRAW_CARD"};
inline constexpr Event<DeckData&> EVENT_POWER_UP{"EVENT_POWER_UP"};
inline constexpr Event<PickCardEvent> EVENT_PICK_CARD{"EVENT_PICK_CARD"};
inline constexpr Event<PickCardEvent> EVENT_NET_PICK_CARD{"EVENT_NET_PICK_CARD"};
// A play that came back from the fight server and could not be made: its card stays in the hand, unpaid.
inline constexpr Event<DroppedPlay> EVENT_NET_PICK_DROPPED{"EVENT_NET_PICK_DROPPED"};
inline constexpr Event<BattleUnit&> EVENT_PLAY_CARD{"EVENT_PLAY_CARD"};  // the unit of a card dropped by hand
inline constexpr Event<CardPtr> EVENT_CARD_OVERFLOW{"EVENT_CARD_OVERFLOW"};

// Fired for the local player's camp only, so the two clients of a match hear different ones: for displays, never for
// the simulation.

inline constexpr Event<DeckData&> EVENT_DOUBLE_ENERGY{"EVENT_DOUBLE_ENERGY"};
inline constexpr Event<CardPtr, int> EVENT_GET_A_CARD{"EVENT_GET_A_CARD"};        // with its place in the hand, from 1
inline constexpr Event<std::string_view> EVENT_COST_UPDATE{"EVENT_COST_UPDATE"};  // the cards' effect, or empty
inline constexpr Event<CardPtr> EVENT_POPULACE_ADD{"EVENT_POPULACE_ADD"};
inline constexpr Event<CardPtr> EVENT_POPULACE_DEC{"EVENT_POPULACE_DEC"};
inline constexpr Event<CardPtr> EVENT_PEOPLE_OVERFLOW{"EVENT_PEOPLE_OVERFLOW"};

// The course of the battle.

struct MultiKillEvent {
  Camp camp;
  std::string_view killer_res;  // icon names
  std::string_view victim_res;
  int kill_count;
};

// Each unfrozen tick, with its length.
inline constexpr SlottedEvent<double> EVENT_FIGHT_TIME_CNT{"EVENT_FIGHT_TIME_CNT", SLOT_FIGHT_TIME_CNT};
inline constexpr Event<> EVENT_BATTLE_FREEZE{"EVENT_BATTLE_FREEZE"};
inline constexpr Event<> EVENT_BATTLE_UNFREEZE{"EVENT_BATTLE_UNFREEZE"};
inline constexpr Event<> EVENT_WAVE_PASS{"EVENT_WAVE_PASS"};  // repeats while no unit of the wave is alive
inline constexpr Event<> EVENT_WAVE_NEXT{"EVENT_WAVE_NEXT"};
inline constexpr Event<MultiKillEvent> EVENT_MULTI_KILL{"EVENT_MULTI_KILL"};

// Fired by the fight scene, for scripts and stories.

inline constexpr Event<> EVENT_WAR_BEGIN{"EVENT_WAR_BEGIN"};
inline constexpr Event<bool> EVENT_WAR_END{"EVENT_WAR_END"};  // won
inline constexpr Event<> EVENT_STORY_OVER{"EVENT_STORY_OVER"};
inline constexpr Event<CardPtr> EVENT_UI_CARD_POWER_FULL{"EVENT_UI_CARD_POWER_FULL"};  // the card can be played
inline constexpr Event<const BattleUnit&> EVENT_UI_QTE_OPEN{"EVENT_UI_QTE_OPEN"};      // it got its ultimate button

// Fired by a script, for the card tip.
inline constexpr Event<> EVENT_UI_CLOSE_HERO_TIP{"EVENT_UI_CLOSE_HERO_TIP"};

}  // namespace tarvo
