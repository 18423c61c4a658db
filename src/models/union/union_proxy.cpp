#include "models/union/union_proxy.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/item_info_config.h"
#include "config/tables/msg_info_config.h"
#include "config/tables/union_build_data_config.h"
#include "config/tables/union_building_buy_config.h"
#include "frame/error_display.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "models/chat/msg_center_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/login/server_proxy.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_fight_proxy.h"
#include "proto/lm.h"

namespace tarvo {
namespace {

using namespace pb::lm;

constexpr int PARAM_OPEN_LEVEL = 74;
constexpr int PARAM_CREATE_LEVEL = 81;
constexpr int PARAM_CREATE_FEE = 82;
constexpr int PARAM_FREE_BUILDS = 160;
constexpr int PARAM_GIFT_SETTLE_SECONDS = 228;
constexpr int ITEM_QUALITY_TOLD_IN_CHAT = 4;
constexpr int WAR_REMINDERS[] = {9, 10};  // rows of the phone's notifications
constexpr int MIN_REMINDER_DELAY = 10;

bool toldInChat(int item_id) {
  const ItemInfoRow* row = configReader().read(ITEM_INFO_CONFIG, item_id);
  return row && row->item_quality >= ITEM_QUALITY_TOLD_IN_CHAT;
}

std::string itemName(int item_id) {
  const ItemInfoRow* row = configReader().read(ITEM_INFO_CONFIG, item_id);
  return row ? row->item_name : std::string();
}

double deviceSeconds() { return std::floor(scheduler().now()); }

}  // namespace

void UnionProxy::onCreate() {
  cc_open_lv_ = configReader().param(PARAM_OPEN_LEVEL);
  cc_level_ = configReader().param(PARAM_CREATE_LEVEL);
  cc_fee_ = configReader().param(PARAM_CREATE_FEE);
  union_build_max_times_ = configReader().param(PARAM_FREE_BUILDS);
  buy_build_max_times_ = static_cast<int>(configReader().rows(UNION_BUILDING_BUY_CONFIG).size());
  chest_ = std::make_unique<UnionChestData>();
}

Verdict UnionProxy::canDoBuildByTimes() const {
  if (!build_info_) return refuse();
  if (!build_info_->is_can) return refuse("UNION_BUILDING_LIMIT_BY_JOIN_TIME");
  if (build_info_->times < union_build_max_times_ + build_info_->buy_times) return ALLOWED;
  return refuse("UNION_BUILD_NOT_TIMES");
}

Verdict UnionProxy::canDoBuildByRes(int kind) const {
  const UnionBuildDataRow* row = configReader().read(UNION_BUILD_DATA_CONFIG, kind);
  if (!row) return refuse("UNION_BUILD_ERROR_TYPE");
  if (retrievePlayerProxy().numberByItemID(row->item_id) >= row->item_num) return ALLOWED;
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, row->item_id);
  if (!item) return refuse();
  return refuse("UNION_BUILD_COIN_NOT_ENOUGH", item->item_name).shortOf(row->item_id);
}

std::optional<UnionBuildPurchase> UnionProxy::nextBuildPurchase() const {
  if (!build_info_ || !build_info_->is_can) return std::nullopt;
  const UnionBuildingBuyRow* row = configReader().read(UNION_BUILDING_BUY_CONFIG, build_info_->buy_times + 1);
  if (!row) return std::nullopt;
  return UnionBuildPurchase{.diamond = row->diamond, .bought = build_info_->buy_times, .most = buy_build_max_times_};
}

Verdict UnionProxy::checkCanBuyBuildTimes() const {
  if (!build_info_) return refuse();
  if (!build_info_->is_can) return refuse("UNION_BUILDING_LIMIT_BY_JOIN_TIME");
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
  return build.send([this, kind](const LmDoBuildRsp& reply) { onDoBuild(kind, reply); });
}

