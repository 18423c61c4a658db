// The unions' records, shared by the files of the unions' server: a union with its members, storage, chest and raid,
// and the helpers that find the player's union and the member's counts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devserver/player.h"
#include "proto/lm.h"

namespace tarvo::devserver {

inline constexpr int ERR_LM_NAME_TAKEN = 1012701;
inline constexpr int ERR_LM_NAME_INVALID = 1012702;
inline constexpr int ERR_LM_IN_UNION = 1012703;
inline constexpr int ERR_LM_NOT_IN_UNION = 1012704;
inline constexpr int ERR_LM_GONE = 1012705;
inline constexpr int ERR_LM_FULL = 1012706;
inline constexpr int ERR_LM_CONDITION = 1012707;
inline constexpr int ERR_LM_REJOIN_SOON = 1012708;
inline constexpr int ERR_LM_POST = 1012709;
inline constexpr int ERR_LM_NO_APPLICATION = 1012710;
inline constexpr int ERR_LM_ALREADY_APPLIED = 1012711;
inline constexpr int ERR_LM_SETTLING = 1012712;
inline constexpr int ERR_LM_STORAGE_SHORT = 1012713;
inline constexpr int ERR_LM_CONTRIBUTE_MAX = 1012714;
inline constexpr int ERR_LM_SPOILS_GIVEN = 1012715;
inline constexpr int ERR_LM_CHEST_LOCKED = 1012716;
inline constexpr int ERR_LM_GIFT_GONE = 1012717;

inline constexpr int LEADER = 1;
inline constexpr int VICE = 2;
inline constexpr int MEMBER = 3;

inline constexpr int STORAGE_CONTRIBUTED = 0;
inline constexpr int STORAGE_SPOILS_KIND = 1;

struct LmMember {
  Uid uid = 0;
  int post = MEMBER;
  std::int64_t join_time = 0;
  int day = 0;  // the server day of day_build
  int day_build = 0;
  int week = 0;  // the week of week_build, week_contribution and spoils_given
  int week_build = 0;
  int week_contribution = 0;
  bool spoils_given = false;
  int total_build = 0;
  int total_contribution = 0;               // contribution points ever earned in the union
  std::uint64_t chest_levels = 0;           // bit L: chest level L claimed
  std::vector<std::int64_t> gifts_claimed;  // gift bags opened
  std::size_t payments_seen = 0;            // recharges already turned into gift bags
  std::int64_t gifts_seen_until = 0;        // the chest last shown to the member
  TARVO_STORED(LmMember, uid, post, join_time, day, day_build, week, week_build, week_contribution, spoils_given,
               total_build, total_contribution, chest_levels, gifts_claimed, payments_seen, gifts_seen_until)
};

struct LmStoreItem {
  int item_id = 0;
  int num = 0;
  int src_type = STORAGE_CONTRIBUTED;
  int restrict_num = 0;
  std::map<Uid, int> taken;  // by member, for the kinds that limit each member's share
  TARVO_STORED(LmStoreItem, item_id, num, src_type, restrict_num, taken)
};

struct LmBuildRecord {
  Uid uid = 0;
  int type = 0;
  int contribution = 0;
  TARVO_STORED(LmBuildRecord, uid, type, contribution)
};

struct LmGiftProvider {
  Uid uid = 0;
  int times = 0;
  TARVO_STORED(LmGiftProvider, uid, times)
};

struct LmGift {
  std::int64_t key = 0;
  int task_id = 0;
  std::int64_t born = 0;
  std::vector<LmGiftProvider> providers;
  TARVO_STORED(LmGift, key, task_id, born, providers)
};

// A boss level of the open raid chapter: each place's health left, and who fights it now.
struct LmRaidLevel {
  std::map<int, int> remains;
  bool passed = false;
  std::int64_t fight_time = 0;
  Uid fighting = 0;
  TARVO_STORED(LmRaidLevel, remains, passed, fight_time, fighting)
};

struct LmRaid {
  int open_chapter = 0;
  int max_chapter = 0;
  std::int64_t open_time = 0;
  std::map<int, LmRaidLevel> levels;          // by level id
  std::map<Uid, std::map<int, int>> damages;  // by member, then level id
  std::map<Uid, int> fights;                  // attempts used in this chapter
  std::map<Uid, int> bought;
  TARVO_STORED(LmRaid, open_chapter, max_chapter, open_time, levels, damages, fights, bought)
};

struct LmTaskDay {
  int day = 0;
  int born = 0;
  int progress = 0;
  TARVO_STORED(LmTaskDay, day, born, progress)
};

struct LmApplication {
  Uid uid = 0;
  std::int64_t time = 0;
  TARVO_STORED(LmApplication, uid, time)
};

// What a member did in the union today, and the contribution points to spend in its storage.
struct LmDaily {
  int day = 0;
  int builds = 0;
  int bought = 0;
  bool gift_taken = false;
  bool next_crit = false;
  int contributed = 0;  // units given to the storage today
  TARVO_STORED(LmDaily, day, builds, bought, gift_taken, next_crit, contributed)
};

struct LmRecord {
  std::string name;
  int build_value = 0;  // toward the next level
  int logo = 1;
  std::string dec;
  int level = 1;
  int limit_lv = 0;
  int limit_cup = 0;
  bool auto_join = false;
  std::vector<LmMember> members;  // in the order they joined
  std::vector<LmApplication> applications;
  std::vector<LmStoreItem> storage;
  std::map<int, int> spoils;                 // item to count
  std::vector<LmBuildRecord> build_records;  // the newest last
  int chest_exp = 0;
  std::vector<LmGift> gifts;
  std::int64_t last_gift_key = 0;
  std::map<int, LmTaskDay> gift_tasks;
  LmRaid raid;
  TARVO_STORED(LmRecord, name, build_value, logo, dec, level, limit_lv, limit_cup, auto_join, members, applications,
               storage, spoils, build_records, chest_exp, gifts, last_gift_key, gift_tasks, raid)
};

struct Unions {
  std::map<std::int64_t, LmRecord> by_id;
  std::int64_t last_id = 0;
  std::map<Uid, std::int64_t> left_at;      // when a player last left a union
  std::map<Uid, std::int64_t> first_union;  // the first union each player joined
  TARVO_STORED(Unions, by_id, last_id, left_at, first_union)
};

LmRecord* findUnion(const Player& player, std::int64_t id);
// The player's union; a union that has gone since is forgotten.
LmRecord* ownUnion(const Player& player);
LmRecord& requireOwn(const Player& player);
LmMember* memberOf(LmRecord& lm, Uid uid);
LmMember& self(const Player& player, LmRecord& lm);
void requireOfficer(const Player& player, LmRecord& lm);
// The member's counts of today: a new day starts them again, keeping the points.
LmDaily& today(const Player& player);
// A member who joined less than a day ago may neither build nor take the daily gift.
bool settling(const Player& player);
// The member's counts, started again on a new day or week.
LmMember& counted(const Player& player, LmRecord& lm, Uid uid);

// Whether the union's chest holds something for the player to claim.
bool chestRemind(const Player& player, LmRecord& lm);
// The union's common task: the acting member's part in it, and a bag for every member who took part once it is met.
void addCommonProgress(const Player& player, int amount);
void describeRaidBase(const Player& player, LmRecord& lm, pb::lm::lmInfoRsp& reply);

}  // namespace tarvo::devserver
