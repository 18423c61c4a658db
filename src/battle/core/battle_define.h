// The battle's basic vocabulary: camps, modes, states, directions and tuning values.
// The codes that the static tables store are in config/battle_codes.h.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "config/battle_codes.h"

namespace tarvo {
inline namespace battleDefine {

// Camps are always those of the attacker: the defender of a ranked match is CAMP_ENEMY on both clients.
enum Camp : int {
  CAMP_ENEMY = -1,
  CAMP_NEUTRAL = 0,
  CAMP_BOTH = 0,  // as a query: every unit of either camp
  CAMP_PLAYER = 1,
  CAMP_NONE = 2,  // a hand cell that has not been given a camp yet
};

// The foe of a camp.
constexpr Camp operator-(Camp camp) { return static_cast<Camp>(-static_cast<int>(camp)); }

// Resolves a table's camp column (1 own side, -1 other side, 0 both) for the camp that acts.
constexpr Camp relativeCamp(int code, Camp acting) {
  if (code == 0) return CAMP_BOTH;
  return code > 0 ? acting : -acting;
}

// One value for each of the two camps. As everywhere, any camp but the player's means the enemy.
template <class T>
struct PerCamp {
  T player{};
  T enemy{};

  T& operator[](Camp camp) { return camp == CAMP_PLAYER ? player : enemy; }
  const T& operator[](Camp camp) const { return camp == CAMP_PLAYER ? player : enemy; }
};

inline constexpr std::array<Camp, 2> CAMPS{CAMP_PLAYER, CAMP_ENEMY};

enum BattleMode : int {
  MODE_PVE = 1,
  MODE_REALTIME = 2,
  MODE_ASYN = 3,
  MODE_REPLAY = 4,
  MODE_ARENA = 5,
  MODE_BOSS = 6,
  MODE_RESOURCE = 7,
  MODE_PVE_WAVE = 8,
  MODE_INVESTE = 9,
  MODE_EDITER = 10,
  MODE_REALTIME_REPLAY = 11,
  MODE_OPENER = 12,
  MODE_PK_ROBOT = 13,
  MODE_NEW_RESOURCE = 14,
  MODE_HERO_SHOW = 15,
  MODE_FIGHT_FOREVER = 16,
};

// The kind of saved deck that a mode is played with, where it has one.
constexpr std::optional<int> modeToDeckType(BattleMode mode) {
  if (mode == MODE_PVE || mode == MODE_REALTIME) return 1;
  if (mode == MODE_ASYN || mode == MODE_ARENA) return 2;
  return std::nullopt;
}

enum UnitState : int {
  STATE_IDLE,
  STATE_WALK,
  STATE_ATTACK,
  STATE_HURT,
  STATE_DEAD,
  STATE_BORN,
  STATE_OUT,  // blinked out of the stage
  STATE_DYING,
  STATE_WORK,         // home units only
  STATE_WAIT,         // home units only
  STATE_DEAD_ATTACK,  // casting a death skill
  STATE_CHARGING,
  STATE_GAME_OVER,
};

std::string_view stateName(UnitState state);

// Clockwise from the top of the screen.
enum Direction : int { UP, UP_RIGHT, RIGHT, DOWN_RIGHT, DOWN, DOWN_LEFT, LEFT, UP_LEFT };
inline constexpr int DIRECTION_COUNT = 8;
inline constexpr Direction DIR_RIGHT = RIGHT;  // the facing of a new entity

// The suffix of directed animation names, and the form that records store: "up_right".
std::string_view directionName(Direction direction);
std::optional<Direction> directionFromName(std::string_view name);

constexpr bool isHeroType(int type) {
  return type == UNIT_TYPE_NORMAL || type == UINT_TYPE_ELITE || type == UNIT_TYPE_BOSS;
}
constexpr bool isBuildingType(int type) {
  return type == UNIT_TYPE_BASE || type == UNIT_TYPE_BUILDING || type == UNIT_TYPE_SHIELD;
}
// Whether units of the type count against the people limit.
constexpr bool isPeopleType(int type) {
  return type != UNIT_TYPE_LITTLE && type != UNIT_TYPE_MAGIC && !isBuildingType(type);
}

enum Behavior : int { BEHAVIOR_FIGHT, BEHAVIOR_HOME, BEHAVIOR_MONSTER, BEHAVIOR_COACH };
enum EntityKind : int { ENTITY_UNIT, ENTITY_CHAIN, ENTITY_PROJECTILE, ENTITY_TOWER };

// The side from which a battle is drawn. It never changes what happens in it.
enum ViewSide : int { VIEW_ATTACK = 1, VIEW_DEFEND = 2 };
enum RobotMode : int { ROBOT_MODE_ENEMY_ROBOT = 1, ROBOT_MODE_PLAYER_ROBOT = 2, ROBOT_MODE_PK = 3 };

// Why a card was not played.
enum PickRefusal : int {
  PICK_CARD_NOT_ENOUGH_POWER = 1,
  PICK_CARD_OUT_OF_PEOPLE_LIMIT,
  PICK_CARD_UNAVAILABLE,  // not in the hand, already on its way to the server, or the battle is not on
  PICK_CARD_SEND_FAILED,
  PICK_CARD_OFF_GROUND,  // a ranked play that came back when its ground was no longer the side's
};

// Times are battle seconds.
inline constexpr int TICKS_PER_SECOND = 8;
inline constexpr double TICK_INTERVAL = 1.0 / TICKS_PER_SECOND;
inline constexpr int TICK_PARTS = 8;  // units spread their searches over this many ticks
inline constexpr double COMMON_FIGHT_COUNTDOWN = 2;
inline constexpr double REALTIME_FIGHT_COUNTDOWN = 0;
inline constexpr double COMMON_GLOBAL_CD = 0.5;
inline constexpr double MULTI_KILL_TIME = 10;
inline constexpr double BASE_ATTACKED_CHECK_INTERVAL = 10;
inline constexpr double BLINK_CD = 6;
inline constexpr int HANDLIST_MAX_LIMIT = 8;
inline constexpr int FIGHT_FOREVER_BUFF_WAVE_CYCLE = 5;

inline constexpr double COMMON_UNIT_SCALE = 1;
inline constexpr double COMMON_PHY_SCALE = 1;     // the physics plane against the screen
inline constexpr double PHYS_ATTACK_SCALE = 1;    // table range to plane range
inline constexpr double PHYS_RADIUS_SCALE = 0.7;  // collide radius to plane radius
inline constexpr double PHYS_SPEED_SCALE = 1;     // table speed to plane speed
inline constexpr double HIGHLIGHT_SCALE = 1.3;
inline constexpr double MAX_SPEED = 2000;  // of a unit that is knocked back
inline constexpr double COMMON_CHARGE_SPEED = 600;
inline constexpr double MIN_CHARGE_RANGE = 150;
inline constexpr double DEFAULT_WARM_RANGE = 600;
inline constexpr double BOSS_PATROL_RANGE = 900;
inline constexpr double BLINK_MAX_DISTANCE = 800;
inline constexpr double MAGIC_SMART_RANGE = 300;
inline constexpr double ATTACK_CEIL = 10;  // the most one skill hit deals, in multiples of the caster's attack

inline constexpr int INVALID_RVO_INDEX = -1;
inline constexpr int ASTAR_WEIGHT_NORMAL = 1;
inline constexpr int ASTAR_WEIGHT_UNIT = 2;

}  // namespace battleDefine
}  // namespace tarvo
