/*
 * Builds the union chest's state from the config tables and the server's replies, and answers
 * which bags and chest levels can be claimed. Tasks and levels are made once in the constructor. A
 * reply then refreshes their changing parts and replaces the bags, and between replies a claim or
 * gained experience edits the same state in place. Levels hold no experience of their own but read
 * it through a pointer to the owning chest. The highest unlocked level and the reminder are worked
 * out on demand and kept, so code that changes their inputs has to reset them.
 */
#include "models/union/union_chest.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "proto/lm.pb.h"

namespace tarvo {
namespace {

constexpr std::string_view LIMIT_LEFT_COLOR = "#00FF00";
constexpr std::string_view LIMIT_USED_COLOR = "#FF0000";

}  // namespace

// A caller that already holds the row passes it to spare the lookup. False means that the table
// has no such task, and config stays null.
bool UnionChestTaskData::initialize(int task_id, const UnionBoxTaskRow* row) {
  id = task_id;
  config = row ? row : configReader().read(UNION_BOX_TASK_CONFIG, task_id);
  return config != nullptr;
}

// An absent count becomes zero; it does not leave the earlier value standing.
void UnionChestTaskData::setTaskInfo(std::optional<int> born, std::optional<int> value) {
  born_times = born.value_or(0);
  cur_value = value.value_or(0);
}

std::string UnionChestTaskData::getTaskDescription() const {
  if (!config) return {};
  std::string text = config->task_describe;
  // A task_num of zero means no daily limit, so there is no count to show.
  if (config->task_num == 0) return text;
  // With a limit of 5, four issued bags still give the first colour and the fifth switches to the
  // second.
  const std::string_view color = born_times < config->task_num ? LIMIT_LEFT_COLOR : LIMIT_USED_COLOR;
  return fmt::format("{}\n<16><{}><outLine 1>{}<!>", text, color,
                     tr("UNION_CHEST_TASK_REMAIN_DES", born_times, config->task_num));
}

bool UnionChestGiftDataVO::initialize(int task_id, std::vector<UnionChestProvider> providers, TimeStamp born,
                                      std::int64_t key, int state, const UnionBoxTaskRow* row) {
  config = row ? row : configReader().read(UNION_BOX_TASK_CONFIG, task_id);
  // Stops before the other fields are written, so a failed call changes nothing but config.
  if (!config) return false;
  id = task_id;
  provides = std::move(providers);
  born_time = born;
  onlykey = key;
  flag = state;
  return true;
}

// A newcomer from another union may open only the bags of their own purchase or of a task they helped with.
bool UnionChestGiftDataVO::isCanGetByUnionJoinInfo(const UnionJoinFacts& facts) const {
  if (!facts.in_union) return false;
  if (facts.first_union) return true;
  // The wait must be exceeded: with a join at 1000 and 600 seconds to settle, 1600 is still
  // restricted and 1601 is not.
  if (facts.now - facts.join_time > facts.settle_seconds) return true;
  if (!config) return false;
  // Only the first provider counts as the buyer, and the empty check must come before front().
  if (config->task_type == UNION_CHEST_TASK_RECHARGE) return !provides.empty() && provides.front().uid == facts.uid;
  if (config->task_type == UNION_CHEST_TASK_COMMON)
    return std::ranges::any_of(provides, [&](const UnionChestProvider& p) { return p.uid == facts.uid; });
  return false;
}

TimeStamp UnionChestGiftDataVO::getRemainTime(TimeStamp now) const {
  if (!config) return 0;
  // For a task_time of 3600 and a bag born at 1000, 2600 seconds remain at 2000; at 5000 the
  // difference is -400 and the answer is 0.
  return std::max<TimeStamp>(config->task_time - (now - born_time), 0);
}

bool UnionChestLevelData::initialize(int chest_level, const UnionChestData& chest, const UnionBoxInfoRow* row) {
  config = row ? row : configReader().read(UNION_BOX_INFO_CONFIG, chest_level);
  if (!config) return false;
  level = chest_level;
  unlock_exp = config->up_level;
  // Keeps the chest's address, so the chest must outlive the level and stay where it is;
  // UnionChestData forbids copying for its part.
  owner = &chest;
  return true;
}

// Reaching the threshold exactly is enough. A level without an owner counts zero experience.
bool UnionChestLevelData::isUnlock() const { return numberExp() >= unlock_exp; }
int UnionChestLevelData::numberExp() const { return owner ? owner->numberExp() : 0; }
std::string UnionChestLevelData::getName() const { return tr("UNION_CHEST_NAME", std::to_string(level)); }
ItemList UnionChestLevelData::getDropItems() const {
  return config ? utils::getItemListByDropID(config->drop_id) : ItemList{};
}

UnionChestData::UnionChestData() {
  for (const UnionBoxTaskRow& row : configReader().rows(UNION_BOX_TASK_CONFIG)) tasks_[row.id].initialize(row.id, &row);
  for (const UnionBoxInfoRow& row : configReader().rows(UNION_BOX_INFO_CONFIG)) {
    // Only the address of the half-built chest is stored here; its experience is not read until a
    // level is queried.
    levels_[row.box_level].initialize(row.box_level, *this, &row);
    max_level_ = std::max(max_level_, row.box_level);
  }
}

// Claimed levels come as a mask wide enough for every level of the table; the server's word replaces the client's.
void UnionChestData::setDataWithCSCode(const TarvoProto::lm::lmboxfetchrsp& reply) {
  born_ids_.clear();
  for (const int id : reply.bornboxid()) {
    // Ids without a row in the task table are dropped, so listBornIDs holds only tasks that can be
    // looked up.
    if (configReader().read(UNION_BOX_TASK_CONFIG, id)) born_ids_.push_back(id);
  }
  exp_ = reply.lmboxexp();
  unlocked_.reset();
  remind_.reset();
  for (const auto& state : reply.boxstate()) {
    const auto found = tasks_.find(state.boxid());
    if (found != tasks_.end()) found->second.setTaskInfo(state.dayborntimes(), state.dayfinishtimes());
  }
  // The bags are rebuilt from nothing, which invalidates pointers that dataGiftByKey gave out
  // earlier.
  gifts_.clear();
  for (const auto& box : reply.lmboxlist()) {
    std::vector<UnionChestProvider> providers;
    for (const auto& p : box.providelist()) {
      providers.push_back({.uid = p.uid(),
                           .name = p.name(),
                           .image = p.image(),
                           .provide_value = p.providetimes(),
                           .task_id = box.boxid()});
    }
    UnionChestGiftDataVO gift;
    // Bags in the reply start as claimable; one whose task has no row is left out.
    if (gift.initialize(box.boxid(), std::move(providers), box.borntime(), box.onlykey(),
                        UnionChestGiftDataVO::CLAIMABLE)) {
      gifts_.push_back(std::move(gift));
    }
  }
  const auto mask = static_cast<std::uint64_t>(reply.getboxkey());
  // Bit n stands for level n and bit 0 is unused: a mask of 6 marks levels 1 and 2 as claimed. The
  // bound of 64 keeps the shift within the width of the mask, since a larger shift is undefined.
  for (auto& [level, data] : levels_) data.setGot(level > 0 && level < 64 && ((mask >> level) & 1U) != 0);
}

std::vector<const UnionChestTaskData*> UnionChestData::listGiftTask() const {
  std::vector<const UnionChestTaskData*> list;
  for (const auto& [id, task] : tasks_) list.push_back(&task);
  return list;
}

std::vector<const UnionChestTaskData*> UnionChestData::listDisplayGiftTask() const {
  std::vector<const UnionChestTaskData*> list;
  for (const auto& [id, task] : tasks_) {
    if (task.isDisplay()) list.push_back(&task);
  }
  return list;
}

int UnionChestData::numberUnlockChestMaxLevel() const {
  if (unlocked_) return *unlocked_;
  int answer = 0;
  // Missing numbers are skipped, but the first locked level ends the walk. With thresholds 0, 100
  // and 300 and 150 experience, the answer is 2; with nothing unlocked it is 0.
  for (int level = 1; level <= max_level_; ++level) {
    const auto found = levels_.find(level);
    if (found == levels_.end()) continue;
    if (!found->second.isUnlock()) break;
    answer = level;
  }
  unlocked_ = answer;
  return answer;
}

const UnionChestTaskData* UnionChestData::dataTaskByID(int id) const {
  const auto found = tasks_.find(id);
  return found == tasks_.end() ? nullptr : &found->second;
}

const UnionChestTaskData* UnionChestData::dataTaskByCurrent() const {
  const UnionChestTaskData* task = dataTaskByID(UNION_CHEST_COMMON_TASK);
  if (!task || !task->config) return nullptr;
  // Null is returned once the day's limit is used up, as well as when the task is unknown.
  if (task->config->task_num == 0 || task->born_times < task->config->task_num) return task;
  return nullptr;
}

const UnionChestGiftDataVO* UnionChestData::dataGiftByKey(std::int64_t onlykey) const {
  const auto found = std::ranges::find(gifts_, onlykey, &UnionChestGiftDataVO::onlykey);
  return found == gifts_.end() ? nullptr : &*found;
}

// Erasing shifts the later bags, so pointers into the list must not be kept across this call. An
// unknown key returns false and changes nothing.
bool UnionChestData::onGetGift(std::int64_t onlykey) {
  const auto found = std::ranges::find(gifts_, onlykey, &UnionChestGiftDataVO::onlykey);
  if (found == gifts_.end()) return false;
  found->doGot();
  gifts_.erase(found);
  remind_.reset();
  return true;
}

void UnionChestData::addExp(int amount) {
  exp_ += amount;
  // More experience can unlock a level, which changes both the highest level and what is there to
  // claim.
  unlocked_.reset();
  remind_.reset();
}

void UnionChestData::onGetLevelChest(int chest_level) {
  const auto found = levels_.find(chest_level);
  if (found != levels_.end()) found->second.doGot();
  // The highest unlocked level stays valid here, because it depends on experience and not on
  // claims.
  remind_.reset();
}

bool UnionChestData::isHasRemind(const UnionJoinFacts& facts) const {
  if (remind_) return *remind_;
  bool answer = false;
  // Relies on levels numbered from 1 without gaps, as the first missing number ends the search.
  for (int level = 1;; ++level) {
    const auto found = levels_.find(level);
    if (found == levels_.end()) break;
    if (found->second.isCanGet()) {
      answer = true;
      break;
    }
  }
  if (!answer) answer = std::ranges::any_of(gifts_, [&](const UnionChestGiftDataVO& g) { return g.isCanGet(facts); });
  remind_ = answer;
  return answer;
}

}  // namespace tarvo