bool UnionProxy::reqBuyBuildTimes() {
  if (!mine_union_) return false;
  return request(*this, pb::CSLmCmd_LmBuildBuy).send([this](const LmBuildBuyRsp& reply) {
    if (!build_info_) build_info_.emplace();
    build_info_->buy_times = reply.curbldbuytimes();
    sendNotification(NOTI_UNION_BUILD_TIMES_CHANGE);
  });
}

bool UnionProxy::reqDailyGift() {
  if (!mine_union_) return false;
  return request(*this, pb::CSLmCmd_LmDailyGift).send([this](const DailyGiftRsp& reply) { onDailyGift(reply); });
}

void UnionProxy::onBuildInfo(const LmBuildFetchRsp& reply) {
  if (!build_info_) build_info_.emplace();
  build_info_->value = reply.lmbuild();
  build_info_->times = reply.curbldtimes();
  build_info_->is_next_crit = reply.nextcrit() != 0;
  build_info_->buy_times = reply.curbldbuytimes();
  build_info_->is_can = reply.limitbulid() == 0;
  sendNotification(NOTI_UNION_BUILD_INFO_CHANGE);
  if (open_union_ && mine_union_) openHub();
}

// The level-up shows the level that the union held before the build, however many levels it rose.
void UnionProxy::onDoBuild(int kind, const LmDoBuildRsp& reply) {
  retrieveMsgCenterProxy().reqSendUnionCustomMsg(CustomLmType::CustomLmType_DoBuild, 0, 0, kind);
  if (mine_union_ && mine_union_->level != reply.lmlv()) {
    const int old_level = mine_union_->level;
    mine_union_->updateUnionLevel(reply.lmlv());
    sendNotification(NOTI_UNION_LEVEL_CHANGE);
    openView(UNION_LEVEL_UP_LAYER, {.old_lv = old_level, .level = reply.lmlv(), .image = mine_union_->image_id});
  }
  if (!build_info_) build_info_.emplace();
  const bool was_crit = build_info_->is_next_crit;
  build_info_->value = reply.lmbuild();
  build_info_->times = reply.curbldtimes();
  build_info_->is_next_crit = reply.nextcrit() != 0;
  union_dirty_ = true;
  sendNotification(NOTI_UNION_BUILD_VALUE_CHANGE, {.do_type = kind, .is_crit = was_crit});
  reqFetchBuildRecords();
}

void UnionProxy::onDailyGift(const DailyGiftRsp& reply) {
  if (mine_union_) {
    mine_union_->daily_gift_flag = 1;
    sendNotification(NOTI_UNION_DAILY_GIFT_CHANGE);
  }
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
}

const UnionMenberData* UnionProxy::mineUnionMemberData() const {
  return mine_union_ ? mine_union_->dataMemberByUID(retrievePlayerProxy().playerUID()) : nullptr;
}

const UnionDataVO* UnionProxy::getUnionFromUnionList(std::int64_t id) const {
  if (!union_list_) return nullptr;
  const auto found = std::ranges::find(*union_list_, id, &UnionDataVO::id);
  return found == union_list_->end() ? nullptr : &*found;
}

bool UnionProxy::checkLevel() const { return retrievePlayerProxy().playerLevel() >= cc_open_lv_; }
bool UnionProxy::canCreateUnionByLevel() const { return retrievePlayerProxy().playerLevel() >= cc_level_; }
bool UnionProxy::canCreateUnionByDiamond() const { return retrievePlayerProxy().playerDiamond() >= cc_fee_; }

bool UnionProxy::reqFetchUnionList(bool open, std::optional<UnionPage> page) {
  open_union_ = open;
  fetch_more_union_ = false;
  if (!open_union_ && !union_dirty_) return false;
  union_page_ = page;
  return request(*this, pb::CSLmCmd_LmInfo).send([this](const lmInfoRsp& reply) { onUnionInfo(reply); });
}

