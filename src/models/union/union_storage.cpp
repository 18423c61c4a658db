// The union model's storage and chest: what members give and take for contribution points, the spoils that officers
// hand out, and the chest's gift bags and levels.
#include "models/union/union_proxy.h"

#include <algorithm>

#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/item_info_config.h"
#include "config/tables/msg_info_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "models/chat/msg_center_proxy.h"
#include "models/player/player_proxy.h"
#include "models/union/notifications.h"
#include "proto/lm.h"

namespace tarvo {
namespace {

using namespace pb::lm;

constexpr int ITEM_QUALITY_TOLD_IN_CHAT = 4;

// An item missing from the table is not told in chat; the quality limit itself is included, so 4
// is told and 3 is not.
bool toldInChat(int item_id) {
  const ItemInfoRow* row = configReader().read(ITEM_INFO_CONFIG, item_id);
  return row && row->item_quality >= ITEM_QUALITY_TOLD_IN_CHAT;
}

// An unknown item gives an empty name, so the message is still shown, only without it.
std::string itemName(int item_id) {
  const ItemInfoRow* row = configReader().read(ITEM_INFO_CONFIG, item_id);
  return row ? row->item_name : std::string();
}

}  // namespace

std::vector<StorageItemDataVO> UnionProxy::listStorageItems(StorageFilter filter) const {
  if (!storage_) return {};
  if (filter == StorageFilter::ALL) return storage_->storageitems;
  std::vector<StorageItemDataVO> list;
  for (const StorageItemDataVO& item : storage_->storageitems) {
    // A storage item may lack its table row; type 0 then stands in, so that no null is
    // dereferenced.
    const int type = item.config ? item.config->item_type : 0;
    // ALL has returned above, so whatever is not PIECES is GRAPHS here. Both kinds take in their
    // binding variant.
    const bool wanted = filter == StorageFilter::PIECES ? type == ITEM_TYPE_PIECE || type == ITEM_TYPE_BINDING_PIECE
                                                        : type == ITEM_TYPE_GRAPH || type == ITEM_TYPE_BINDING_GRAPH;
    if (wanted) list.push_back(item);
  }
  return list;
}

// The pointer leads into the held storage: a new storage reply, or an exchange that erases an
// entry, makes it invalid.
const StorageItemDataVO* UnionProxy::dataStorageItem(int item_id) const {
  if (!storage_) return nullptr;
  const auto found = std::ranges::find(storage_->storageitems, item_id, &StorageItemDataVO::id);
  return found == storage_->storageitems.end() ? nullptr : &*found;
}

// Those not yet given spoils first, then the week's greatest contribution, then the oldest account.
void UnionProxy::sortSpoilsMemberInfo() {
  // The uid settles ties, so equal members do not change places between sorts. With uid 7 and uid
  // 3 both waiting at 50, and uid 9 served at 900, the order is 3, 7, 9.
  std::ranges::sort(spoils_members_, [](const auto& a, const auto& b) {
    if (a.is_distribute != b.is_distribute) return !a.is_distribute;
    if (a.week_v != b.week_v) return a.week_v > b.week_v;
    return a.uid < b.uid;
  });
}

void UnionProxy::setUnionChestRemind(bool flag, bool notify) {
  // Listeners hear only of real changes, so refreshChestRemind may be called after every chest
  // reply without repeating the notification.
  if (flag == chest_red_) return;
  chest_red_ = flag;
  if (notify) sendNotification(NOTI_UNION_CHEST_RED_CHANGE);
}

void UnionProxy::refreshChestRemind() { setUnionChestRemind(chest_->isHasRemind(joinFacts())); }

bool UnionProxy::reqFetchStorage(bool force) {
  // False here means that no request was sent, not that the call failed: the held storage is
  // announced, so a waiting screen is still refreshed.
  if (!force && storage_ && deviceSeconds() - storage_refresh_time_ < DEFAULT_STORAGE_REFRESH_TIME) {
    sendNotification(NOTI_UNION_STORAGE_CHANGE);
    return false;
  }
  return request(*this, pb::CSLmCmd_LmStoreList).send([this](const LmStoreListRsp& reply) { onStorage(reply); });
}

bool UnionProxy::reqStorageContribution(int item_id, int num) {
  auto give = request(*this, pb::CSLmCmd_LmContribute);
  give->set_itemid(item_id);
  give->set_itemnum(num);
  return give.send([this](const LmContributeRsp& reply) { onContribute(reply); });
}

bool UnionProxy::reqStorageExchange(int item_id, int num) {
  auto take = request(*this, pb::CSLmCmd_LmExchange);
  take->set_itemid(item_id);
  take->set_itemnum(num);
  return take.send([this](const LmExchangeRsp& reply) { onExchange(reply); });
}

bool UnionProxy::reqFetchSpoilsInfo() {
  if (!mine_union_) return false;
  return request(*this, pb::CSLmCmd_LmSpoilsStoreFetch).send([this](const LmSpoilsStoreFetchRsp& reply) {
    onSpoils(reply);
  });
}

// Each reply acts on the member and item of its own request.
bool UnionProxy::reqDistributeSpoils(std::int64_t uid, int item_id) {
  if (!mine_union_) return false;
  auto give = request(*this, pb::CSLmCmd_LmSpoilsDistribute);
  give->set_distributeuid(uid);
  give->set_itemid(item_id);
  return give.send([this, uid, item_id] { onDistribute(uid, item_id); });
}

bool UnionProxy::reqFetchChestData(bool force) {
  if (!mine_union_) return false;
  // chest_ exists even before the first fetch, so it is the unset time that tells there is nothing
  // to announce yet. After 29 seconds the held chest is announced, after 30 the server is asked.
  if (!force && chest_refresh_time_ && deviceSeconds() - *chest_refresh_time_ < DEFAULT_UNION_CHEST_REFRESH_TIME) {
    sendNotification(NOTI_UNION_CHEST_CHANGE);
    return false;
  }
  return request(*this, pb::CSLmCmd_LmBoxFetch).send([this](const lmboxfetchrsp& reply) { onChest(reply); });
}

// The bag's key need not be captured, as the reply names it again for onChestGift.
bool UnionProxy::reqGetUnionChestGift(std::int64_t onlykey) {
  if (!mine_union_) return false;
  auto claim = request(*this, pb::CSLmCmd_LmBoxAwardGift);
  claim->set_onlykey(onlykey);
  return claim.send([this](const lmboxawardgiftrsp& reply) { onChestGift(reply); });
}

bool UnionProxy::reqGetUnionChestHonor(int level) {
  if (!mine_union_) return false;
  auto claim = request(*this, pb::CSLmCmd_LmBoxAwardHonor);
  // The level travels as the award's id and comes back as such in onChestLevel.
  claim->set_awardid(level);
  return claim.send([this](const lmboxawardhonorrsp& reply) { onChestLevel(reply); });
}

void UnionProxy::onStorage(const LmStoreListRsp& reply) {
  // The new storage is built in full before it replaces the held one, so no old entries remain in
  // it.
  UnionStorage storage{.contribution = reply.contribution(),
                       .contribution_cd = reply.contributioncd(),
                       .contribute_times = reply.todaycontributes()};
  for (const auto& block : reply.storelist()) storage.storageitems.emplace_back().initializeWithCSCode(block);
  storage_ = std::move(storage);
  storage_refresh_time_ = deviceSeconds();
  sendNotification(NOTI_UNION_STORAGE_CHANGE);
}

// Without a storage held the reply only has the storage fetched.
void UnionProxy::onContribute(const LmContributeRsp& reply) {
  if (storage_) {
    storage_->contribute_times = reply.todaycontributions();
    storage_->contribution = reply.contribution();
    floatMsg(tr("UNION_STORAGE_CONTRIBUTION_SUCCEED", itemName(reply.itemid()), reply.itemnum()));
    if (toldInChat(reply.itemid())) {
      retrieveMsgCenterProxy().reqSendUnionCustomMsg(CustomLmType::CustomLmType_Contribution, reply.itemid(),
                                                     reply.itemnum());
    }
  }
  // The reply tells the player's points but not the storage's new stock, so that is fetched. It
  // has to be forced, or a storage only a few seconds old would merely be announced again.
  reqFetchStorage(true);
  // The held union block is now out of date, so the next quiet reqFetchUnionList asks the server.
  union_dirty_ = true;
}

// Unlike a contribution, an exchange is worked into the held storage directly, without another
// fetch.
void UnionProxy::onExchange(const LmExchangeRsp& reply) {
  bool found_item = false;
  if (storage_) {
    auto& items = storage_->storageitems;
    const auto found = std::ranges::find(items, reply.itemid(), &StorageItemDataVO::id);
    if (found != items.end()) {
      // Remembered in a flag because the erase below makes the iterator unusable, while the chat
      // message further down still depends on the item having been found.
      found_item = true;
      found->restrict_had += reply.itemnum();
      found->num -= reply.itemnum();
      // An item used up leaves the list: of 5 held, taking 3 leaves 2, and taking those 2 removes
      // the entry.
      if (found->num <= 0) items.erase(found);
    }
    storage_->contribution = reply.contribution();
  }
  floatMsg(tr("UNION_STORAGE_EXHANGE_SUCCEED", itemName(reply.itemid()), reply.itemnum()));
  if (found_item && toldInChat(reply.itemid())) {
    retrieveMsgCenterProxy().reqSendUnionCustomMsg(CustomLmType::CustomLmType_Exchange, reply.itemid(),
                                                   reply.itemnum());
  }
  sendNotification(NOTI_UNION_STORAGE_CHANGE);
  union_dirty_ = true;
}

void UnionProxy::onSpoils(const LmSpoilsStoreFetchRsp& reply) {
  spoils_items_ = utils::unpackItemList(reply.spoilsstore());
  // Members are replaced as a whole, not merged, and then sorted, since the order of the reply is
  // not relied on.
  spoils_members_.clear();
  for (const auto& block : reply.spoilsinfo().spoils()) {
    spoils_members_.push_back(UnionSpoilsStorageMemberDataVO::createWithCSCode(block));
  }
  sortSpoilsMemberInfo();
  sendNotification(NOTI_UNION_SPOILS_CHANGE);
}

void UnionProxy::onDistribute(std::int64_t uid, int item_id) {
  const auto member = std::ranges::find(spoils_members_, uid, &UnionSpoilsStorageMemberDataVO::uid);
  // A member or item no longer in the held lists, as after a fresh fetch, is passed over, and the
  // success message still appears.
  if (member != spoils_members_.end()) member->is_distribute = true;
  const auto stack = std::ranges::find(spoils_items_, item_id, &BagItemVO::item_id);
  // Each distribution hands out one unit. The count drops only if the stack was found: 3 becomes 2
  // and stays, 1 becomes 0 and the stack is erased.
  if (stack != spoils_items_.end() && --stack->count <= 0) spoils_items_.erase(stack);
  // The member just served moves behind those still waiting. The sort shifts elements, so the
  // iterator to the member is not used after it.
  sortSpoilsMemberInfo();
  floatMsg(tr("UNION_SPOILS_DISTRIBUTE"));
  sendNotification(NOTI_UNION_SPOILS_CHANGE);
}

void UnionProxy::onChest(const lmboxfetchrsp& reply) {
  chest_->setDataWithCSCode(reply);
  chest_refresh_time_ = deviceSeconds();
  // The reminder is worked out from the chest's data, so the reply has to be stored first.
  refreshChestRemind();
  sendNotification(NOTI_UNION_CHEST_CHANGE);
}

void UnionProxy::onChestGift(const lmboxawardgiftrsp& reply) {
  // The claimed bag and the added points are both booked before refreshChestRemind, so that the
  // red mark reflects the chest after the claim. The refresh time stays as it was, since this is
  // no full fetch.
  chest_->onGetGift(reply.onlykey());
  chest_->addExp(reply.addexp());
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  refreshChestRemind();
  sendNotification(NOTI_UNION_CHEST_GIFT_CHANGE);
}

void UnionProxy::onChestLevel(const lmboxawardhonorrsp& reply) {
  // The level is marked as taken before the reminder is worked out, so that the claimed award does
  // not count toward the red mark.
  chest_->onGetLevelChest(reply.awardid());
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  refreshChestRemind();
  sendNotification(NOTI_UNION_CHEST_LEVEL_CHANGE);
}

}  // namespace tarvo
