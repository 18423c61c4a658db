/*
 * Holds the achievements in two stores: the unclaimed by page and sub-type, and the claimed by
 * page in ascending id. A fetch rebuilds both from the reply, and the reply to a claim moves one
 * record from the first to the second. Both paths then work out afresh whether something is
 * claimable and hand the result to chgAchievementFlag, which drives the red dot. What a screen
 * lists is put together from the two stores on demand.
 */
#include "models/achievement/achievement_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "frame/request.h"
#include "models/achievement/notifications.h"
#include "models/achievement/routes.h"
#include "models/bag/routes.h"
#include "models/flows/fetch_then_open.h"
#include "models/player/player_proxy.h"
#include "proto/achievement.h"

namespace tarvo {
namespace {

// Ranked placings: a lower count is better.
constexpr int SUB_TYPE_NO_COUNT = 21;

// A flag outside the range is pulled to its nearer end, so a 3 is read as 2 and the cast stays
// within 0 to 2.
Progress progressOf(int flag) { return static_cast<Progress>(std::clamp(flag, 0, 2)); }

int playerLevel() { return retrievePlayerProxy().playerLevel(); }

}  // namespace

std::optional<AchievementData> AchievementData::createWithCSCode(const pb::achievement::Achievement& record) {
  const AchievementRow* row = configReader().read(ACHIEVEMENT_CONFIG, record.id());
  if (!row) {
    logWarn("[AchievementProxy] not found achievement config:{}", record.id());
    return std::nullopt;
  }
  AchievementData data{.id = record.id(),
                       .done_flag = progressOf(record.doneflag()),
                       .total_times = record.totaltimes(),
                       .has_times = record.hadtimes(),
                       .config_info = row};
  // A finished goal shows as full whatever counts came with it: with a param_value of 10, both
  // become 10.
  if (data.isDone()) data.total_times = data.has_times = row->param_value;
  // Comes after the line above, so that a finished goal of this sub-type also ends with a total of
  // 0, the mark of having no count to show.
  if (row->sub_type == SUB_TYPE_NO_COUNT) data.total_times = 0;
  return data;
}

void AchievementData::makeDone() {
  // Only an undone goal moves on, so a repeated call can't turn a claimed one back into a
  // claimable one.
  if (done_flag != Progress::NOT_DONE) return;
  done_flag = Progress::CLAIMABLE;
  // Without a total the table's value stands in, so that the progress ends as, say, 5 of 5 and not
  // 0 of 0.
  if (total_times == 0) total_times = config_info->param_value;
  has_times = total_times;
}

int AchievementProxy::openLevel() const { return configReader().param(Param::ACHIEVEMENT_OPEN_LEVEL); }
bool AchievementProxy::checkLevel() const { return playerLevel() >= openLevel(); }
// The flag can be set from outside regardless of level, so the opening level is tested here as
// well.
bool AchievementProxy::hasDone() const { return checkLevel() && achievement_flag_ > 0; }

// The yes means only that the fetch was started; the screen comes later, with the reply.
Verdict AchievementProxy::reqOpenAchievementLayer() {
  if (!checkLevel()) return refuse("ACHIEVEMENT_LEVEL_NOT_ENOUGH", openLevel());
  reqFecthAchievement();
  return ALLOWED;
}

void AchievementProxy::reqFecthAchievement() { fetch(Showing::OPEN); }
void AchievementProxy::tryFecthAchievement() { fetch(Showing::QUIET); }

void AchievementProxy::fetch(Showing showing) {
  FetchThenOpen(*this, showing)
      .fetch(request(*this, pb::CSAchievementCmd_Fetch),
             [this](const pb::achievement::FetchRsp& reply) { onFetch(reply); })
      .then([showing] {
        if (showing == Showing::QUIET) sendNotification(NOTI_ACHIEVEMENT_CHANGE);
      })
      .open(ACHIEVEMENT_LAYER.with())
      .start();
}

// Nothing is marked on sending. The stores change in onClaimed, for the id that the reply names.
void AchievementProxy::reqGetAchievementReward(int id) {
  auto claim = request(*this, pb::CSAchievementCmd_Done);
  claim->set_id(id);
  claim.send(
      [this](const pb::achievement::DoneRsp& reply) { onClaimed(reply.id(), utils::unpackItemList(reply.list())); });
}

// A finished goal counts only from its own level: at level 9, one with an open_lvl of 10 doesn't
// light the dot.
bool AchievementProxy::isClaimable(const AchievementData& achievement) const {
  return achievement.done_flag == Progress::CLAIMABLE && achievement.config_info->open_lvl <= playerLevel();
}

void AchievementProxy::onFetch(const pb::achievement::FetchRsp& reply) {
  // Clearing destroys the old records, so pointers got earlier from achievementByID or
  // achievementCanShowDataByType must not be used after a fetch.
  achievement_data_.clear();
  receive_achievements_.clear();
  bool claimable = false;
  for (const auto& record : reply.achievementinfo().achievements()) {
    std::optional<AchievementData> built = AchievementData::createWithCSCode(record);
    // A record without a table row is skipped, and the rest of the reply still counts.
    if (!built) continue;
    auto achievement = std::make_unique<AchievementData>(*built);
    if (achievement->isReceived()) {
      insertReceived(std::move(achievement));
      continue;
    }
    claimable = claimable || isClaimable(*achievement);
    // The move is only a cast until push_back runs, so page and sub-type are still read from a
    // live record. The claimable test has to stay above this line, which leaves the pointer empty.
    achievement_data_[achievement->page()][achievement->config_info->sub_type].push_back(std::move(achievement));
  }
  fetched_ = true;
  chgAchievementFlag(claimable ? 1 : 0, true);
}

void AchievementProxy::insertReceived(std::unique_ptr<AchievementData> achievement) {
  auto& received = receive_achievements_[achievement->page()];
  // Finds the first larger id, so a 5 goes in between 3 and 8 and the ascending order holds
  // without a sort.
  const auto place = std::ranges::upper_bound(received, achievement->id, {}, [](const auto& kept) { return kept->id; });
  received.insert(place, std::move(achievement));
}

// A reply for an achievement that is not listed still pays and rechecks the dot.
void AchievementProxy::onClaimed(int id, const ItemList& items) {
  std::unique_ptr<AchievementData> claimed;
  bool other_claimable = false;
  for (auto& [page, groups] : achievement_data_) {
    for (auto& [sub_type, list] : groups) {
      for (auto it = list.begin(); it != list.end();) {
        // The first match leaves the list and takes no part in the claimable test below. Since
        // erase answers the next position, the loop must not step on as well.
        if ((*it)->id == id && !claimed) {
          claimed = std::move(*it);
          it = list.erase(it);
          continue;
        }
        other_claimable = other_claimable || isClaimable(**it);
        ++it;
      }
    }
  }
  if (claimed) {
    // Marked while claimed still owns the record; insertReceived takes it over.
    claimed->done_flag = Progress::CLAIMED;
    insertReceived(std::move(claimed));
  }
  // The flag is brought up to date before the change is announced, so that a listener asking
  // hasDone gets the new answer.
  chgAchievementFlag(other_claimable ? 1 : 0, true);
  sendNotification(NOTI_ACHIEVEMENT_CHANGE);
  utils::showGainItemsLayer(items);
}

AchievementData* AchievementProxy::achievementByID(int id) {
  for (auto& [page, groups] : achievement_data_) {
    for (auto& [sub_type, list] : groups) {
      const auto found = std::ranges::find(list, id, [](const auto& kept) { return kept->id; });
      if (found != list.end()) return found->get();
    }
  }
  return nullptr;
}

bool AchievementProxy::isUnlockAchievement(const AchievementData& achievement) const {
  if (achievement.config_info->open_lvl > playerLevel()) return false;
  const int before = achievement.config_info->pre_id;
  if (before == 0) return true;
  // The goal before must have been claimed, not merely finished, and is looked for only among the
  // claimed of the same page.
  const auto received = receive_achievements_.find(achievement.page());
  return received != receive_achievements_.end() &&
         std::ranges::any_of(received->second, [before](const auto& kept) { return kept->id == before; });
}

AchievementList AchievementProxy::achievementCanShowDataByType(AchievementPage page) const {
  AchievementList shown;
  if (const auto groups = achievement_data_.find(page); groups != achievement_data_.end()) {
    for (const auto& [sub_type, list] : groups->second) {
      for (const auto& achievement : list) {
        if (!isUnlockAchievement(*achievement)) continue;
        if (achievement->isDone()) {
          // Each finished goal goes to the very front, so those met as A, B, C come out as C, B,
          // A.
          shown.insert(shown.begin(), achievement.get());
        } else if (sub_type == ACHIEVEMENT_SUB_TYPE_BINDING) {
          // The binding goes in before the first undone goal: with one finished and one undone
          // gathered so far, it lands between them. Finished ones met later still go in front of
          // it.
          shown.insert(std::ranges::find_if(shown, [](const auto* kept) { return !kept->isDone(); }),
                       achievement.get());
        } else {
          shown.push_back(achievement.get());
        }
      }
    }
  }
  if (const auto received = receive_achievements_.find(page); received != receive_achievements_.end()) {
    // The claimed need no unlock test, and are already in order of id.
    for (const auto& achievement : received->second) shown.push_back(achievement.get());
  }
  return shown;
}

void AchievementProxy::chgAchievementFlag(int flag, bool notify) {
  // The exchange stores the new flag and yields the old one. Any difference is announced, so a
  // step from 3 to 1 is too, though the dot stays lit; with notify false the flag changes
  // silently.
  if (std::exchange(achievement_flag_, flag) != flag && notify) sendNotification(NOTI_ACHIEVEMENT_REMIND_CHANGE);
}

}  // namespace tarvo
