// The union chest: gift bags that a member's recharge or the union's common task hands to every member, the chest
// experience that their claims add up to, and the chest levels that the experience unlocks, each claimed once.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "config/tables/union_box_info_config.h"
#include "config/tables/union_box_task_config.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::lm {
class lmboxfetchrsp;
}

namespace tarvo {

// The common task whose progress the chest page shows.
inline constexpr int UNION_CHEST_COMMON_TASK = 2001;
inline constexpr int UNION_CHEST_TASK_RECHARGE = 1;
inline constexpr int UNION_CHEST_TASK_COMMON = 2;

// What decides whether the player may open a bag that others produced.
struct UnionJoinFacts {
  bool in_union = false;
  bool first_union = false;
  TimeStamp join_time = 0;
  std::int64_t uid = 0;
  TimeStamp now = 0;
  TimeStamp settle_seconds = 0;  // how long a newcomer from another union waits
};

struct UnionChestTaskData {
  int id = 0;
  const UnionBoxTaskRow* config = nullptr;
  int born_times = 0;  // bags of the task issued today
  int cur_value = 0;   // today's progress

  bool initialize(int task_id, const UnionBoxTaskRow* row = nullptr);
  void setTaskInfo(std::optional<int> born, std::optional<int> value);
  // The description, with a second line of the bags left today when the task has a daily limit.
  std::string getTaskDescription() const;
  std::string getName() const { return config ? config->task_title : std::string(); }
  bool isDisplay() const { return config && !config->task_describe.empty(); }
};

struct UnionChestProvider {
  std::int64_t uid = 0;
  std::string name;
  int image = 0;
  int provide_value = 0;
  int task_id = 0;
};

struct UnionChestGiftDataVO {
  enum Flag { NOT_DONE = 0, CLAIMABLE = 1, CLAIMED = 2 };

  int id = 0;
  const UnionBoxTaskRow* config = nullptr;
  TimeStamp born_time = 0;
  std::vector<UnionChestProvider> provides;
  std::int64_t onlykey = 0;
  int flag = NOT_DONE;

  bool initialize(int task_id, std::vector<UnionChestProvider> providers, TimeStamp born, std::int64_t key, int state,
                  const UnionBoxTaskRow* row = nullptr);
  void doDone() { flag = CLAIMABLE; }
  void doGot() { flag = CLAIMED; }
  bool isCanGetByUnionJoinInfo(const UnionJoinFacts& facts) const;
  bool isCanGet(const UnionJoinFacts& facts) const { return flag == CLAIMABLE && isCanGetByUnionJoinInfo(facts); }
  bool isGot() const { return flag == CLAIMED; }
  bool isDone() const { return flag > NOT_DONE; }
  bool isRecharge() const { return config && config->task_type == UNION_CHEST_TASK_RECHARGE; }
  std::string getTaskDescription() const { return config ? config->task_describe : std::string(); }
  std::string getName() const { return config ? config->task_title : std::string(); }
  TimeStamp getRemainTime(TimeStamp now) const;
};

class UnionChestData;

struct UnionChestLevelData {
  int level = 0;
  const UnionBoxInfoRow* config = nullptr;
  int unlock_exp = 0;
  const UnionChestData* owner = nullptr;
  bool got = false;

  bool initialize(int chest_level, const UnionChestData& chest, const UnionBoxInfoRow* row = nullptr);
  void doGot() { got = true; }
  void setGot(bool flag) { got = flag; }
  bool isGot() const { return got; }
  bool isUnlock() const;
  bool isDone() const { return isUnlock(); }
  bool isCanGet() const { return !got && isUnlock(); }
  int numberExp() const;
  int numberUnlockExp() const { return unlock_exp; }
  std::string getName() const;
  ItemList getDropItems() const;
};

class UnionChestData {
 public:
  UnionChestData();
  UnionChestData(const UnionChestData&) = delete;
  UnionChestData& operator=(const UnionChestData&) = delete;

  void setDataWithCSCode(const TarvoProto::lm::lmboxfetchrsp& reply);
  const std::map<int, UnionChestLevelData>& listChestData() const { return levels_; }
  const std::vector<UnionChestGiftDataVO>& listGiftData() const { return gifts_; }
  std::vector<const UnionChestTaskData*> listGiftTask() const;
  std::vector<const UnionChestTaskData*> listDisplayGiftTask() const;
  int numberExp() const { return exp_; }
  int numberUnlockChestMaxLevel() const;
  int numberMaxLevel() const { return max_level_; }
  const UnionChestTaskData* dataTaskByID(int id) const;
  const UnionChestTaskData* dataTaskByCurrent() const;
  const UnionChestGiftDataVO* dataGiftByKey(std::int64_t onlykey) const;
  const std::vector<int>& listBornIDs() const { return born_ids_; }
  void clearBornIDs() { born_ids_.clear(); }
  bool onGetGift(std::int64_t onlykey);
  void addExp(int amount);
  void onGetLevelChest(int chest_level);
  bool isHasRemind(const UnionJoinFacts& facts) const;

 private:
  std::map<int, UnionChestTaskData> tasks_;
  std::map<int, UnionChestLevelData> levels_;
  std::vector<UnionChestGiftDataVO> gifts_;
  int exp_ = 0;
  int max_level_ = 0;
  std::vector<int> born_ids_;
  mutable std::optional<int> unlocked_;  // forgotten when the experience changes
  mutable std::optional<bool> remind_;   // forgotten when anything changes
};

}  // namespace tarvo
