// Whether the home scene still owes the player the offer of the second day's hero. A login makes the proxy anew.
#pragma once

#include <optional>

#include "frame/facade.h"

namespace tarvo {

class SecondDayHeroTryProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.SecondDayHeroTryProxy";
  static constexpr int OFFER_DAY = 1;  // the seven-day event's open-day number on which it is made

  // `open_day` is the seven-day event's, as the server gave it; absent before the event's data has come.
  bool isNeedShow(std::optional<int> open_day) const { return !shown_ && open_day == OFFER_DAY; }
  void setShowState(bool shown) { shown_ = shown; }

 private:
  bool shown_ = false;
};

inline SecondDayHeroTryProxy& retrieveSecondDayHeroTryProxy() { return retrieveProxy<SecondDayHeroTryProxy>(); }

}  // namespace tarvo
