// The limited-time exchange: goods for diamonds, each a number of times a cycle. The player may switch on a reminder
// for a row, kept per user: a reminded row that can be afforded lights the activity's mark.
#pragma once

#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"

namespace TarvoProto::activity {
class CarnivalLimitedFetchRsp;
}

namespace tarvo {

struct TimeExchangeRow {
  int id = 0;
  int goods_id = 0;
  int number = 0;
  int price_old = 0;
  int price_new = 0;
  int discount = 0;
  int count_ltd = 0;
  int remain_times = 0;
  bool remind_enabled = false;

  bool isCanExchange() const { return remain_times > 0; }
};

class ActivityTimeExchangeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ActivityTimeExchangeProxy";
  static constexpr std::string_view REMIND_USER_DATA_KEY = "activity_time_exchange";

  void reqFetchData(bool show = true);
  void tryFetchData();
  // Refused once the activity's time has run out.
  Verdict reqBuy(int id);
  // Before the first fetch the mark stays as the login left it.
  void onDiamondChg(int) {
    if (data_ready_) checkCanRemind();
  }

  const TimeExchangeRow* dataByID(int id) const;
  // Reminded rows with exchanges left, then the others with exchanges left (the latest first), then the spent ones.
  std::vector<const TimeExchangeRow*> listData() const;
  bool setRemindEnabled(int id, bool on);
  std::optional<bool> getRemindEnabled(int id) const;
  bool isReady() const { return data_ready_; }

 private:
  void onFetchData(const TarvoProto::activity::CarnivalLimitedFetchRsp& reply, bool show);
  void checkCanRemind();

  std::vector<TimeExchangeRow> data_;
  bool data_ready_ = false;
};

inline ActivityTimeExchangeProxy& retrieveTimeExchangeProxy() { return retrieveProxy<ActivityTimeExchangeProxy>(); }

}  // namespace tarvo
