// The pub's card draw: the draw table by day and type, the server's counts, and whether the player can pay.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/draw_card_info_config.h"
#include "frame/facade.h"
#include "frame/verdict.h"

namespace TarvoProto::pub {
class FetchRsp;
class LotteryRsp;
}  // namespace TarvoProto::pub

namespace tarvo {

// The draw types, one panel of the pub each.
inline constexpr int DRAW_TYPE_SINGLE = 1;
inline constexpr int DRAW_TYPE_FIVE = 2;
inline constexpr int DRAW_TYPE_TEN = 3;
inline constexpr int DRAW_TYPE_GOLD = 4;

struct PubDrawCount {
  int today_times = 0;  // the server's count of draws of the type
  bool is_first = false;
};

class PubProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PubProxy";

  void reqFetch();
  void reqDrawCard(int type);
  // Fetches; this and every later fetch reply opens the pub.
  void reqOpenPubLayer();

  const DrawCardInfoRow* configDrawCard(int type, std::optional<int> day = std::nullopt) const;
  int priceByType(int type, std::optional<int> day = std::nullopt) const;
  std::vector<int> listDisplayItems(std::optional<int> day = std::nullopt) const;
  // Refused with the text to float when the price is not covered.
  Verdict isCanDrawCard(int type) const;
  bool isCanDrawCardByTicket() const;
  bool isFirstDraw(int) const { return false; }
  // Draws left in the running cycle, 99 before the counts are known.
  int timesDrawCard2() const { return cycleLeft(DRAW_TYPE_FIVE, 251); }
  int timesDrawCard3() const { return cycleLeft(DRAW_TYPE_TEN, 252); }

 private:
  void onCreate() override;
  void onFetch(const TarvoProto::pub::FetchRsp& reply);
  void onDrawCard(const TarvoProto::pub::LotteryRsp& reply);
  int cycleLeft(int type, int param) const;

  int cur_day_ = 1;
  std::map<int, PubDrawCount> info_tab_;
  std::map<int, std::map<int, const DrawCardInfoRow*>> config_tab_;  // by type, then day
  std::map<int, std::vector<int>> display_items_;                    // by day
  bool auto_open_layer_ = false;
};

inline PubProxy& retrievePubProxy() { return retrieveProxy<PubProxy>(); }

}  // namespace tarvo
