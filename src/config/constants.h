// Numbers that several features share with the tables and the servers.
#pragma once

#include <array>

namespace tarvo {

// The `race` column of the unit table.
inline constexpr int RACE_ORC = 1;
inline constexpr int RACE_HUMAN = 2;
inline constexpr int RACE_UNDEAD = 3;
inline constexpr int RACE_PROTOSS = 4;
inline constexpr int RACE_PIRATE = 5;

// The `item_type` column of the item table.
inline constexpr int ITEM_TYPE_CONSUMABLES = 1;
inline constexpr int ITEM_TYPE_CARDS = 2;
inline constexpr int ITEM_TYPE_PIECE = 3;
inline constexpr int ITEM_TYPE_GRAPH = 4;
inline constexpr int ITEM_TYPE_BOX = 5;
inline constexpr int ITEM_TYPE_CURRENCY = 6;
inline constexpr int ITEM_TYPE_BINDING_CARDS = 7;
inline constexpr int ITEM_TYPE_BINDING_PIECE = 8;
inline constexpr int ITEM_TYPE_BINDING_GRAPH = 9;
inline constexpr int ITEM_TYPE_GRADATION_PIECE = 10;
inline constexpr int ITEM_TYPE_LORD_PIECE = 11;
inline constexpr int ITEM_TYPE_TREASURE = 12;

inline constexpr int ITEM_EXP_SCROLL_ID = 110;

// The `error_type` column of the error table.
inline constexpr int ERROR_INFO_SHOW_WITH_CONFIRM = 1;
inline constexpr int ERROR_INFO_SHOW_WITHOUT_CONFIRM = 2;

// The lord of each of the four player roles, role 1 first.
inline constexpr std::array<int, 4> PLAYER_ROLE_HERO_ID{514, 515, 516, 517};
inline constexpr int LAIRD_DEFAULT_ID = 516;
inline constexpr int LAIRD_MAX_STAR = 5;
inline constexpr int LAIRD_MAX_LEVEL = 70;
inline constexpr int HERO_GRADATION_MAX = 11;
// The highest card quality; a hero of it has frames of its own.
inline constexpr int RARE_QUALITY = 4;
// Hero roles run from 1 to this; a base has a role of its own beyond them, with no picture or name.
inline constexpr int HERO_TYPES = 6;
inline constexpr int RUNE_GRADATION_MAX = 11;
inline constexpr int RUNE_STRENGTHEN_MAX = 70;

struct GradationQuality {
  int quality;
  int sub_quality;  // the number of rune marks on the card's frame
};

// By gradation level, from 0.
inline constexpr std::array<GradationQuality, 15> EXCLUSIVE_2_QUALITY{{
    {0, 0},
    {1, 0},
    {1, 1},
    {2, 0},
    {2, 1},
    {2, 2},
    {3, 0},
    {3, 1},
    {3, 2},
    {3, 3},
    {4, 0},
    {4, 1},
    {4, 2},
    {4, 3},
    {4, 4},
}};

// A rune's look by its gradation: none at 0 or below, the top quality without marks above the highest gradation.
constexpr GradationQuality runeQuality(int gradation) {
  if (gradation <= 0) return {0, 0};
  if (gradation > RUNE_GRADATION_MAX) return {RARE_QUALITY, 0};
  return EXCLUSIVE_2_QUALITY[static_cast<std::size_t>(gradation)];
}

// Hero-battle levels with a higher id are elite levels.
inline constexpr int ELITE_LEVEL_INFO_BEGAN_ID = 2000;
inline constexpr int HERO_BATTLE_CHAPTER_MODE_COM = 1;
inline constexpr int HERO_BATTLE_CHAPTER_MODE_ELTIE = 2;

inline constexpr int CHALLENGE_MAP_PAGE_SIZE = 10;
inline constexpr int CHALLENGE_TYPE_EASY = 1;
inline constexpr int CHALLENGE_TYPE_HARD = 2;

// Points of the campaign map. Everything above POINT_TYPE_ENEMY is a resource point.
enum PointType : int {
  POINT_TYPE_CLOUD = -1,
  POINT_TYPE_CHALLENGE = 0,
  POINT_TYPE_OUR = 1,
  POINT_TYPE_NPC_ENEMY,
  POINT_TYPE_ENEMY,
  POINT_TYPE_WOOD_1,
  POINT_TYPE_WOOD_2,
  POINT_TYPE_WOOD_3,
  POINT_TYPE_WOOD_4,
  POINT_TYPE_GOLD_1,
  POINT_TYPE_GOLD_2,
  POINT_TYPE_GOLD_3,
  POINT_TYPE_GOLD_4,
  POINT_TYPE_FOOD_1,
  POINT_TYPE_FOOD_2,
  POINT_TYPE_FOOD_3,
  POINT_TYPE_FOOD_4,
  POINT_TYPE_CRYSTAL_1,
  POINT_TYPE_CRYSTAL_2,
  POINT_TYPE_CRYSTAL_3,
  POINT_TYPE_CRYSTAL_4,
  POINT_TYPE_DIAMOND_1,
  POINT_TYPE_IRON_1,
  POINT_TYPE_TS_1,
};

// Whose defence a layout belongs to.
inline constexpr int RES_TYPE_HOME = 1;
inline constexpr int RES_TYPE_ENEMY_HOME = 2;
inline constexpr int RES_TYPE_POINT = 3;

// What can be placed in the tile-map home.
namespace ITEMS_TYPE {
inline constexpr int RESOURCE_BUILDING = 1;
inline constexpr int WAR_BUILDING = 2;
inline constexpr int DECORATION = 3;
inline constexpr int FUNCTION_BUILDING = 4;
}  // namespace ITEMS_TYPE

// The two uses of the login layer.
inline constexpr int AUTH_TYPE_LOGIN = 1;
inline constexpr int AUTH_TYPE_BINDING = 2;

// Where a request to open the store came from.
namespace SYS_SOURCE_OF_REQUEST_CHARGE {
inline constexpr int FROM_FIRST_CHARGE_LAYER = 1;
}

inline constexpr int AWARD_ID_CUP_RANK = 1;
inline constexpr int AWARD_ID_CUP_STAGE = 2;

inline constexpr int ACTIVITY_ID_FIRST_CHARGE = 1;
inline constexpr int ACTIVITY_ID_MONTH_CARD = 2;
inline constexpr int ACTIVITY_ID_LOGIN_VIP = 3;
inline constexpr int ACTIVITY_ID_COMBAT_EFFECTIVENESS_RANKED = 4;
inline constexpr int ACTIVITY_ID_UNION_RANKED = 5;
inline constexpr int ACTIVITY_ID_CUMU_CHARGE = 6;
inline constexpr int ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT = 7;
inline constexpr int ACTIVITY_ID_RECHARGE_DAY = 8;
inline constexpr int ACTIVITY_ID_LOAD_CARNIVAL = 9;
inline constexpr int ACTIVITY_ID_CUMU_CONSUME = 10;
inline constexpr int ACTIVITY_ID_TIME_EXCHANGE = 11;
inline constexpr int ACTIVITY_ID_GROWING_FUND = 12;
inline constexpr int ACTIVITY_ID_RECHARGE_SPECIAL_GIFT = 13;
inline constexpr int ACTIVITY_ID_TREASURE_FEAST = 14;
inline constexpr int ACTIVITY_ID_RECHARGE_DAY_NEW = 15;
inline constexpr int ACTIVITY_ID_FOREVER_FIGHT_RANK = 16;
inline constexpr int ACTIVITY_ID_FOREVER_FIGHT_SUPPLY = 17;
inline constexpr int ACTIVITY_ID_SPRING_RED_ENVELOPES = 18;
inline constexpr int ACTIVITY_ID_CLOSSED_BETA_TEST = 1001;

inline constexpr int SHOP_ID_HONOR = 1;
inline constexpr int SHOP_ID_DIAMOND = 2;
inline constexpr int SHOP_ID_TRIAL = 3;
inline constexpr int SHOP_ID_ARENA = 4;
inline constexpr int SHOP_ID_WAR = 5;
inline constexpr int SHOP_ID_MASTER = 6;
inline constexpr int SHOP_ID_UNION = 7;
inline constexpr int SHOP_ID_TREASURE = 8;
inline constexpr int SHOP_ID_EQUIP = 9;
inline constexpr int SHOP_ID_MAX = 9;

// The privilege columns of the VIP table.
inline constexpr int VIP_PRIVILEGES_TYPE_FOOD = 1;
inline constexpr int VIP_PRIVILEGES_TYPE_ARENA = 2;
inline constexpr int VIP_PRIVILEGES_TYPE_TRIAL_RESET = 3;
inline constexpr int VIP_PRIVILEGES_TYPE_TRIAL_GOLD = 4;
inline constexpr int VIP_PRIVILEGES_TYPE_TRIAL_REWARD = 5;
inline constexpr int VIP_PRIVILEGES_TYPE_COPIES = 6;
inline constexpr int VIP_PRIVILEGES_TYPE_SOUL = 7;
inline constexpr int VIP_PRIVILEGES_TYPE_CHAT_CONSUME = 8;
inline constexpr int VIP_PRIVILEGES_TYPE_FOOD_TASK = 9;
inline constexpr int VIP_PRIVILEGES_TYPE_SHOP = 10;
inline constexpr int VIP_PRIVILEGES_TYPE_QUALIFYING = 11;
inline constexpr int VIP_PRIVILEGES_TYPE_SPE_HERO = 12;
inline constexpr int VIP_PRIVILEGES_TYPE_MA_RESET = 13;
inline constexpr int VIP_PRIVILEGES_TYPE_MAP_SHOP_7 = 14;
inline constexpr int VIP_PRIVILEGES_TYPE_MAP_SHOP_8 = 15;
inline constexpr int VIP_PRIVILEGES_TYPE_MA_SHOP_7 = 16;
inline constexpr int VIP_PRIVILEGES_TYPE_MA_SHOP_8 = 17;
inline constexpr int VIP_PRIVILEGES_TYPE_ASTROLOGY = 18;
inline constexpr int VIP_PRIVILEGES_TYPE_TRIAL_TREASURE = 19;
inline constexpr int VIP_PRIVILEGES_TYPE_TRIAL_DOUBLE = 20;
inline constexpr int VIP_PRIVILEGES_TYPE_LT_FETCH = 21;
inline constexpr int VIP_PRIVILEGES_TYPE_LT_USEING = 22;
inline constexpr int VIP_PRIVILEGES_TYPE_LT_INVITE = 23;
inline constexpr int VIP_PRIVILEGES_TYPE_RUNE_COPIES = 24;
inline constexpr int VIP_PRIVILEGES_TYPE_UNION_CHALLENGE = 25;

}  // namespace tarvo