void UnionProxy::reqFetchMoreUnion() {
  if (fetch_more_union_ || !union_list_ || union_list_->empty()) return;
  if (union_list_->size() % FETCH_UNIONS_EACH_NUMBER != 0) return;
  open_union_ = false;
  fetch_more_union_ = true;
  auto more = request(*this, pb::CSLmCmd_LmInfo);
  more->set_begin(union_list_->back().id);
  // A failed page does not end the paging: the next scroll asks again.
  more.onFailure([this](int code) {
        fetch_more_union_ = false;
        showErrorInfo(code);
      })
      .send([this](const lmInfoRsp& reply) { onMoreUnions(reply); });
}

bool UnionProxy::reqSearchUnion(const std::string& name) {
  auto find = request(*this, pb::CSLmCmd_LmFindByName);
  find->set_name(name);
  return find.send([this](const lmFindByNameRsp& reply) { onSearch(reply); });
}

bool UnionProxy::reqCreateUnion(const std::string& name, int image) {
  auto build = request(*this, pb::CSLmCmd_LmBuild);
  build->set_lmname(name);
  build->set_logoimage(image);
  return build.send([this, name] { onCreated(name); });
}

bool UnionProxy::reqJoinUnion(std::int64_t id) {
  auto join = request(*this, pb::CSLmCmd_LmJoin);
  join->set_lmid(id);
  return join.send([this, id](const lmJoinRsp& reply) { onJoin(id, reply); });
}

bool UnionProxy::reqChangeUnionDec(const std::string& text) {
  auto dec = request(*this, pb::CSLmCmd_LmDec);
  dec->set_lmdec(text);
  return dec.send([this, text] { onDec(text); });
}

bool UnionProxy::reqQuitUnion() {
  return request(*this, pb::CSLmCmd_LmQuit).send([this] { onQuit(); });
}

bool UnionProxy::reqSetPost(UnionPostAction action, std::int64_t uid) {
  auto post = request(*this, pb::CSLmCmd_LmSetPost);
  post->set_action(static_cast<int>(action));
  post->set_targetuid(uid);
  return post.send([this, uid](const lmSetPostRsp& reply) { onSetPost(uid, reply); });
}

bool UnionProxy::reqSetJionCondition(int level, int cup, bool is_auto, std::optional<int> flag) {
  auto condition = request(*this, pb::CSLmCmd_LmSetJoinCondition);
  condition->set_limitlv(level);
  condition->set_limitcup(cup);
  condition->set_autojoin(is_auto ? 1 : 0);
  if (flag) condition->set_flag(*flag);
  return condition.send();
}

void UnionProxy::reqFetchApplyList() {
  if (apply_list_ && deviceSeconds() - apply_refresh_time_ < DEFAULT_APPLY_REFRESH_TIME) {
    sendNotification(NOTI_UNION_APPLY_CHANGE);
    return;
  }
  (void)request(*this, pb::CSLmCmd_LmApplyList).send([this](const lmApplyListRsp& reply) { onApplyList(reply); });
}

bool UnionProxy::reqHandleApply(bool accept, std::int64_t uid) {
  if (accept) union_dirty_ = true;
  auto deal = request(*this, pb::CSLmCmd_LmDealApply);
  deal->set_dealresult(accept ? 1 : 0);
  deal->set_uid(uid);
  return deal.send([this](const lmDealApplyRsp& reply) { onDealApply(reply); });
}

void UnionProxy::onContributionChg(std::optional<int> value) {
  if (!mine_union_) return;
  UnionMenberData* own = mine_union_->dataMemberByUID(retrievePlayerProxy().playerUID());
  if (!own) return;
  own->cur_contribution = value.value_or(0);
  sendNotification(NOTI_UNION_CONTRIBUTION_CHANGE);
}

void UnionProxy::sortUnionList() { std::ranges::sort(*union_list_, {}, &UnionDataVO::id); }

void UnionProxy::onMoreUnions(const lmInfoRsp& reply) {
  if (!union_list_) union_list_.emplace();
  for (const auto& block : reply.lminfo()) union_list_->push_back(UnionDataVO::createWithCSCode(block));
  sortUnionList();
  fetch_more_union_ = false;
  sendNotification(NOTI_UNION_LIST_CHANGE);
}

