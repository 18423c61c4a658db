// The cumulative recharge: tiers of diamonds bought within the activity's present cycle, as the server lists them in
// each fetch. Tier n of a cycle is the row 1000 * cycle + n; the tiers run from 1 without a gap.
#pragma once

#include <optional>
#include <vector>

#include "base/calendar.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/flows/reward_tiers.h"

namespace TarvoProto::activity {
class CumulateRechargeFetchRsp;
}

namespace tarvo {

class ActivityCumuChargeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ActivityCumuChargeProxy";

  // With `show` the activity screen shows the page once the data are in; with `with_time` the server's clock is
  // asked too. Nothing is sent once the activity's time has run out.
  void fetchData(bool show = true, bool with_time = true);
  // Quietly, once a login, while the activity runs.
  void tryFetchData();
  Verdict reqAward(int award_id);

  bool isAnyAwardCanGet() const { return tiers_.hasClaimable(); }
  // Claimable, then not reached, then claimed; by index within each.
  std::vector<const RewardTier*> getOrderAwardList() const;
  const RewardTiers& tiers() const { return tiers_; }
  int getDiamondCount() const { return diamond_count_; }
  // When the activity's present period ends, on the server's clock; none while it is not known.
  std::optional<TimeStamp> endTime() const;
  // The unit that the page's title and the town's icon show; 0 for none.
  int getDisplayUnitID() const { return display_unit_id_; }
  bool isReady() const { return data_sync_ready_; }

 private:
  void onFetch(const TarvoProto::activity::CumulateRechargeFetchRsp& reply);
  void fillDrops();
  void tell(bool show);

  RewardTiers tiers_;
  std::vector<std::pair<int, int>> drops_;  // tier id to drop id
  std::vector<int> drop_ids_;               // of all rows, in the order of their first mention
  int diamond_count_ = 0;
  int display_unit_id_ = 0;
  bool data_sync_ready_ = false;
};

inline ActivityCumuChargeProxy& retrieveCumuChargeProxy() { return retrieveProxy<ActivityCumuChargeProxy>(); }

}  // namespace tarvo
