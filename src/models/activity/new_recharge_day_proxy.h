// The newer daily recharge: the same week of today's awards and tiers of days recharged, with today's target in each
// day and the diamonds recharged today told by the server. A tier is named by the day that carries it.
#pragma once

#include <map>
#include <optional>

#include "base/calendar.h"
#include "frame/facade.h"
#include "models/activity/recharge_day_proxy.h"
#include "models/flows/reward_tiers.h"

namespace TarvoProto::activity {
class NewDailyRechargeFetchRsp;
class NewDailyRechargeAwardRsp;
enum DailyRechargeAwardType : int;
}  // namespace TarvoProto::activity

namespace tarvo {

// The picture of a day: `picture_type` 1 and 2 show a unit, 4 a treasure.
inline constexpr int RECHARGE_PICTURE_TREASURE = 4;

struct NewRechargeDay : RechargeDay {
  int id = 0;       // the row's, its day in the last three digits
  int diamond = 0;  // today's target
};

class NewDailyRechargeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.NewDailyRechargeProxy";
  static constexpr int DAYS = daily_recharge::DAYS;

  void reqFetchData(bool show = true);
  // Sent as they stand: the server judges a claim, and its refusal is shown by the activity channel.
  void reqGetAward(TarvoProto::activity::DailyRechargeAwardType type, int daily);
  void reqTodayAward();
  void reqCumuAward(int day);

  bool isAnyAwardCanGet() const;
  // Seconds left of the activity by the server's clock; 0 without its times.
  TimeStamp getRemianTime() const;
  std::optional<TimeStamp> endTime() const;
  // The activity's day when the state was last fetched; none before.
  std::optional<int> getTodayIndex() const { return today_; }
  const NewRechargeDay* getTodayConfig() const;
  std::string getTodayDescript() const;
  int getTodayPictureID() const;
  TierState getTodayAwardState() const { return today_state_; }
  const ItemList& getTodayAwardDropItemList() const { return today_items_; }
  int getTodayCumuRecharge() const { return today_recharge_num_; }
  // Tier n is carried by day n; the days from the first to the first without one.
  const RewardTiers& getCumuAwardList() const { return tiers_; }
  bool isFlashTier(int day) const;
  const RewardTier* dataCumuDayAwardByIndex(int day) const { return tiers_.find(day); }
  // The tier of the day row of that id.
  const RewardTier* dataCumuDayAwardByID(int row_id) const;
  int getCumuChargeCount() const { return cumu_recharge_count_; }

 private:
  void onFetchData(const TarvoProto::activity::NewDailyRechargeFetchRsp& reply);
  void onGetAward(const TarvoProto::activity::NewDailyRechargeAwardRsp& reply);
  std::vector<int> dropsToShow() const;
  void fillDrops();
  void checkHasRemind();

  std::map<int, NewRechargeDay> configs_;
  RewardTiers tiers_;
  TierState today_state_ = TierState::NOT_REACHED;
  int today_recharge_num_ = 0;
  std::optional<int> today_;
  ItemList today_items_;
  int cumu_recharge_count_ = 0;
};

inline NewDailyRechargeProxy& retrieveNewDailyRechargeProxy() { return retrieveProxy<NewDailyRechargeProxy>(); }

}  // namespace tarvo