void UnionProxy::onUnionInfo(const lmInfoRsp& reply) {
  // A reply that crosses a page request is the first page again: the list starts over.
  fetch_more_union_ = false;
  // The union block carries no automatic acceptance: the one the applications told is kept, so that a save of the
  // conditions does not turn it off.
  const std::optional<bool> known_auto =
      mine_union_ ? std::optional<bool>(mine_union_->join_limit.is_auto) : std::nullopt;
  const std::int64_t known_id = mineUnionUID();
  mine_union_.reset();
  union_list_.reset();
  PlayerProxy& player = retrievePlayerProxy();
  if (reply.flag() == 1 && reply.lminfo_size() > 0) {
    UnionDataVO own = UnionDataVO::createWithCSCode(reply.lminfo(0));
    if (known_auto && known_id == own.id) own.join_limit.is_auto = *known_auto;
    own.setJoinUnionInfo(reply.isfirst() == 1, reply.jointime());
    own.server_id = retrieveServerProxy().getCurrentServerID();
    mine_union_ = std::move(own);
    player.setUnionID(mine_union_->id);
    setUnionChestRemind(reply.lmboxred() == 1, false);
    retrieveUnionChallengeProxy().setChallengeBaseInfo(reply.raidsopentime() > 0, reply.fighttimes(),
                                                       reply.boughttimes(), reply.raidsopentime());
    updateWarReminders();
  } else {
    union_list_.emplace();
    for (const auto& block : reply.lminfo()) union_list_->push_back(UnionDataVO::createWithCSCode(block));
    sortUnionList();
    player.setUnionID(0);
  }
  union_dirty_ = false;
  sendNotification(NOTI_UNION_INFO_CHANGE);
  openAfterReply();
}

void UnionProxy::openAfterReply() {
  if (!open_union_) return;
  if (!mine_union_) {
    open_union_ = false;
    openView(UNION_JOIN_LAYER);
    return;
  }
  const UnionMenberData* own = mineUnionMemberData();
  if (own && own->post < UNION_POST_MEMBER) reqFetchApplyList();
  retrieveUnionFightProxy().reqFetchStatus();
  // The hub opens once the construction state is in.
  reqFetchBuild();
}

void UnionProxy::openHub() {
  open_union_ = false;
  openView(UNION_SCENE, {.page = union_page_});
}

void UnionProxy::onSearch(const lmFindByNameRsp& reply) {
  search_result_.clear();
  if (reply.lminfo().lmid() > 0) search_result_.push_back(UnionDataVO::createWithCSCode(reply.lminfo()));
  sendNotification(NOTI_UNION_SEARCH);
}

void UnionProxy::onCreated(const std::string& name) {
  reqChangeUnionDec(tr("UNION_DEFAULT_DEC", name));
  reqFetchUnionList();
  sendNotification(NOTI_UNION_CREATE);
}

void UnionProxy::onJoin(std::int64_t asked, const lmJoinRsp& reply) {
  if (reply.lmid() > 0) {
    retrievePlayerProxy().setUnionID(reply.lmid());
    sendNotification(NOTI_UNION_JOIN);
    floatMsg(tr("UNION_APPLY_JOIN"));
    reqFetchUnionList();
    retrieveMsgCenterProxy().reqSendUnionCustomMsg(CustomLmType::CustomLmType_New);
    return;
  }
  if (union_list_) {
    const auto found = std::ranges::find(*union_list_, asked, &UnionDataVO::id);
    if (found != union_list_->end()) found->apply = true;
  }
  floatMsg(tr("UNION_APPLY_OK"));
  sendNotification(NOTI_UNION_APPLY, asked);
}

void UnionProxy::onDec(const std::string& text) {
  if (mine_union_) mine_union_->dec = text;
  sendNotification(NOTI_UNION_INFO_CHANGE);
}

void UnionProxy::onQuit() {
  sendNotification(NOTI_UNION_QUIT);
  forgetOwnUnion();
  retrievePlayerProxy().setUnionID(0);
  reqFetchUnionList();
  updateWarReminders();
}

