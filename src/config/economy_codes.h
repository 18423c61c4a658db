// The codes that the item, task and event tables hold, shared with the servers.
#pragma once

namespace tarvo {

// Ids 1 to 17 are resources, which the player's record counts; the others lie in the bag.
inline constexpr int ITEM_ID_DIAMOND = 1;
inline constexpr int ITEM_ID_GOLD = 2;
inline constexpr int ITEM_ID_WOOD = 3;
inline constexpr int ITEM_ID_STONE = 4;
inline constexpr int ITEM_ID_HONOR = 5;
inline constexpr int ITEM_ID_CUP = 6;
inline constexpr int ITEM_ID_FOOD = 7;
inline constexpr int ITEM_ID_EXP = 8;
inline constexpr int ITEM_ID_TRIAL_COIN = 9;
inline constexpr int ITEM_ID_VIP_EXP = 10;
inline constexpr int ITEM_ID_ARENA_COIN = 11;
inline constexpr int ITEM_ID_ACT_POWER = 12;
inline constexpr int ITEM_ID_CONTRIBUTION = 13;
inline constexpr int ITEM_ID_WAR_COIN = 14;
inline constexpr int ITEM_ID_MASTER_COIN = 15;
inline constexpr int ITEM_ID_TREASURE_COIN = 16;
inline constexpr int ITEM_ID_EQUIP_COIN = 17;
// Food has two ids: 7 is the counted resource, 107 an item in the bag. From here on the ids have
// gaps, so a loop over the range would meet numbers without a name.
inline constexpr int ITEM_ID_BAG_FOOD = 107;
inline constexpr int ITEM_ID_IRON = 111;
inline constexpr int ITEM_ID_CRYSTAL = 124;
inline constexpr int ITEM_ID_GIFT = 125;
inline constexpr int ITEM_ID_SOUL_ITEM = 130;
inline constexpr int ITEM_ID_LAIRD_EXP = 131;
inline constexpr int ITEM_ID_SUMMON = 160;
inline constexpr int ITEM_ID_MEDAL = 161;
inline constexpr int ITEM_ID_FRIEND_COIN = 162;
inline constexpr int ITEM_ID_ASTROLOGY_TICKET = 164;
inline constexpr int ITEM_ID_UNIVERSAL_HERO_PIECE = 165;
inline constexpr int ITEM_ID_UNIVERSAL_LAIRD_PIECE = 166;
inline constexpr int ITEM_ID_TREASURE_STORE = 167;
inline constexpr int ITEM_ID_RANK_TICKET = 169;
inline constexpr int ITEM_ID_CD_TICKET = 170;
inline constexpr int ITEM_ID_PUB_TICKET2 = 173;
inline constexpr int ITEM_ID_SPRING_KEY = 174;

// Where an item can be got.
enum class ItemSource {
  // Has the value 0, so a value-initialized ItemSource means no source. The others follow in order
  // up to ELITE_CHAPTER at 10.
  NONE,
  LEVEL,
  ELITE_LEVEL,
  SHOP,
  HERO_SOUL,
  ASTROLOGY,
  PUB,
  TRIAL,
  COPIES,
  CHAPTER,
  ELITE_CHAPTER,
};

// What a task counts.
enum class TASK_TYPE {
  // Only the first code is written out; each later one is one more than the name before it, so
  // BATTLE_ARENA is 12 and FIGHT_FRIEND 30. A name put in the middle would shift all codes after
  // it away from those in the tables.
  HERO_UP = 1,
  HERO_STAR,
  HERO_EXCLUSIVE,
  MAGIC_UP,
  BUILDING_UP,
  BATTLE_PVE,
  SEARCH,
  CHALLENGE_HERO,
  BATTLE_SOURCE,
  BATTLE_CASTLE,
  BATTLE_DEFENSE,
  BATTLE_ARENA,
  BATTLE_QUALIFYING,
  BATTLE_PLAYER,
  FREE_FOOD,
  SEACH_FOG,
  VIP_FOOD,
  LOGIN,
  COPISE_TIMES,
  TRIAL_TIMES,
  HERO_SOUL_TIMES,
  HERO_BATTLE_COM,
  HERO_BATTLE_ELITE,
  SHOP_BUY_TIMES,
  CHAT_WORLD,
  DIAMOND_CONSUM,
  UNION_EXCHANGE,
  BUY_FOOD,
  MONTH_CARD,
  FIGHT_FRIEND,
};

// The kinds of rows of the seven-day event.
enum class SEVEN_DAY_TYPE {
  // Counted up from 1 as well, to ELITE_LEVEL_INFO at 18, so the order of the names is part of the
  // data format.
  DAILY_LOGIN = 1,
  DAILY_SHOP,
  ARENA_RANK,
  QUALIFYING_RANK,
  CHALLENGE_PROGRESS,
  HERO_LEVEL,
  // This is 7, while the HERO_STAR of TASK_TYPE is 2; the scoped enums keep the two from being
  // mixed without a cast.
  HERO_STAR,
  HERO_EXC,
  HERO_CHALLENGE,
  MAGIC_NUM,
  HERO_NUM,
  PLAYER_LEVEL,
  // The digit belongs to the name and is not the code, which is 13 here and 14 for HERO_QUALITY4.
  HERO_QUALITY3,
  HERO_QUALITY4,
  BUILDING_LEVEL,
  ADANCE_LEVEL,
  LEVEL_INFO,
  ELITE_LEVEL_INFO,
};

}  // namespace tarvo
