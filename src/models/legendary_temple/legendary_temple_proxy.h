// The legendary temple: a timed event in which a legendary hero is drawn for diamonds. The VIP level decides whether a
// player may enter, draw and invite friends; an invited friend may draw for a while from the invitation on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "frame/facade.h"
#include "frame/verdict.h"

namespace TarvoProto::morvath {
class Dependent;
class FetchRsp;
}  // namespace TarvoProto::morvath

namespace tarvo {

enum class SYS_STATE_FLAG { NONE = 0, BE_INVITE = 1, LIMT = 2, OPEN = 3, TIME_OVER = 4 };

// A friend in the invitation flow.
struct LTFriendDataVO {
  std::int64_t uid = 0;
  std::string name;
  std::int64_t image = 0;  // the packed head info
  TimeStamp be_invite_stamp = 0;

  static LTFriendDataVO createWithCSCode(const TarvoProto::morvath::Dependent& record);
  // Now, by the server's clock, when no stamp is given.
  void toBeInvite(std::optional<TimeStamp> stamp = std::nullopt);
  bool isInvited() const { return be_invite_stamp > 0; }
  TimeStamp timeRemainInvited() const;
  bool isInviedAvailable() const { return timeRemainInvited() > 0; }
};

struct LegendaryConfig {
  TimeStamp open_time = 0;
  TimeStamp value_time = 0;  // -1: no end
  int is_spe_legend = 0;
  int legend_unit_id = 0;
  TimeStamp spe_open_time = 0;
  TimeStamp sep_value_time = 0;
};

struct LegendCycleConfig {
  int id = 0;
  int morvath = 0;
  int show_legend = 0;
  int extra_drop = 0;
};

struct PartnerCycleConfig {
  int id = 0;
  int together_hero = 0;
  std::array<int, 3> show_hero{};
  int extra_drop = 0;
};

class LegendaryTempleProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.LegendaryTempleProxy";
  static constexpr int DEFAULT_HERO = 67;
  static constexpr int RESULT_OVERDUE = 1004401;
  static constexpr int RESULT_NOT_OPEN = 1000115;

  int priceDrawCard() const { return draw_price_; }
  bool isCanDrawByPrice() const;
  // -1 for an event without end; 0 before any event is known and once it is over.
  TimeStamp getSysRemainTime() const;
  std::optional<int> getLegendaryHeroID() const;
  std::vector<int> listPartnerHeros() const;
  const std::vector<LTFriendDataVO>& listInvitedFriend() const { return invite_friends_; }
  std::vector<LTFriendDataVO> listFriends() const;
  TimeStamp timeRemainBeInvited() const;
  bool isBeInviteFriend() const { return sys_state_flag_ == SYS_STATE_FLAG::BE_INVITE; }
  bool isCanOpenLTLayer() const;
  bool isOpenSysBySysFlag() const;
  bool isCanDisplayActivity() const;
  bool isOpenSysByVip() const;
  Verdict isCanInviteFriend() const;
  int timesInviteFriend() const;
  bool dataReady() const { return data_ready_; }
  SYS_STATE_FLAG sysStateFlag() const { return sys_state_flag_; }
  int drawTimes() const { return draw_times_; }
  // The invitation's length in whole hours, rounded up.
  int inviteHours() const;

  bool reqFetchData(bool open_layer = true, bool open_activity = false);
  void tryFetchData();
  bool reqDraw();
  bool reqInviteFriend(std::int64_t uid);
  bool reqFetchFriendInfo(bool open = true);
  void reqOpenLTLayer() { reqFetchData(); }
  void reqOpenInviteFriendLayer() { reqFetchFriendInfo(true); }
  void reqOpenLTActivityLayer();
  void openLTLayer();
  void openInviteFriendLayer();
  void openLTActivityLayer();
  void refreshSysTypeFlag();
  bool setSysStateFlag(SYS_STATE_FLAG value, bool force = false);

 private:
  void onCreate() override;
  void onFetchData(const TarvoProto::morvath::FetchRsp& reply);
  void onFetchRefused(int result);

  SYS_STATE_FLAG sys_state_flag_ = SYS_STATE_FLAG::NONE;
  bool data_ready_ = false;
  int draw_price_ = 0;
  int be_invite_time_ = 0;
  std::optional<LegendaryConfig> legendary_config_;
  TimeStamp be_invite_stamp_ = 0;
  int draw_times_ = 0;
  std::optional<LegendCycleConfig> cur_cycle_config_;
  PartnerCycleConfig cur_partner_config_;
  std::vector<LTFriendDataVO> invite_friends_;
  std::map<std::int64_t, LTFriendDataVO> lt_friends_;
  bool is_open_layer_ = false;
  bool is_open_activity_layer_ = false;
  bool is_open_friend_layer_ = false;
  std::optional<std::int64_t> save_invite_fuid_;
};

inline LegendaryTempleProxy& retrieveLegendaryTempleProxy() { return retrieveProxy<LegendaryTempleProxy>(); }

}  // namespace tarvo