// The phone tells of the next two openings of the war while the player's union is of its level.
void UnionProxy::updateWarReminders() {
  const UnionFightProxy& fight = retrieveUnionFightProxy();
  if (mine_union_ && fight.checkSysEnabledByLevel()) {
    if (is_add_local_) return;
    is_add_local_ = true;
    int delay = fight.getNextOpenUnionFightTime();
    if (delay < MIN_REMINDER_DELAY) delay += SECONDS_PER_DAY;
    for (const int id : WAR_REMINDERS) {
      const MsgInfoRow* row = configReader().read(MSG_INFO_CONFIG, id);
      if (!row) continue;
      utils::removeLocalNotification(row->id);
      utils::addLocalNotification(row->id, tr("NOTIFICATION_TITLE"), row->msg_words, delay);
      delay += SECONDS_PER_DAY;
    }
    return;
  }
  if (is_add_local_ == false) return;
  is_add_local_ = false;
  for (const int id : WAR_REMINDERS) utils::removeLocalNotification(id);
}

// Nothing of the old union is shown in the next one, and nothing it held stops the next one's first fetch.
void UnionProxy::forgetOwnUnion() {
  mine_union_.reset();
  build_info_.reset();
  apply_list_.reset();
  apply_refresh_time_ = 0;
  storage_.reset();
  storage_refresh_time_ = 0;
  spoils_items_.clear();
  spoils_members_.clear();
  build_records_.clear();
  chest_ = std::make_unique<UnionChestData>();
  chest_refresh_time_.reset();
  setUnionChestRemind(false);
}

void UnionProxy::onSetPost(std::int64_t uid, const lmSetPostRsp& reply) {
  if (mine_union_) {
    UnionMenberData* target = mine_union_->dataMemberByUID(uid);
    const auto action = static_cast<UnionPostAction>(reply.action());
    if (action == UnionPostAction::HAND_OVER && target) {
      if (UnionMenberData* own = mine_union_->dataMemberByUID(retrievePlayerProxy().playerUID()))
        own->post = UNION_POST_MEMBER;
      target->post = UNION_POST_LEADER;
      if (target->name) mine_union_->king_name = target->name;
    } else if (action == UnionPostAction::APPOINT_VICE && target) {
      target->post = UNION_POST_VICE;
    } else if (action == UnionPostAction::DEMOTE && target) {
      target->post = UNION_POST_MEMBER;
    } else if (action != UnionPostAction::NONE && action != UnionPostAction::HAND_OVER &&
               action != UnionPostAction::APPOINT_VICE && action != UnionPostAction::DEMOTE) {
      mine_union_->removeMemberDataByUID(uid);
    }
  }
  sendNotification(NOTI_UNION_INFO_CHANGE);
}

void UnionProxy::onApplyList(const lmApplyListRsp& reply) {
  if (mine_union_) mine_union_->updateJoinLimitWithCSCode(reply.joincondition());
  std::vector<UnionApplyData> list;
  for (const auto& block : reply.applymembers()) {
    if (block.uid() <= 0) continue;
    UnionApplyData& entry = list.emplace_back();
    entry.initializeWithCSCode(block);
  }
  apply_list_ = std::move(list);
  apply_refresh_time_ = deviceSeconds();
  sendNotification(NOTI_UNION_APPLY_CHANGE);
}

void UnionProxy::onDealApply(const lmDealApplyRsp& reply) {
  if (apply_list_) {
    const auto found = std::ranges::find(*apply_list_, reply.uid(), &UnionApplyData::uid);
    if (found != apply_list_->end()) apply_list_->erase(found);
  }
  sendNotification(NOTI_UNION_APPLY_CHANGE);
}

