// The red-dot hub: the game server's reminders go to the models that own the features, and right after login one
// reminder carries every red dot at once, handed over without notifications.
#pragma once

#include "frame/facade.h"

namespace TarvoProto::remind {
class RedTips;
class RemindMsg;
}  // namespace TarvoProto::remind

namespace tarvo {

enum class REMIND_TYPE {
  Apply = 1,
  RetApply,
  Del,
  FrdMsg,
  Frd1,
  Frd2,
  DailyJob,
  Achievement,
  RedTips,
  Star,
  Task,
  NewCard,
  JoinUnion,
  SevenDay,
  Carnival,
  ForceQuitLm,
  GrowFund,
  PowerRankChange,
  LmBattleRivalStatChange,
  OnlineGift,
  TreasureFeast,
  RechargeWelfare,
  NewDailyRecharge,
  BePresentMorvath = 25,
  FestivalChanged,
  ForeverFightActivity,
};

class RemindProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.RemindProxy";

  void remindHandle(const TarvoProto::remind::RemindMsg& msg);
  void onLoginRedTipsData(const TarvoProto::remind::RedTips& tips);

  // Kept for the pub and the challenge's stars.
  int pubFreeTimes() const { return pub_free_times_; }
  int pveStarNum() const { return pve_star_num_; }

 private:
  void onCreate() override;
  void remindNewCards(const TarvoProto::remind::RedTips& tips);

  int pub_free_times_ = 0;
  int pve_star_num_ = 0;
};

inline RemindProxy& retrieveRemindProxy() { return retrieveProxy<RemindProxy>(); }

}  // namespace tarvo
