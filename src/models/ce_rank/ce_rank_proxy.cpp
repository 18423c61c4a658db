/*
 * Keeps the power ranking and the gift tiers of two activities, and tells the activity screens
 * when either changes. Replies rebuild the lists whole: the ranking is filled up with vacant
 * places, and the tiers are made from the config table with the server's states laid over them.
 * Between fetches, a claim or a rise in power changes single tiers in place. The red mark of the
 * gift activity follows the tiers' flags, where 0 is not reached, 1 claimable and 2 claimed.
 */
#include "models/ce_rank/ce_rank_proxy.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_power_info_config.h"
#include "config/tables/activity_rank_power_config.h"
#include "config/tables/param_base_config.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "models/ce_rank/notifications.h"
#include "models/ce_rank/routes.h"
#include "models/flows/fetch_then_open.h"
#include "models/player/player_proxy.h"
#include "proto/power.h"

namespace tarvo {
namespace {

using namespace pb::power;

// May be null, so callers check it before they read the open, red or outdated marks.
const ActivityInfoVO* giftRecord() {
  return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
}

}  // namespace

// Only the lookup by power can fail; with a row given there is always a value, which onFetchAward
// relies on. The result points to the table's row and does not copy it.
std::optional<CEGiftDataVO> CEGiftDataVO::initialized(int power, const ActivityPowerInfoRow* row, int flag,
                                                      bool is_outdate) {
  if (!row) {
    const auto& rows = configReader().rows(ACTIVITY_POWER_INFO_CONFIG);
    const auto found = std::ranges::find(rows, power, &ActivityPowerInfoRow::power);
    if (found == rows.end()) {
      logWarn("can not find Activity-power-info config by Combat-Effectiveness:{}", power);
      return std::nullopt;
    }
    row = &*found;
  }
  return CEGiftDataVO{.id = row->id, .config = row, .ce_value = row->power, .flag = flag, .is_outdate = is_outdate};
}

// Fills a place nobody holds: it has a rank and shows the threshold as its power, and the other
// fields keep their defaults.
CERankDataVO CERankDataVO::vacant(int rank) { return {.rank = rank, .ce_value = CERankProxy::rankThreshold()}; }

std::int64_t CERankProxy::rankThreshold() { return configReader().param(Param::POWER_RANK_THRESHOLD); }

void CERankProxy::onCreate() {
  for (const ActivityRankPowerRow& band : configReader().rows(ACTIVITY_RANK_POWER_CONFIG)) {
    // The highest self_high of the bands, so the order of the table's rows does not matter.
    // onFetchRank fills the list up to this rank.
    ce_rank_max_ = std::max(ce_rank_max_, band.self_high);
  }
}

// A fetch of either kind calls off an opening of the dialog that still waits for its replies.
void CERankProxy::reqFetchRankData() {
  ++opening_;
  request(*this, pb::CSPowerCmd_FetchRank).send([this](const FetchRankRsp& reply) { onFetchRank(reply); });
}

void CERankProxy::reqFetchData() {
  ++opening_;
  request(*this, pb::CSPowerCmd_Fetch).send([this](const FetchRsp& reply) { onFetchAward(reply); });
}

// The two replies come as one batch, and the dialog opens once after both; a refusal of either opens nothing. The
// gifts are asked for only while their activity runs: their reply marks the activity open, and would put a closed
// one in the activity screen's menu.
void CERankProxy::reqOpenCEActivityLayer() {
  // Each request takes a new number, and the dialog opens only if its own is still the latest.
  // Opening as 5, a later reqFetchData makes the counter 6, so 5 no longer matches and nothing
  // opens.
  const int opening = ++opening_;
  FetchThenOpen open(*this);
  if (isGiftActivityEnabled())
    open.fetch(request(*this, pb::CSPowerCmd_Fetch), [this](const FetchRsp& reply) { onFetchAward(reply); });
  open.fetch(request(*this, pb::CSPowerCmd_FetchRank), [this](const FetchRankRsp& reply) { onFetchRank(reply); })
      .open([this, opening]() -> std::optional<ViewRequest> {
        if (opening != opening_) return std::nullopt;
        return CE_ACTIVITY_LAYER.with({});
      })
      .start();
}

void CERankProxy::tryFetchCEGift() {
  // Fetches only until the first reply has come; later changes arrive through onCEChange and
  // reqAward.
  if (!ce_gift_ready_ && isGiftActivityEnabled()) reqFetchData();
}

bool CERankProxy::isGiftActivityEnabled() const {
  const ActivityInfoVO* info = giftRecord();
  return info && info->open;
}

void CERankProxy::onFetchRank(const FetchRankRsp& reply) {
  rank_list_.clear();
  for (const RankRow& row : reply.rankinfo().rankinfos()) {
    // Caps what is taken from the server; the filling below goes by ce_rank_max_ instead.
    if (std::ssize(rank_list_) >= LISTED) break;
    rank_list_.push_back({.uid = row.uid(),
                          .rank = row.rank(),
                          .name = row.name(),
                          .level = row.level(),
                          .image = row.imageid(),
                          .ce_value = row.power()});
  }
  // Goes on from the number of rows, not from the last row's rank: 3 rows and a maximum of 50 give
  // vacant places 4 to 50.
  for (int rank = static_cast<int>(rank_list_.size()) + 1; rank <= ce_rank_max_; ++rank) {
    rank_list_.push_back(CERankDataVO::vacant(rank));
  }
  const int mine = reply.currank();
  // The offset is the player's zero-based place in the list, or the maximum for a rank beyond it.
  // With a maximum of 50, rank 8 gives 7 and rank 60 gives 50.
  mine_rank_info_ = {.mine_rank = mine,
                     .mine_ce_value = reply.curpower(),
                     .apart_ce_value = reply.apartpower(),
                     .offset_rank = mine > ce_rank_max_ ? ce_rank_max_ : mine - 1};
  sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_COMBAT_EFFECTIVENESS_RANKED);
}