std::vector<StorageItemDataVO> UnionProxy::listStorageItems(StorageFilter filter) const {
  if (!storage_) return {};
  if (filter == StorageFilter::ALL) return storage_->storageitems;
  std::vector<StorageItemDataVO> list;
  for (const StorageItemDataVO& item : storage_->storageitems) {
    const int type = item.config ? item.config->item_type : 0;
    const bool wanted = filter == StorageFilter::PIECES ? type == ITEM_TYPE_PIECE || type == ITEM_TYPE_BINDING_PIECE
                                                        : type == ITEM_TYPE_GRAPH || type == ITEM_TYPE_BINDING_GRAPH;
    if (wanted) list.push_back(item);
  }
  return list;
}

const StorageItemDataVO* UnionProxy::dataStorageItem(int item_id) const {
  if (!storage_) return nullptr;
  const auto found = std::ranges::find(storage_->storageitems, item_id, &StorageItemDataVO::id);
  return found == storage_->storageitems.end() ? nullptr : &*found;
}

// Those not yet given spoils first, then the week's greatest contribution, then the oldest account.
void UnionProxy::sortSpoilsMemberInfo() {
  std::ranges::sort(spoils_members_, [](const auto& a, const auto& b) {
    if (a.is_distribute != b.is_distribute) return !a.is_distribute;
    if (a.week_v != b.week_v) return a.week_v > b.week_v;
    return a.uid < b.uid;
  });
}

std::vector<UnionBuildRecordDataVO> UnionProxy::mineUnionBuildLogs() const {
  return build_info_ ? build_info_->logs : std::vector<UnionBuildRecordDataVO>{};
}

std::vector<UnionBuildRecord> UnionProxy::mineUnionBuildRecords() const {
  return {build_records_.rbegin(), build_records_.rend()};
}

UnionJoinFacts UnionProxy::joinFacts() const {
  return {.in_union = mine_union_.has_value(),
          .first_union = mine_union_ && mine_union_->isFirstUnion(),
          .join_time = mine_union_ ? mine_union_->getJoinTime() : 0,
          .uid = retrievePlayerProxy().playerUID(),
          .now = serverNow(),
          .settle_seconds = configReader().param(PARAM_GIFT_SETTLE_SECONDS)};
}

void UnionProxy::setUnionChestRemind(bool flag, bool notify) {
  if (flag == chest_red_) return;
  chest_red_ = flag;
  if (notify) sendNotification(NOTI_UNION_CHEST_RED_CHANGE);
}

void UnionProxy::refreshChestRemind() { setUnionChestRemind(chest_->isHasRemind(joinFacts())); }

