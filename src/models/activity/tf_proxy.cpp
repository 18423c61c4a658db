/*
 * Holds the feast's tiers in one list that the fetch, the claim and the page's own draws all work
 * on. A fetch rebuilds the list from the reply, then looks up what the tiers' drops contain, and
 * the page is shown after that. Claims and added draws change the tiers in place, announce the
 * change and end in tellRed, which passes the red mark on to the activity proxy.
 */
#include "models/activity/tf_proxy.h"

#include <algorithm>

#include "config/constants.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/flows/fetch_then_open.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr int PLACE_STRIDE = 1000;
constexpr int FLAG_BITS = 32;

}  // namespace

bool tierReceived(std::int32_t award_info, int place) {
  // The bounds on the place keep the shift below the width of the flags, and the unsigned cast
  // keeps a set top bit from being smeared downwards. Flags of 6, binary 110, mean that places 1
  // and 2 are received; bit 0 stands for no tier.
  return place > 0 && place < FLAG_BITS && ((static_cast<std::uint32_t>(award_info) >> place) & 1U) != 0;
}

bool TFProxy::reqFetchData() {
  return FetchThenOpen(*this)
      .fetch(request(*this, pb::CSActivityCmd_OnTreasureFeastFetch),
             [this](const pb::activity::TreasureFeastFetchRsp& reply) { onFetchData(reply); })
      .lookUpDrops([this] {
        // Gathered in a callback, since the list holds the new tiers only after the reply has been
        // taken in.
        std::vector<int> ids;
        for (const TFDataVO& tier : data_) ids.push_back(tier.drop_id);
        return ids;
      })
      .then([this] {
        fillDrops();
        data_ready_ = true;
        sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_TREASURE_FEAST);
      })
      .start();
}

void TFProxy::onFetchData(const pb::activity::TreasureFeastFetchRsp& reply) {
  data_.clear();
  for (int place = 1; const auto& entry : reply.awarditems()) {
    TFDataVO tier{.award_id = entry.awardid(), .extract_num = entry.extractnum(), .drop_id = entry.dropid()};
    tier.setProgress(reply.boughtnum());
    // The place moves on for unreceived tiers too, so it stays in step with the list.
    tier.setState(tierReceived(reply.awardinfo(), place++) ? TFDataVO::RECEIVED : 0);
    data_.push_back(std::move(tier));
  }
}

void TFProxy::fillDrops() {
  const DropIdProxy& drops = retrieveDropProxy();
  for (TFDataVO& tier : data_) {
    const ItemList* items = drops.getDropItemsByDropId(tier.drop_id);
    // A drop without items gives an empty list, which still differs from an award not yet filled
    // in.
    tier.setDropItems(items ? *items : ItemList{});
  }
}

void TFProxy::reqAward(int award_id) {
  auto claim = request(*this, pb::CSActivityCmd_OnTreasureFeastAward);
  claim->set_awardid(award_id);
  claim.send([this](const pb::activity::TreasureFeastAwardRsp& reply) { onAward(reply); });
}

void TFProxy::onAward(const pb::activity::TreasureFeastAwardRsp& reply) {
  // Award id 5003 gives place 3, so index 2; a multiple of 1000 gives 0, which the range check
  // below leaves out.
  const int place = reply.awardid() % PLACE_STRIDE;
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  if (place >= 1 && place <= std::ssize(data_)) {
    data_[static_cast<std::size_t>(place - 1)].setState(TFDataVO::RECEIVED);
    sendNotification(NOTI_ACTIVITY_TF_CHANGE);
  }
  tellRed();
}

void TFProxy::addDrawCount(int count) {
  if (count <= 0) return;
  // Each tier carries its own copy of the same count, so they advance together until the next
  // fetch sets them anew.
  for (TFDataVO& tier : data_) tier.addProgress(count);
  sendNotification(NOTI_ACTIVITY_TF_CHANGE);
  tellRed();
}

void TFProxy::tellRed() {
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_TREASURE_FEAST, isRed(), true);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_TREASURE_FEAST);
}

bool TFProxy::isRed() const {
  return std::ranges::any_of(data_, [](const TFDataVO& tier) { return tier.isCanFetch() && !tier.isReceived(); });
}

// Of four tiers with 1 and 2 received, 3 reached and 4 not, the order is 3, 4, 2, 1. The pointers
// lead into data_ and must not be kept across a fetch.
std::vector<const TFDataVO*> TFProxy::listData() const {
  std::vector<const TFDataVO*> listed;
  for (const TFDataVO& tier : data_) {
    if (tier.isCanFetch() && !tier.isReceived()) listed.push_back(&tier);
  }
  for (const TFDataVO& tier : data_) {
    if (!tier.isCanFetch() && !tier.isReceived()) listed.push_back(&tier);
  }
  for (auto tier = data_.rbegin(); tier != data_.rend(); ++tier) {
    if (tier->isReceived()) listed.push_back(&*tier);
  }
  return listed;
}

}  // namespace tarvo
