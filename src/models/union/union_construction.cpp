// The union model's construction: the day's builds and their purchase, the daily gift, the build log and records.
#include "models/union/union_proxy.h"

#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/union_build_data_config.h"
#include "config/tables/union_building_buy_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/chat/msg_center_proxy.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/union/notifications.h"
#include "proto/lm.h"

namespace tarvo {
namespace {

using namespace pb::lm;

}  // namespace
// Without build information the refusal carries no text. The join-time restriction is tested
// before the count, so a restricted member sees that reason first.
Verdict UnionProxy::canDoBuildByTimes() const {
  if (!build_info_) return refuse();
  if (!build_info_->is_can) return refuse("UNION_BUILDING_LIMIT_BY_JOIN_TIME");
  // Bought attempts widen the limit: with a base of 3 and 2 bought, a fifth build is allowed at
  // times 4 and refused at 5.
  if (build_info_->times < union_build_max_times_ + build_info_->buy_times) return ALLOWED;
  return refuse("UNION_BUILD_NOT_TIMES");
}

Verdict UnionProxy::canDoBuildByRes(int kind) const {
  const UnionBuildDataRow* row = configReader().read(UNION_BUILD_DATA_CONFIG, kind);
  if (!row) return refuse("UNION_BUILD_ERROR_TYPE");
  // Holding exactly the price is enough. The item's row is read only after this fails, to name
  // what is short.
  if (retrievePlayerProxy().numberByItemID(row->item_id) >= row->item_num) return ALLOWED;
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, row->item_id);
  if (!item) return refuse();
  return refuse("UNION_BUILD_COIN_NOT_ENOUGH", item->item_name).shortOf(row->item_id);
}

std::optional<UnionBuildPurchase> UnionProxy::nextBuildPurchase() const {
  if (!build_info_ || !build_info_->is_can) return std::nullopt;
  // Rows are keyed by the number of the purchase, so with 2 already bought the price comes from
  // row 3. A missing row is what ends the buying; most is only passed along to the caller.
  const UnionBuildingBuyRow* row = configReader().read(UNION_BUILDING_BUY_CONFIG, build_info_->buy_times + 1);
  if (!row) return std::nullopt;
  return UnionBuildPurchase{.diamond = row->diamond, .bought = build_info_->buy_times, .most = buy_build_max_times_};
}

Verdict UnionProxy::checkCanBuyBuildTimes() const {
  if (!build_info_) return refuse();
  if (!build_info_->is_can) return refuse("UNION_BUILDING_LIMIT_BY_JOIN_TIME");
  // The two earlier reasons are already ruled out, so an empty answer can only mean that the price
  // table has no further row.
  if (!nextBuildPurchase()) return refuse("UNION_BUILDING_BUY_TIMES_MAX");
  return ALLOWED;
}

bool UnionProxy::reqFetchBuild() {
  if (!mine_union_) return false;
  return request(*this, pb::CSLmCmd_LmBuildFetch).send([this](const LmBuildFetchRsp& reply) { onBuildInfo(reply); });
}

bool UnionProxy::reqDoBuild(int kind) {
  if (!mine_union_) return false;
  auto build = request(*this, pb::CSLmCmd_LmDoBuild);
  build->set_type(kind);
  // The kind is captured because onDoBuild needs it for the message and the notification.
  return build.send([this, kind](const LmDoBuildRsp& reply) { onDoBuild(kind, reply); });
}

bool UnionProxy::reqBuyBuildTimes() {
  if (!mine_union_) return false;
  return request(*this, pb::CSLmCmd_LmBuildBuy).send([this](const LmBuildBuyRsp& reply) {
    // The reply may arrive before any build information was fetched, so the record is made on
    // demand. The count is the server's total and replaces the old one; it is not added to it.
    if (!build_info_) build_info_.emplace();
    build_info_->buy_times = reply.curbldbuytimes();
    sendNotification(NOTI_UNION_BUILD_TIMES_CHANGE);
  });
}

// ALLOWED says that the checks passed and the request was handed over, not that the gift has
// arrived; the items are shown from onDailyGift.
Verdict UnionProxy::reqDailyGift() {
  if (!mine_union_) return refuse("UNION_DAILY_GIFT_NO_UNION");
  if (mine_union_->isNotDailyGiftByJoinTime()) return refuse("UNION_DAILY_GIFT_SOON");
  if (!mine_union_->isDailyGiftCanReceived()) return refuse("UNION_DAILY_GIFT_TAKEN");
  request(*this, pb::CSLmCmd_LmDailyGift).send([this](const DailyGiftRsp& reply) { onDailyGift(reply); });
  return ALLOWED;
}

bool UnionProxy::reqRefetchMineUnion() {
  if (!mine_union_) return false;
  union_dirty_ = true;
  return reqFetchUnionList(false);
}

