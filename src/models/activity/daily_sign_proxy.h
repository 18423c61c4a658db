// The month's sign-in calendar: a reward for each sign, doubled from a VIP level, whose missed half a signer below that
// level can claim once the level is reached; and five milestones for the count of signs.
#pragma once

#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::activity {
class VipSignFetchRsp;
}

namespace tarvo {

struct ActivitySignInfoRow;

enum class SignState {
  LATER = 0,           // not yet
  NOW = 1,             // today's, to sign
  GOT = 2,             // signed
  VIP_MISSED = 3,      // signed below the VIP level of its double
  VIP_MISSED_NOW = 4,  // signed below it, and the player's level now reaches it: the missed half can be claimed
};

struct DailySignCell {
  int day = 0;         // in the table, 1 to 31
  int vip_double = 0;  // the VIP level from which it is doubled; 0 for none
  BagItemVO item;
  std::optional<int> got_vip_level;  // at the sign or the compensation
  SignState state = SignState::LATER;
  const ActivitySignInfoRow* config = nullptr;

  bool isCanGetAward() const { return state == SignState::NOW || state == SignState::VIP_MISSED_NOW; }
  void refreshVIPState(int vip_level);
};

struct DailySignMilestone {
  int multi_day_count = 0;             // signs
  BagItemVO item;                      // the first of its drop, to show
  SignState state = SignState::LATER;  // LATER, NOW or GOT
};

class DailySignProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.DailySignProxy";

  // Asks the server's time first, then fetches and opens the sign-in screen.
  void reqDailySignAwardList();
  // On every entry into the town, without opening anything.
  void tryFetchData();
  void reqFetchData(bool open = true);
  void reqTodayAward();
  Verdict reqDailyVIPMissAward(int day);
  Verdict reqDailyMultiAward(int count);
  // From the login's marks: whether anything waits.
  void setTodayGotState(bool can_get);
  // After the player's VIP level changed.
  void refreshVIPState();

  const std::vector<DailySignCell>& getDailySignAwardList() const { return cells_; }
  const std::vector<DailySignMilestone>& getDailyMultiSignAwardList() const { return milestones_; }
  // The place (from 1) of the first cell that can be claimed, else today's.
  int getFirstCanGetAwardIndex() const;
  bool isTodayGot() const { return today_got_ == true; }
  int month() const { return month_; }
  int signsTaken() const;
  const DailySignCell* getTodayAward() const;
  // Also before anything is known: then the sign may well wait.
  bool isAnyAwardCanGet() const;

 private:
  void loadMonth(int month);
  void onFetch(const TarvoProto::activity::VipSignFetchRsp& reply);
  void setMonthFromClock();

  std::optional<bool> today_got_;  // none before the first fetch or login's marks
  int month_ = 0;
  int today_award_index_ = 0;
  std::vector<DailySignCell> cells_;
  std::vector<DailySignMilestone> milestones_;
  std::optional<int> pending_compensation_;
  std::optional<int> pending_milestone_;
};

inline DailySignProxy& retrieveDailySignProxy() { return retrieveProxy<DailySignProxy>(); }

}  // namespace tarvo
