/*
 * Holds the recharge gifts by id, each with its terms, its counts of claims and its items. A fetch
 * replaces them all in onFetchData(), and fillDrops() adds the items after the drop lookup, before
 * the page is told. A claim's reply adjusts the counts of one gift in place, without a new fetch.
 * Both paths end in checkActivityRemind(), so that the activity's mark agrees with the counts
 * held.
 */
#include "models/activity/recharge_special_gift_proxy.h"

#include <algorithm>
#include <tuple>

#include "base/lookup.h"
#include "config/constants.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/flows/fetch_then_open.h"
#include "proto/activity.h"

namespace tarvo {

std::optional<RechargeSpecialGiftDataVO> RechargeSpecialGiftDataVO::create(int id, int got_times, int can_get_times,
                                                                           std::optional<Config> config) {
  if (id <= 0 || !config) return std::nullopt;
  return RechargeSpecialGiftDataVO{
      .id = id, .config = *config, .got_times = got_times, .can_get_times = can_get_times, .drop_items = {}};
}

// Moves one claim from earned to made: 1 made and 2 earned become 2 and 1. This keeps isCanGet()
// and isDone() current until the next fetch brings the server's own counts.
void RechargeSpecialGiftDataVO::onGetAwardOnce() {
  ++got_times;
  --can_get_times;
}

bool RechargeSpecialGiftProxy::reqFetchData(bool show) {
  return FetchThenOpen(*this, show ? Showing::OPEN : Showing::QUIET)
      .fetch(request(*this, pb::CSActivityCmd_OnRechargeWelfareFetch),
             [this](const pb::activity::RechargeWelfareFetchRsp& reply) { onFetchData(reply); })
      .lookUpDrops([this] {
        // Runs on what onFetchData() has stored, so the ids are those of the new reply.
        std::vector<int> ids;
        for (const auto& [id, gift] : rsg_data_) ids.push_back(gift.config.drop_id);
        return ids;
      })
      .then([this, show] {
        fillDrops();
        if (show) {
          sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_RECHARGE_SPECIAL_GIFT);
        } else {
          sendNotification(NOTI_ACTIVITY_RSG_FETCH);
        }
      })
      .start();
}

void RechargeSpecialGiftProxy::onFetchData(const pb::activity::RechargeWelfareFetchRsp& reply) {
  // The reply has two lists, the counts and the gifts' terms, joined here by id. A gift without
  // counts starts at 0 and 0; counts without a gift are dropped.
  std::map<int, std::pair<int, int>> counts;  // id to claims made and claims earned
  for (const auto& entry : reply.items()) counts[entry.id()] = {entry.hadgottimes(), entry.cangettimes()};
  rsg_data_.clear();
  for (const auto& entry : reply.awarditems()) {
    if (entry.awardid() <= 0) continue;
    const auto [got, can] = lookupOr(counts, entry.awardid(), std::pair{0, 0});
    const auto gift = RechargeSpecialGiftDataVO::create(entry.awardid(), got, can,
                                                        RechargeSpecialGiftDataVO::Config{
                                                            .id = entry.awardid(),
                                                            .welfare_recharge = entry.welfarerecharge(),
                                                            .welfare_limited = entry.welfarelimited(),
                                                            .drop_id = entry.dropid(),
                                                        });
    // If an id comes twice, the later entry stands. The gifts have no items yet; those come with
    // fillDrops().
    if (gift) rsg_data_.insert_or_assign(gift->id, *gift);
  }
  data_ready_ = true;
  checkActivityRemind();
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_RECHARGE_SPECIAL_GIFT);
}

void RechargeSpecialGiftProxy::fillDrops() {
  const DropIdProxy& drops = retrieveDropProxy();
  for (auto& [id, gift] : rsg_data_) {
    const ItemList* items = drops.getDropItemsByDropId(gift.config.drop_id);
    // A drop the proxy does not have leaves the gift in the list with no items.
    gift.setDropItems(items ? *items : ItemList{});
  }
}

// Changes nothing here; the counts move in onGetAward() when the server has answered.
void RechargeSpecialGiftProxy::reqGetAward(int award_id) {
  auto claim = request(*this, pb::CSActivityCmd_OnRechargeWelfareAward);
  claim->set_awardid(award_id);
  claim.send([this](const pb::activity::RechargeWelfareAwardRsp& reply) { onGetAward(reply); });
}

void RechargeSpecialGiftProxy::onGetAward(const pb::activity::RechargeWelfareAwardRsp& reply) {
  // An id that is no longer held leaves the counts alone, but the items paid are still shown. The
  // counts must change before checkActivityRemind() reads them.
  if (RechargeSpecialGiftDataVO* gift = lookup(rsg_data_, reply.awardid())) gift->onGetAwardOnce();
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  checkActivityRemind();
  sendNotification(NOTI_ACTIVITY_RSG_CHANGE, reply.awardid());
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_RECHARGE_SPECIAL_GIFT);
}

std::vector<const RechargeSpecialGiftDataVO*> RechargeSpecialGiftProxy::listRechargeSpecialGiftData() const {
  std::vector<const RechargeSpecialGiftDataVO*> gifts;
  for (const auto& [id, gift] : rsg_data_) gifts.push_back(&gift);
  std::ranges::sort(gifts, {}, [](const RechargeSpecialGiftDataVO* gift) {
    // False sorts before true, hence the negation: a claimable gift gives (false, ...) and leads,
    // even when its limit is reached. The pointers lead into rsg_data_, which the next fetch
    // clears, so they must not be kept across one.
    return std::tuple(!gift->isCanGet(), gift->isDone(), gift->id);
  });
  return gifts;
}

const RechargeSpecialGiftDataVO* RechargeSpecialGiftProxy::dataRechareSpecialGiftByID(int id) const {
  return lookup(rsg_data_, id);
}

void RechargeSpecialGiftProxy::checkActivityRemind() {
  const bool red = std::ranges::any_of(rsg_data_, [](const auto& entry) { return entry.second.isCanGet(); });
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT, red, true);
}

// The counts stay as they were; the claim just earned shows up in them after the next fetch.
void RechargeSpecialGiftProxy::onRechargeTargetDone() { sendNotification(NOTI_ACTIVITY_RSG_DONE); }

}  // namespace tarvo