void UnionProxy::onBuildInfo(const LmBuildFetchRsp& reply) {
  if (!build_info_) build_info_.emplace();
  build_info_->value = reply.lmbuild();
  build_info_->times = reply.curbldtimes();
  build_info_->is_next_crit = reply.nextcrit() != 0;
  build_info_->buy_times = reply.curbldbuytimes();
  // Zero in the reply means no restriction; another value makes canDoBuildByTimes and the purchase
  // checks refuse.
  build_info_->is_can = reply.limitbulid() == 0;
  sendNotification(NOTI_UNION_BUILD_INFO_CHANGE);
  // Comes last so that the hub opens on build information already stored.
  if (open_union_ && mine_union_) openHub();
}

// The level-up shows the level that the union held before the build, however many levels it rose.
void UnionProxy::onDoBuild(int kind, const LmDoBuildRsp& reply) {
  retrieveMsgCenterProxy().reqSendUnionCustomMsg(CustomLmType::CustomLmType_DoBuild, 0, 0, kind);
  if (mine_union_ && mine_union_->level != reply.lmlv()) {
    // Must be copied before updateUnionLevel overwrites it, since the level-up view needs both
    // values.
    const int old_level = mine_union_->level;
    mine_union_->updateUnionLevel(reply.lmlv());
    sendNotification(NOTI_UNION_LEVEL_CHANGE);
    openView(UNION_LEVEL_UP_LAYER, {.old_lv = old_level, .level = reply.lmlv(), .image = mine_union_->image_id});
  }
  if (!build_info_) build_info_.emplace();
  // The flag stored by the previous reply describes the build just done, while this reply's
  // nextcrit describes the one after it. Reading it after the assignment below would report the
  // wrong build's crit.
  const bool was_crit = build_info_->is_next_crit;
  build_info_->value = reply.lmbuild();
  build_info_->times = reply.curbldtimes();
  build_info_->is_next_crit = reply.nextcrit() != 0;
  union_dirty_ = true;
  sendNotification(NOTI_UNION_BUILD_VALUE_CHANGE, {.do_type = kind, .is_crit = was_crit});
  // The build just made changes the records, so they are asked for again.
  reqFetchBuildRecords();
}

void UnionProxy::onDailyGift(const DailyGiftRsp& reply) {
  // The player may have left the union while the request was under way; the items are shown either
  // way.
  if (mine_union_) {
    mine_union_->daily_gift_flag = 1;
    sendNotification(NOTI_UNION_DAILY_GIFT_CHANGE);
  }
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
}

std::vector<UnionBuildRecordDataVO> UnionProxy::mineUnionBuildLogs() const {
  return build_info_ ? build_info_->logs : std::vector<UnionBuildRecordDataVO>{};
}

std::vector<UnionBuildRecord> UnionProxy::mineUnionBuildRecords() const {
  // Copies the records in reverse, so the last one of the reply comes first.
  return {build_records_.rbegin(), build_records_.rend()};
}

bool UnionProxy::reqFetchBuildRecords() {
  if (!mine_union_) return false;
  return request(*this, pb::CSLmCmd_LmBuildRecords).send([this](const lmBuildrecordsrsp& reply) {
    onBuildRecords(reply);
  });
}

bool UnionProxy::reqBuildLog() {
  if (!mine_union_) return false;
  return request(*this, pb::CSLmCmd_LmBuildLog).send([this](const LmBuildLogRsp& reply) { onBuildLog(reply); });
}

void UnionProxy::onBuildRecords(const lmBuildrecordsrsp& reply) {
  build_records_.clear();
  std::vector<std::int64_t> uids;
  for (const auto& block : reply.info().records()) {
    build_records_.push_back({.uid = block.uid(), .b_type = block.type(), .value = block.contributon()});
    // One uid is added per record, so a member who built twice appears twice.
    uids.push_back(block.uid());
  }
  if (uids.empty()) return;
  // The change is announced from the fetch's callback and not here, so listeners redraw once the
  // players' base information has been answered.
  retrievePlayerBaseInfoCacheProxy().fetch(
      uids, {*this, [](const auto&) { sendNotification(NOTI_UNION_BUILD_RECORD_CHANGE); }});
}

void UnionProxy::onBuildLog(const LmBuildLogRsp& reply) {
  if (!build_info_) build_info_.emplace();
  build_info_->logs.clear();
  for (const auto& block : reply.buildlog())
    build_info_->logs.push_back(UnionBuildRecordDataVO::createWithCSCode(block));
  // The view is opened by the reply, after the logs are replaced, so calling reqBuildLog is what
  // leads to the record page.
  openView(UNION_CONSTRUCT_RECORD_LAYER);
}

}  // namespace tarvo