bool UnionProxy::reqFetchStorage(bool force) {
  if (!force && storage_ && deviceSeconds() - storage_refresh_time_ < STORAGE_REFRESH_TIME) {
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

bool UnionProxy::reqFetchChestData(bool force) {
  if (!mine_union_) return false;
  if (!force && chest_refresh_time_ && deviceSeconds() - *chest_refresh_time_ < CHEST_REFRESH_TIME) {
    sendNotification(NOTI_UNION_CHEST_CHANGE);
    return false;
  }
  return request(*this, pb::CSLmCmd_LmBoxFetch).send([this](const lmboxfetchrsp& reply) { onChest(reply); });
}

bool UnionProxy::reqGetUnionChestGift(std::int64_t onlykey) {
  if (!mine_union_) return false;
  auto claim = request(*this, pb::CSLmCmd_LmBoxAwardGift);
  claim->set_onlykey(onlykey);
  return claim.send([this](const lmboxawardgiftrsp& reply) { onChestGift(reply); });
}

bool UnionProxy::reqGetUnionChestHonor(int level) {
  if (!mine_union_) return false;
  auto claim = request(*this, pb::CSLmCmd_LmBoxAwardHonor);
  claim->set_awardid(level);
  return claim.send([this](const lmboxawardhonorrsp& reply) { onChestLevel(reply); });
}

void UnionProxy::onStorage(const LmStoreListRsp& reply) {
  UnionStorage storage{.contribution = reply.contribution(),
                       .contribution_cd = reply.contributioncd(),
                       .contribute_times = reply.todaycontributes()};
  for (const auto& block : reply.storelist()) storage.storageitems.emplace_back().initializeWithCSCode(block);
  storage_ = std::move(storage);
  storage_refresh_time_ = deviceSeconds();
  sendNotification(NOTI_UNION_STORAGE_CHANGE);
}

void UnionProxy::onContribute(const LmContributeRsp& reply) {
  if (storage_) {
    storage_->contribute_times = reply.todaycontributions();
    storage_->contribution = reply.contribution();
  }
  floatMsg(tr("UNION_STORAGE_CONTRIBUTION_SUCCEED", itemName(reply.itemid()), reply.itemnum()));
  if (toldInChat(reply.itemid())) {
    retrieveMsgCenterProxy().reqSendUnionCustomMsg(CustomLmType::CustomLmType_Contribution, reply.itemid(),
                                                   reply.itemnum());
  }
  reqFetchStorage(true);
  union_dirty_ = true;
}

void UnionProxy::onExchange(const LmExchangeRsp& reply) {
  bool found_item = false;
  if (storage_) {
    auto& items = storage_->storageitems;
    const auto found = std::ranges::find(items, reply.itemid(), &StorageItemDataVO::id);
    if (found != items.end()) {
      found_item = true;
      found->restrict_had += reply.itemnum();
      found->num -= reply.itemnum();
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
  spoils_members_.clear();
  for (const auto& block : reply.spoilsinfo().spoils()) {
    spoils_members_.push_back(UnionSpoilsStorageMemberDataVO::createWithCSCode(block));
  }
  sortSpoilsMemberInfo();
  sendNotification(NOTI_UNION_SPOILS_CHANGE);
}

void UnionProxy::onDistribute(std::int64_t uid, int item_id) {
  const auto member = std::ranges::find(spoils_members_, uid, &UnionSpoilsStorageMemberDataVO::uid);
  if (member != spoils_members_.end()) member->is_distribute = true;
  const auto stack = std::ranges::find(spoils_items_, item_id, &BagItemVO::item_id);
  if (stack != spoils_items_.end() && --stack->count <= 0) spoils_items_.erase(stack);
  sortSpoilsMemberInfo();
  floatMsg(tr("UNION_SPOILS_DISTRIBUTE"));
  sendNotification(NOTI_UNION_SPOILS_CHANGE);
}

void UnionProxy::onBuildRecords(const lmBuildrecordsrsp& reply) {
  build_records_.clear();
  std::vector<std::int64_t> uids;
  for (const auto& block : reply.info().records()) {
    build_records_.push_back({.uid = block.uid(), .b_type = block.type(), .value = block.contributon()});
    uids.push_back(block.uid());
  }
  if (uids.empty()) return;
  retrievePlayerBaseInfoCacheProxy().fetch(
      uids, {*this, [this](const auto&) { sendNotification(NOTI_UNION_BUILD_RECORD_CHANGE); }});
}

void UnionProxy::onBuildLog(const LmBuildLogRsp& reply) {
  if (!build_info_) build_info_.emplace();
  build_info_->logs.clear();
  for (const auto& block : reply.buildlog())
    build_info_->logs.push_back(UnionBuildRecordDataVO::createWithCSCode(block));
  openView(UNION_CONSTRUCT_RECORD_LAYER);
}

void UnionProxy::onChest(const lmboxfetchrsp& reply) {
  chest_->setDataWithCSCode(reply);
  chest_refresh_time_ = deviceSeconds();
  refreshChestRemind();
  sendNotification(NOTI_UNION_CHEST_CHANGE);
}

void UnionProxy::onChestGift(const lmboxawardgiftrsp& reply) {
  chest_->onGetGift(reply.onlykey());
  chest_->addExp(reply.addexp());
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  refreshChestRemind();
  sendNotification(NOTI_UNION_CHEST_GIFT_CHANGE);
}

void UnionProxy::onChestLevel(const lmboxawardhonorrsp& reply) {
  chest_->onGetLevelChest(reply.awardid());
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  refreshChestRemind();
  sendNotification(NOTI_UNION_CHEST_LEVEL_CHANGE);
}

}  // namespace tarvo
