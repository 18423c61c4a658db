// The growth fund: bought once, it pays a reward for each level step the player reaches and for each step of the
// number of buyers that the server counts. Reward 1000 + n is claimed at bit n of the first mask, 2000 + n of the
// second.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/facade.h"
#include "frame/verdict.h"

namespace TarvoProto::activity {
class GrowthFundFetchRsp;
}

namespace tarvo {

struct ActivityGrowInfoRow;

struct GrowingFundData {
  bool is_bought = false;
  int bought_num = 0;
  std::uint32_t fund_level_bits = 0;
  std::uint32_t fund_return_bits = 0;
};

enum class FundReward { BY_LEVEL = 1, BY_BUYERS = 2 };

class ActivityGrowingFundProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ActivityGrowingFundProxy";

  // With `dont_show` the page is not shown.
  void reqFetchData(bool dont_show = false);
  void tryFetchData() { reqFetchData(true); }
  // Refused when it is bought already; the server checks the price and the VIP level.
  Verdict reqBuy();
  void reqAward(int award_id);

  const std::optional<GrowingFundData>& data() const { return data_; }
  bool hasGot(const ActivityGrowInfoRow& row) const;
  // Reached, whether or not it is bought.
  bool isReached(const ActivityGrowInfoRow& row) const;
  bool checkAllBought() const;
  // The tabs' marks: the lowest reward not yet claimed of each kind is reached.
  bool hasFundLevelRed() const { return hasKindRed(FundReward::BY_LEVEL); }
  bool hasFundReturnRed() const { return hasKindRed(FundReward::BY_BUYERS); }

 private:
  void onFetchData(const TarvoProto::activity::GrowthFundFetchRsp& reply, bool dont_show);
  void checkRedDot();
  bool hasKindRed(FundReward kind) const;
  // The reward's kind of the table; 0 for a reward it lacks.
  int setAwardGot(int award_id);

  std::optional<GrowingFundData> data_;
};

inline ActivityGrowingFundProxy& retrieveGrowingFundProxy() { return retrieveProxy<ActivityGrowingFundProxy>(); }

}  // namespace tarvo
