// The union's records, each made from a block of a union reply: a union with its members, an application to it, a
// member's construction totals, a member among those who may be given spoils, an item of the storage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/item_info_config.h"
#include "config/tables/union_level_config.h"

namespace TarvoProto::lm {
class Union;
class Member;
class ApplyMember;
class JoinCondition;
class BuildLogEntry;
class SpoilsMember;
class StoreItem;
}  // namespace TarvoProto::lm

namespace tarvo {

// Posts in a union.
inline constexpr int UNION_POST_LEADER = 1;
inline constexpr int UNION_POST_VICE = 2;
inline constexpr int UNION_POST_MEMBER = 3;

struct UnionMenberData {
  std::int64_t uid = 0;
  std::optional<std::string> name;
  int image = 1;
  int lv = 0;
  int cup = 0;
  int post = UNION_POST_MEMBER;
  int offer = 0;
  std::int64_t join_time = 0;
  int state = 0;  // 1 online
  std::optional<int> total_contribution;
  std::optional<int> cur_contribution;

  void initializeWithCSCode(const TarvoProto::lm::Member& block);
};

struct UnionJoinLimit {
  bool is_auto = false;
  int cup = 0;
  int level = 0;
};

struct UnionDataVO {
  std::int64_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> king_name;
  int image_id = 1;
  std::optional<std::string> dec;
  int level = 1;
  int player_num = 0;
  int total_cup = 0;
  int liveness = 0;
  std::vector<UnionMenberData> members;
  int daily_gift_flag = 0;  // 0 claimable, -1 joined too recently, 1 claimed
  int daily_gift_level = 0;
  UnionJoinLimit join_limit;
  bool apply = false;  // the player has applied to it
  int server_id = 0;
  bool is_first_union = false;
  std::int64_t join_union_stamp = 0;

  static UnionDataVO createWithCSCode(const TarvoProto::lm::Union& block);
  bool initializeWithCSCode(const TarvoProto::lm::Union& block);
  void updateJoinLimitWithCSCode(const TarvoProto::lm::JoinCondition& condition);
  const UnionMenberData* dataMemberByUID(std::int64_t uid) const;
  UnionMenberData* dataMemberByUID(std::int64_t uid);
  bool removeMemberDataByUID(std::int64_t uid);
  void setJoinUnionInfo(bool is_first, std::optional<std::int64_t> stamp);
  bool isFirstUnion() const { return is_first_union; }
  std::int64_t getJoinTime() const { return join_union_stamp; }
  // The daily gift rises with the level: the server gives the new level's from then on.
  void updateUnionLevel(int new_level);
  bool isDailyGiftCanReceived() const { return daily_gift_flag == 0; }
  bool isNotDailyGiftByJoinTime() const { return daily_gift_flag == -1; }
  const UnionLevelRow* configCurrentLevel() const;
  const UnionLevelRow* configNextLevel() const;
};

struct UnionApplyData {
  std::int64_t uid = 0;
  int image_id = 1;
  int lv = 0;
  std::optional<std::string> name;
  int cup = 0;
  std::int64_t apply_time = 0;

  void initializeWithCSCode(const TarvoProto::lm::ApplyMember& block);
};

// A member's construction today, this week and all time.
struct UnionBuildRecordDataVO {
  std::int64_t uid = 0;
  std::string name;
  int post = 0;
  int day_value = 0;
  int week_value = 0;
  int total_value = 0;

  static UnionBuildRecordDataVO createWithCSCode(const TarvoProto::lm::BuildLogEntry& block);
};

// One of the union's latest builds.
struct UnionBuildRecord {
  std::int64_t uid = 0;
  int b_type = 0;
  int value = 0;  // the contribution it earned
};

struct UnionSpoilsStorageMemberDataVO {
  std::int64_t uid = 0;
  std::string name;
  int level = 0;
  int image = 0;
  int week_v = 0;  // contribution this week
  bool is_distribute = false;

  static UnionSpoilsStorageMemberDataVO createWithCSCode(const TarvoProto::lm::SpoilsMember& block);
  bool isDistribute() const { return is_distribute; }
};

// Where a storage item came from decides what limits an exchange of it.
inline constexpr bool isStockLimited(int src_type) { return src_type == 0 || src_type == 2 || src_type == 3; }

struct StorageItemDataVO {
  int id = 0;
  int num = 0;
  int src_type = 0;
  int restrict_num = 0;
  int restrict_had = 0;
  int price = 0;  // contribution points for one
  const ItemInfoRow* config = nullptr;

  void initializeWithCSCode(const TarvoProto::lm::StoreItem& block);
  // How many the player may take now.
  int available() const { return isStockLimited(src_type) ? num : restrict_num - restrict_had; }
};

}  // namespace tarvo
