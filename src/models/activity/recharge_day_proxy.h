// The daily recharge: seven days, each with an award for recharging on it, and tiers for the number of days with a
// recharge. The days come from the server's table in each fetch, by the last digit of their ids.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/calendar.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/flows/reward_tiers.h"

namespace TarvoProto::activity {
class DailyRechargeFetchRsp;
}

namespace tarvo {

struct RechargeDay {
  int day = 0;  // 1 to 7
  int picture_type = 0;
  int picture_id = 0;  // the unit whose head the page shows
  int day_drop = 0;    // today's award
  int data_drop = 0;   // the tier that this day carries, or 0
  bool flash = false;
  std::string describe;  // rich text
};

// What both daily recharges read alike.
namespace daily_recharge {

inline constexpr int DAYS = 7;
// The unit whose picture a day shows when its row names none, and a day without a row.
inline constexpr int DEFAULT_PICTURE = 5;

// A day's or a tier's state as the server sends it: 1 claimable, 2 claimed, anything else not reached.
TierState tierState(int wire);
// Nothing for a drop that the tables do not have.
ItemList dropItems(int drop_id);
// The day, 1 to 7, of a seven-day activity that ends then, by the server's clock now. Both recharges count it at each
// fetch and keep it until the next, so that the day's row shown matches the day's state fetched with it.
std::optional<int> todayOf(std::optional<TimeStamp> end);

}  // namespace daily_recharge

class ActivityRechargeDayProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ActivityRechargeDayProxy";
  static constexpr int DAYS = daily_recharge::DAYS;

  void fetchData(bool show = true, bool with_time = true);
  void tryFetchData();
  // Both claims are checked against the fetched states before they are sent, the refusal told with its reason.
  Verdict reqTodayAward();
  // The tier at that place, from 1.
  Verdict reqCumuAward(int position);

  bool isAnyAwardCanGet() const;
  TierState getTodayAwardState() const { return today_state_; }
  // The day of the seven at the last fetch, 1 to 7; none before it.
  std::optional<int> getTodayIndex() const { return today_; }
  const RechargeDay* getTodayConfig() const;
  ItemList getTodayAwardDropItemList() const;
  // Tier n is the nth day that carries one; `isNeedFlash` by its day's flag.
  const RewardTiers& getCumuAwardList() const { return tiers_; }
  bool isFlashTier(int position) const;
  int getCumuChargeCount() const { return cumu_recharge_count_; }
  std::optional<TimeStamp> endTime() const;
  bool isReady() const { return data_sync_ready_; }

 private:
  void onFetch(const TarvoProto::activity::DailyRechargeFetchRsp& reply);
  void fillDrops();
  void tell(bool show);
  void tellRed();

  std::map<int, RechargeDay> days_;
  RewardTiers tiers_;
  std::map<int, int> tier_days_;  // tier to the day that carries it
  std::vector<int> drop_ids_;     // of every row of the reply, in the order of their first mention
  std::optional<int> today_;
  TierState today_state_ = TierState::NOT_REACHED;
  int cumu_recharge_count_ = 0;
  bool data_sync_ready_ = false;
};

inline ActivityRechargeDayProxy& retrieveRechargeDayProxy() { return retrieveProxy<ActivityRechargeDayProxy>(); }

}  // namespace tarvo
