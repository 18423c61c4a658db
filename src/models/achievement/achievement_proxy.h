// Achievements: one-off goals on four pages, most of them links of a chain, and their red dot.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/tables/achievement_config.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/flows/fetch_then_open.h"
#include "models/task/task_data.h"

namespace TarvoProto::achievement {
class Achievement;
class FetchRsp;
}  // namespace TarvoProto::achievement

namespace tarvo {

// The pages, as the table's `type`.
enum class AchievementPage { THING = 1, HERO, ARENA, MATCH };
inline constexpr int ACHIEVEMENT_PAGE_COUNT = 4;
// Binding the account is done outside the game, and shows a button for it.
inline constexpr int ACHIEVEMENT_SUB_TYPE_BINDING = 20;
inline constexpr int ACHIEVEMENT_BINDING_ID = 1020001;

struct AchievementData {
  // Null for an id that the table lacks.
  static std::optional<AchievementData> createWithCSCode(const TarvoProto::achievement::Achievement& record);
  // A goal met outside the server's sight: claimable, its progress full.
  void makeDone();
  bool isDone() const { return done_flag != Progress::NOT_DONE; }
  bool isReceived() const { return done_flag == Progress::CLAIMED; }
  AchievementPage page() const { return static_cast<AchievementPage>(config_info->type); }

  int id = 0;
  Progress done_flag = Progress::NOT_DONE;
  int total_times = 0;  // 0 when the goal has no count to show
  int has_times = 0;
  const AchievementRow* config_info = nullptr;
};

using AchievementList = std::vector<const AchievementData*>;

class AchievementProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.AchievementProxy";

  // Below the opening level a floating text; else the fetch, whose reply opens the screen.
  Verdict reqOpenAchievementLayer();
  void reqFecthAchievement();
  // Without the busy indicator, and opens nothing; NOTI_ACHIEVEMENT_CHANGE follows.
  void tryFecthAchievement();
  void reqGetAchievementReward(int id);

  // Among the unclaimed; null before the first fetch.
  AchievementData* achievementByID(int id);
  // Claimable first, then the binding, the others undone, and the claimed in ascending id.
  AchievementList achievementCanShowDataByType(AchievementPage page) const;
  bool isUnlockAchievement(const AchievementData& achievement) const;

  // Above 0 when something is claimable; the login's snapshot gives a count.
  void chgAchievementFlag(int flag, bool notify);
  int achievementFlag() const { return achievement_flag_; }
  bool checkLevel() const;
  int openLevel() const;
  // The town's badge.
  bool hasDone() const;
  bool fetched() const { return fetched_; }

 private:
  using Groups = std::map<int, std::vector<std::unique_ptr<AchievementData>>>;  // by sub-type

  void fetch(Showing showing);
  void onFetch(const TarvoProto::achievement::FetchRsp& reply);
  void onClaimed(int id, const ItemList& items);
  bool isClaimable(const AchievementData& achievement) const;
  void insertReceived(std::unique_ptr<AchievementData> achievement);

  std::map<AchievementPage, Groups> achievement_data_;
  std::map<AchievementPage, std::vector<std::unique_ptr<AchievementData>>> receive_achievements_;
  int achievement_flag_ = 0;
  bool fetched_ = false;
};

inline AchievementProxy& retrieveAchievementProxy() { return retrieveProxy<AchievementProxy>(); }

}  // namespace tarvo
