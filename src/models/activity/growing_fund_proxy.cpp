/*
 * Holds the fund's purchase state and two claim masks as the server last told them, and works out
 * with the config table which rewards are claimed or reached and whether the activity shows its
 * red dot. A fetch replaces all of the data, and a purchase asks for a new fetch, while a claim
 * just sets its own bit locally. Until the first fetch there is no data: no reward counts as
 * claimed and the dot stays off. Fetches and claims both end in a new check of the dot.
 */
#include "models/activity/growing_fund_proxy.h"

#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_grow_info.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/routes.h"
#include "models/flows/reward_tiers.h"
#include "models/player/player_proxy.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr int KIND_STRIDE = 1000;
constexpr int BITS = 32;

// Reward 2003 gives bit 3. Callers compare the result with BITS before they shift, since shifting
// a 32-bit value by 32 or more is undefined.
int bitOf(int award_id) { return award_id % KIND_STRIDE; }

}  // namespace

void ActivityGrowingFundProxy::reqFetchData(bool dont_show) {
  request(*this, pb::CSActivityCmd_GrowthFundFetch)
      .quietly(dont_show)
      .send([this, dont_show](const pb::activity::GrowthFundFetchRsp& reply) { onFetchData(reply, dont_show); });
}

void ActivityGrowingFundProxy::onFetchData(const pb::activity::GrowthFundFetchRsp& reply, bool dont_show) {
  data_ = GrowingFundData{.is_bought = reply.isbought() == 1,
                          .bought_num = reply.boughtnum(),
                          .fund_level_bits = maskFromWire(reply.fundinfofirst()),
                          .fund_return_bits = maskFromWire(reply.fundinfosecond())};
  checkRedDot();
  if (!dont_show) sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_GROWING_FUND);
  // Has to come after checkRedDot, which passes true as the last argument and would undo the false
  // set here once every reward is claimed.
  if (checkAllBought()) retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_GROWING_FUND, false, false);
}

// Before the first fetch the state is unknown, so the request goes out and the server decides.
Verdict ActivityGrowingFundProxy::reqBuy() {
  if (data_ && data_->is_bought) return refuse("GROWING_FUND_BOUGHT");
  request(*this, pb::CSActivityCmd_BuyGrowthFund).send([this] {
    floatMsg(tr("SHOP_BUY_SUCCEED"));
    // Fetches again because the reply to the purchase is not used for the state; with the default
    // argument the page is shown with the new data.
    reqFetchData();
  });
  return ALLOWED;
}

// Sends any id without a check here. What gets marked as claimed is the id in the reply, not the
// one asked for.
void ActivityGrowingFundProxy::reqAward(int award_id) {
  auto claim = request(*this, pb::CSActivityCmd_GrowthFundAward);
  claim->set_awardid(award_id);
  claim.send([this](const pb::activity::GrowthFundAwardRsp& reply) {
    utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
    // The bit must be set before checkRedDot runs, or the reward just claimed would still light
    // the dot.
    const int type_reward = setAwardGot(reply.awardid());
    sendNotification(NOTI_ACTIVITY_GROWING_FUND_UPDATE, {.award_id = reply.awardid(), .type_reward = type_reward});
    checkRedDot();
  });
}

// Claiming 1005 of kind 1 sets bit 5 of the level mask, so a mask of 0 becomes 32. Besides an
// unknown reward, missing data or a bit past the mask also gives 0 and changes nothing.
int ActivityGrowingFundProxy::setAwardGot(int award_id) {
  const ActivityGrowInfoRow* row = configReader().read(ACTIVITY_GROW_INFO, award_id);
  if (!row || !data_ || bitOf(award_id) >= BITS) return 0;
  std::uint32_t& bits = row->type_reward == 1 ? data_->fund_level_bits : data_->fund_return_bits;
  bits |= 1U << bitOf(award_id);
  return row->type_reward;
}

// Reads the same bit that setAwardGot sets: with a level mask of 5, rewards 1000 and 1002 are
// claimed and 1001 is not.
bool ActivityGrowingFundProxy::hasGot(const ActivityGrowInfoRow& row) const {
  if (!data_ || bitOf(row.id) >= BITS) return false;
  const std::uint32_t bits = row.type_reward == 1 ? data_->fund_level_bits : data_->fund_return_bits;
  return (bits >> bitOf(row.id) & 1U) != 0;
}

// Kind 1 is measured by the player's current level, so it can change without a fetch; other kinds
// by the number of buyers last fetched, or 0 before that.
bool ActivityGrowingFundProxy::isReached(const ActivityGrowInfoRow& row) const {
  const int reached = row.type_reward == 1 ? retrievePlayerProxy().playerLevel() : (data_ ? data_->bought_num : 0);
  return row.type_num <= reached;
}

void ActivityGrowingFundProxy::checkRedDot() {
  ActivityProxy& activity = retrieveActivityProxy();
  if (!data_ || !data_->is_bought) {
    // Without a purchase nothing can be claimed, so the dot is off even when rewards are reached.
    activity.setActivityInfo(ACTIVITY_ID_GROWING_FUND, false, true);
    return;
  }
  const auto& rows = configReader().rows(ACTIVITY_GROW_INFO);
  const bool red =
      std::ranges::any_of(rows, [this](const ActivityGrowInfoRow& row) { return !hasGot(row) && isReached(row); });
  activity.setActivityInfo(ACTIVITY_ID_GROWING_FUND, red, true);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_GROWING_FUND);
}

// Needs the purchase as well as every row's bit. A row whose bit lies past the mask keeps this
// false.
bool ActivityGrowingFundProxy::checkAllBought() const {
  if (!data_ || !data_->is_bought) return false;
  const auto& rows = configReader().rows(ACTIVITY_GROW_INFO);
  return std::ranges::all_of(rows, [this](const ActivityGrowInfoRow& row) { return hasGot(row); });
}

// Tries the ids of one kind upwards, 2000 to 2031 for BY_BUYERS, skipping those the table lacks.
// The first unclaimed row decides alone, so a later reached one is not seen here, whereas
// checkRedDot looks at all rows.
bool ActivityGrowingFundProxy::hasKindRed(FundReward kind) const {
  if (!data_ || !data_->is_bought) return false;
  for (int bit = 0; bit < BITS; ++bit) {
    const ActivityGrowInfoRow* row =
        configReader().read(ACTIVITY_GROW_INFO, static_cast<int>(kind) * KIND_STRIDE + bit);
    if (row && !hasGot(*row)) return isReached(*row);
  }
  return false;
}

}  // namespace tarvo
