// Whether the home scene still owes the player the offer of the second day's hero. A login makes the proxy anew.
#pragma once

#include "frame/facade.h"
#include "models/activity/seven_day_proxy.h"

namespace tarvo {

class SecondDayHeroTryProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.SecondDayHeroTryProxy";
  static constexpr int OFFER_DAY = 1;  // the seven-day event's open-day number on which it is made

  // The seven-day event's open day as its last fetch gave it, which is 0 before the first.
  bool isNeedShow() const { return !shown_ && retrieveSevenDayProxy().numberOpenDay() == OFFER_DAY; }
  void setShowState(bool shown) { shown_ = shown; }

 private:
  bool shown_ = false;
};

inline SecondDayHeroTryProxy& retrieveSecondDayHeroTryProxy() { return retrieveProxy<SecondDayHeroTryProxy>(); }

}  // namespace tarvo
