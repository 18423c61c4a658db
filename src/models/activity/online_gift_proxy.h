// The chain of gifts for time spent online, one reward tier a gift. The gifts come in the server's table
// "OnlineReward"; the next one is always the row after the last claimed, and it is reached by the time online since.
#pragma once

#include <map>
#include <optional>

#include "base/calendar.h"
#include "frame/facade.h"
#include "models/flows/reward_tiers.h"

namespace TarvoProto::activity {
class OnlineGiftFetchRsp;
class OnlineGiftAwardRsp;
}  // namespace TarvoProto::activity

namespace tarvo {

struct OnlineGiftRow {
  int id = 0;
  int need_time = 0;  // seconds online, counted from the claim of the gift before
  int drop_id = 0;
};

class OnlineGiftProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.OnlineGiftProxy";
  // What getCurGiftRemainTime() answers while there is nothing to wait for.
  static constexpr int NEVER = 999999;

  bool isSysOpen() const;
  bool isReady() const { return data_ready_; }
  bool isFinish() const { return data_ready_ && !nextGift(); }
  const OnlineGiftRow* getConfigByID(int id) const;
  int getCurGiftRemainTime() const;

  // Only the next gift is ever claimable, once its time online has passed.
  const RewardTiers& tiers();

  void tryFetchData();
  void reqFetchData();
  void reqGetGift(int id);
  void reqGetCurrentGift() { reqGetGift(got_index_ + 1); }
  // The next gift's items, with a count-down for a title.
  void reqDisplayAwards();
  void onPlayerLevelChg() { tryFetchData(); }

 private:
  const OnlineGiftRow* nextGift() const { return getConfigByID(got_index_ + 1); }
  void sendFetch();
  void onFetchData(const TarvoProto::activity::OnlineGiftFetchRsp& reply);
  void onGetGift(const TarvoProto::activity::OnlineGiftAwardRsp& reply);
  void updateTiers();

  bool data_ready_ = false;
  std::map<int, OnlineGiftRow> configs_;
  RewardTiers tiers_;
  int got_index_ = 0;
  int total_time_ = 0;
  TimeStamp refresh_stamp_ = 0;
};

inline OnlineGiftProxy& retrieveOnlineGiftProxy() { return retrieveProxy<OnlineGiftProxy>(); }

}  // namespace tarvo