void CERankProxy::onFetchAward(const FetchRsp& reply) {
  std::map<int, int> states;
  // Keyed by power, as the reply names tiers by it; if a power comes twice, the last state stays.
  for (const Award& award : reply.awardinfo().awards()) states[award.power()] = award.stat();
  const ActivityInfoVO* info = giftRecord();
  const bool outdate = info && info->is_outdate;
  ce_gift_list_.clear();
  for (const ActivityPowerInfoRow& row : configReader().rows(ACTIVITY_POWER_INFO_CONFIG)) {
    const auto state = states.find(row.power);
    // A tier the server does not mention gets flag 0.
    const std::optional<CEGiftDataVO> tier =
        CEGiftDataVO::initialized(row.power, &row, state == states.end() ? 0 : state->second, outdate);
    // Keeps the list ascending by id whatever the table's order; onCEChange and listGiftData both
    // go by that order.
    const auto place = std::ranges::upper_bound(ce_gift_list_, tier->id, {}, &CEGiftDataVO::id);
    ce_gift_list_.insert(place, *tier);
  }
  for (const auto& [power, state] : states) {
    // Looks in the finished list, so it has to follow the loop above. States without a tier are
    // logged and otherwise ignored.
    if (!giftByPower(power)) logWarn("can not find Activity-power-info config by Combat-Effectiveness:{}", power);
  }
  ce_gift_ready_ = true;
  checkCEGift();
  // 0 names no single tier, as the whole list is new; reqAward sends the id of the tier it
  // changed.
  sendNotification(NOTI_ACTIVITY_CE_GIFT_CHANGE, 0);
  sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
}

const CEGiftDataVO* CERankProxy::giftByPower(int power) const {
  const auto tier = std::ranges::find(ce_gift_list_, power, &CEGiftDataVO::ce_value);
  return tier == ce_gift_list_.end() ? nullptr : &*tier;
}

// The tier is looked up by the power in the reply, not the one asked for. The items are shown
// first, so the player sees them even when no tier matches.
void CERankProxy::reqAward(int power) {
  auto claim = request(*this, pb::CSPowerCmd_Award);
  claim->set_power(power);
  claim.send([this](const AwardRsp& reply) {
    utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
    const auto tier = std::ranges::find(ce_gift_list_, reply.power(), &CEGiftDataVO::ce_value);
    if (tier == ce_gift_list_.end()) return;
    tier->flag = 2;
    checkCEGift();
    sendNotification(NOTI_ACTIVITY_CE_GIFT_CHANGE, tier->id);
  });
}

// Sets the red mark from all the flags, so claiming one of two claimable tiers leaves it on and
// claiming the last turns it off.
void CERankProxy::checkCEGift() {
  const bool red = std::ranges::any_of(ce_gift_list_, [](const CEGiftDataVO& tier) { return tier.flag == 1; });
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT, red, true);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
}

// Marks at most one tier a call, and none while the activity already shows red: the next fetch brings the rest.
void CERankProxy::onCEChange() {
  if (!ce_gift_ready_) return;
  const ActivityInfoVO* info = giftRecord();
  if (!info || info->is_outdate || info->red) return;
  const int power = retrievePlayerProxy().playerCEValue();
  for (CEGiftDataVO& tier : ce_gift_list_) {
    // Takes the first tier by id that is unreached and within the player's power. With tiers 100,
    // 200 and 300, the first claimed, a power of 350 marks 200 and leaves 300.
    if (tier.flag != 0 || tier.ce_value > power) continue;
    tier.flag = 1;
    retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT, true);
    sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
    sendNotification(NOTI_ACTIVITY_CE_GIFT_CHANGE, 0);
    return;
  }
}

// Unclaimed tiers come first in id order, then the claimed ones backwards: with 1 to 3 of 5
// claimed, the order is 4, 5, 3, 2, 1. The pointers lead into ce_gift_list_ and must not be kept
// past the next onFetchAward, which clears it.
std::vector<const CEGiftDataVO*> CERankProxy::listGiftData() const {
  std::vector<const CEGiftDataVO*> open;
  std::vector<const CEGiftDataVO*> claimed;
  for (const CEGiftDataVO& tier : ce_gift_list_) (tier.isReceived() ? claimed : open).push_back(&tier);
  open.insert(open.end(), claimed.rbegin(), claimed.rend());
  return open;
}

}  // namespace tarvo
