// The hub of all timed activities: which are open, red and new. Each activity's own model sends its commands of
// proto/activity.proto itself, and reports here with setActivityInfo(). Ids are the ACTIVITY_ID_ constants.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/socket_mgr.h"
#include "frame/verdict.h"
#include "models/activity/activity_info.h"
#include "models/activity/routes.h"
#include "models/bag/bag_item.h"
#include "models/vip/vip_data.h"

namespace TarvoProto::activity {
class OpenTimeRsp;
class VIPPackageFetchRsp;
class VIPPackageBuyRsp;
}  // namespace TarvoProto::activity

namespace tarvo {

struct ActivityVipInfoRow;

// A card that pays every day: type 1 for a month, 2 for a year, and a third on the same page.
struct ActivityCard {
  int card_type = 0;
  int flag = 0;    // 0 not owned, 1 today's reward is claimable, 2 it is claimed
  int remain = 0;  // days
};

// A reward for a count of days logged in.
struct LoginVipData {
  int id = 0;
  const ActivityVipInfoRow* config = nullptr;
  int day = 0;   // the days logged in that earn it
  int flag = 0;  // 0 not reached, 1 claimable, 2 claimed

  bool isDone() const { return flag > 0; }
  bool isCanReceive() const { return flag == 1; }
};

// An entry of the red dots at login.
struct ActivityArg {
  int activity_id = 0;  // 2001 to 2003 stand for the cards
  int stat = 0;
  int card_sus_days = 0;
};

class ActivityProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ActivityProxy";

  // All three fetch the opening times; with `show` the reply opens the activity screen.
  void buildFetchActivity(Batch& batch, bool show = false);
  void reqActivityOpenTime() { reqActivity(false); }
  void reqActivity(bool show = true, std::optional<int> activity_id = {});
  bool dataReady() const { return ready_; }

  // Null until the activity has been mentioned; from then on the record lives as long as the proxy.
  const ActivityInfoVO* getActivityInfo(int id) const;
  // A copy; for an activity that was never mentioned, a blank one.
  std::optional<ActivityInfoVO> getActivityInfoOrCreate(int id) const;
  // What is left out stays.
  void setActivityInfo(int id, std::optional<bool> red, std::optional<bool> open = {});
  void handleActivityArgs(const std::vector<ActivityArg>& args);
  const std::array<ActivityCard, 3>& cardData() const { return card_data_; }
  int getMonthCardRemainDay() const { return card_data_[0].remain; }
  int getYearCardRemainDay() const { return card_data_[1].remain; }
  // With `is_update` the reply tells NOTI_ACTIVITY_STATE_CHANGE, else the card page is shown.
  void reqFetchDoubleCard(bool is_update = false);
  // Today's reward of an owned card.
  Verdict reqAwardDoubleCard(int type);
  // A card not owned, or one whose reward waits.
  bool cardRed() const;

  // The reward of the first recharge. With `is_outer` the reply opens its own layer, else its page on the activity
  // screen is told of it (NOTI_ACTIVITY_SHOW).
  void reqFetchFirst(bool is_outer = false);
  // Refused before it is sent unless the reward waits.
  Verdict reqAwardFirst();
  // 0 not recharged yet, 1 the reward waits, 2 collected; none before the first fetch.
  std::optional<int> firstChargeFlag() const { return first_flag_; }
  const ItemList& firstChargeAward() const { return first_award_; }

  // The rewards for days logged in; the reply shows their page.
  void reqFetchLoginVipInfo();
  Verdict reqLoginVipAward(int day);
  // Red while one waits, open until all are claimed.
  void checkLoginVipGift();
  const std::vector<LoginVipData>& loginVipList() const { return login_vip_list_; }
  int loginDays() const { return login_days_; }

  // The gift packages that each VIP level may buy once; the store fetches them before it opens.
  void buildFetchVipPackage(Batch& batch);
  const std::vector<VIPData>& listVIPData() const { return vip_data_; }
  void reqBuyVipPackage(int vip_level);
  bool checkVIPPackageRemind() const;

  // The home scene's activity button, and the activity screen's menu: without the activities that have a button of
  // their own.
  bool getActivityRed() const;
  bool getActivityNew() const;
  std::vector<const ActivityInfoVO*> getSortedData() const;
  // Those that get an icon in the home scene.
  std::vector<int> listDisplayIconActivitys() const;

  bool checkActivityIsNew(int id, std::optional<int> cycle) const;
  // The player has looked at it. False when it was not new.
  bool removeActivityNewRemindeByID(int id);

 private:
  ActivityInfoVO* recordOf(int id);
  void onOpenTimes(const pb::activity::OpenTimeRsp& reply);
  bool anyRunning(bool ActivityInfoVO::*flag) const;

  std::map<int, ActivityInfoVO> data_;
  void onVipPackages(const pb::activity::VIPPackageFetchRsp& reply);
  void onVipPackageBought(int asked_level, const pb::activity::VIPPackageBuyRsp& reply);

  std::array<ActivityCard, 3> card_data_{{{1}, {2}, {3}}};
  std::vector<VIPData> vip_data_;
  bool ready_ = false;
  std::optional<int> first_flag_;
  std::vector<LoginVipData> login_vip_list_;  // by day
  int login_days_ = 0;
  ItemList first_award_;
};

inline ActivityProxy& retrieveActivityProxy() { return retrieveProxy<ActivityProxy>(); }

}  // namespace tarvo
