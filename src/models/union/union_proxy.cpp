// The union model: the list of unions, the player's own with its members and posts, joining, applications and the
// war's reminders. Its construction and its storage and chest are in union_construction.cpp and union_storage.cpp.
#include "models/union/union_proxy.h"

#include <algorithm>
#include <utility>

#include "base/calendar.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/msg_info_config.h"
#include "config/tables/union_building_buy_config.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "frame/request.h"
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

// Keys for configReader().param. The first four are read once in onCreate and kept in members,
// while PARAM_GIFT_SETTLE_SECONDS is read anew at each joinFacts call.
constexpr int PARAM_OPEN_LEVEL = 74;
constexpr int PARAM_CREATE_LEVEL = 81;
constexpr int PARAM_CREATE_FEE = 82;
constexpr int PARAM_FREE_BUILDS = 160;
constexpr int PARAM_GIFT_SETTLE_SECONDS = 228;
constexpr int WAR_REMINDERS[] = {9, 10};  // rows of the phone's notifications
constexpr int MIN_REMINDER_DELAY = 10;

}  // namespace

// The chest object is made here and from then on only replaced, never emptied, because
// dataUnionChest and the chest replies dereference chest_ without a check.
void UnionProxy::onCreate() {
  cc_open_lv_ = configReader().param(PARAM_OPEN_LEVEL);
  cc_level_ = configReader().param(PARAM_CREATE_LEVEL);
  cc_fee_ = configReader().param(PARAM_CREATE_FEE);
  union_build_max_times_ = configReader().param(PARAM_FREE_BUILDS);
  // The limit on bought builds is the number of rows in the table, so adding a row raises it.
  buy_build_max_times_ = static_cast<int>(configReader().rows(UNION_BUILDING_BUY_CONFIG).size());
  chest_ = std::make_unique<UnionChestData>();
}

// Null both without a union and when the union's member list lacks the player, so callers check
// the pointer even when mineUnion() is set.
const UnionMenberData* UnionProxy::mineUnionMemberData() const {
  return mine_union_ ? mine_union_->dataMemberByUID(retrievePlayerProxy().playerUID()) : nullptr;
}

// The pointer leads into union_list_ and is good only until the list is fetched again, extended or
// sorted.
const UnionDataVO* UnionProxy::getUnionFromUnionList(std::int64_t id) const {
  if (!union_list_) return nullptr;
  const auto found = std::ranges::find(*union_list_, id, &UnionDataVO::id);
  return found == union_list_->end() ? nullptr : &*found;
}

bool UnionProxy::checkLevel() const { return retrievePlayerProxy().playerLevel() >= cc_open_lv_; }
bool UnionProxy::canCreateUnionByLevel() const { return retrievePlayerProxy().playerLevel() >= cc_level_; }
bool UnionProxy::canCreateUnionByDiamond() const { return retrievePlayerProxy().playerDiamond() >= cc_fee_; }

// With `open` true the server is asked even when union_dirty_ is false. The wish to open and the
// page are kept in members, because openAfterReply and openHub read them only once the replies are
// in.
bool UnionProxy::reqFetchUnionList(bool open, std::optional<UnionPage> page) {
  open_union_ = open;
  fetch_more_union_ = false;
  if (!open_union_ && !union_dirty_) return false;
  union_page_ = page;
  return request(*this, pb::CSLmCmd_LmInfo).send([this](const lmInfoRsp& reply) { onUnionInfo(reply); });
}

void UnionProxy::reqFetchMoreUnion() {
  if (fetch_more_union_ || !union_list_ || union_list_->empty()) return;
  // Unions come in pages of ten, so a count that is no multiple of ten means the last page was
  // short and nothing follows: with 20 held it asks on, with 23 it stops.
  if (union_list_->size() % FETCH_UNIONS_EACH_NUMBER != 0) return;
  open_union_ = false;
  fetch_more_union_ = true;
  auto more = request(*this, pb::CSLmCmd_LmInfo);
  // The list is kept sorted by rising id, so its last entry has the greatest id held and marks
  // where the next page begins.
  more->set_begin(union_list_->back().id);
  // A failed page stays under way: no further page is asked for until the list is fetched again.
  (void)more.send([this](const lmInfoRsp& reply) { onMoreUnions(reply); });
}

bool UnionProxy::reqSearchUnion(const std::string& name) {
  auto find = request(*this, pb::CSLmCmd_LmFindByName);
  find->set_name(name);
  return find.send([this](const lmFindByNameRsp& reply) { onSearch(reply); });
}

// The name is captured because the reply brings no data and onCreated needs it for the default
// description.
bool UnionProxy::reqCreateUnion(const std::string& name, int image) {
  auto build = request(*this, pb::CSLmCmd_LmBuild);
  build->set_lmname(name);
  build->set_logoimage(image);
  return build.send([this, name] { onCreated(name); });
}

// The id is captured because a reply to a mere application names no union, and onJoin must still
// know which entry to mark.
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
  // Without a value the field stays unset in the message, which differs from sending 0.
  if (flag) condition->set_flag(*flag);
  return condition.send();
}

void UnionProxy::reqFetchApplyList() {
  // With a list taken at second 100, a call at 104 only announces it again and a call at 105 asks
  // the server.
  if (apply_list_ && deviceSeconds() - apply_refresh_time_ < DEFAULT_APPLY_REFRESH_TIME) {
    sendNotification(NOTI_UNION_APPLY_CHANGE);
    return;
  }
  (void)request(*this, pb::CSLmCmd_LmApplyList).send([this](const lmApplyListRsp& reply) { onApplyList(reply); });
}

bool UnionProxy::reqHandleApply(bool accept, std::int64_t uid) {
  // Accepting changes the member list, so the next quiet fetch must not be skipped. The mark is
  // set before the reply and stays if the request fails, which costs at most one extra fetch.
  if (accept) union_dirty_ = true;
  auto deal = request(*this, pb::CSLmCmd_LmDealApply);
  deal->set_dealresult(accept ? 1 : 0);
  deal->set_uid(uid);
  return deal.send([this](const lmDealApplyRsp& reply) { onDealApply(reply); });
}

void UnionProxy::onApplyPass() {
  apply_pass_ = true;
  // This must precede the quiet fetch below, which would otherwise return without asking.
  // announce_join_ is likewise set first, since onUnionInfo uses it up when the own union arrives.
  union_dirty_ = true;
  announce_join_ = true;
  // The player has joined: an open join screen, whose list still offers unions and marks the application, closes.
  sendNotification(NOTI_UNION_JOIN);
  // The union is fetched quietly at once, so that the town names it, its chat takes the player and hears of the new
  // member, before the union is next opened.
  reqFetchUnionList(false);
}

// A missing value counts as 0. Without a union, or with the player absent from its member list,
// nothing changes and nothing is announced.
void UnionProxy::onContributionChg(std::optional<int> value) {
  if (!mine_union_) return;
  UnionMenberData* own = mine_union_->dataMemberByUID(retrievePlayerProxy().playerUID());
  if (!own) return;
  own->cur_contribution = value.value_or(0);
  sendNotification(NOTI_UNION_CONTRIBUTION_CHANGE);
}

// union_list_ must hold a list, as it is dereferenced unchecked; both callers make sure of that
// first. reqFetchMoreUnion relies on this order.
void UnionProxy::sortUnionList() { std::ranges::sort(*union_list_, {}, &UnionDataVO::id); }

void UnionProxy::onMoreUnions(const lmInfoRsp& reply) {
  // The list may have been reset between the request for the page and its reply.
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
  // The id is read before the reset, after which mineUnionUID() would answer 0. It ties the kept
  // acceptance setting to the same union, so that one union's setting is not carried into another.
  const std::int64_t known_id = mineUnionUID();
  mine_union_.reset();
  union_list_.reset();
  PlayerProxy& player = retrievePlayerProxy();
  // Flag 1 with at least one block means that the first block is the player's own union. Any other
  // reply, even an empty one, is the list of unions to join, so after each reply exactly one of
  // mine_union_ and union_list_ is set.
  if (reply.flag() == 1 && reply.lminfo_size() > 0) {
    UnionDataVO own = UnionDataVO::createWithCSCode(reply.lminfo(0));
    if (known_auto && known_id == own.id) own.join_limit.is_auto = *known_auto;
    own.setJoinUnionInfo(reply.isfirst() == 1, reply.jointime());
    own.server_id = retrieveServerProxy().getCurrentServerID();
    mine_union_ = std::move(own);
    player.setUnionID(mine_union_->id);
    // The exchange clears the mark as it reads it, so the chat is told once. A reply without an
    // own union does not come here and leaves the mark for a later one.
    if (std::exchange(announce_join_, false))
      retrieveMsgCenterProxy().reqSendUnionCustomMsg(CustomLmType::CustomLmType_New);
    // The red mark changes silently here, as NOTI_UNION_INFO_CHANGE goes out below for the whole
    // reply.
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
  // Cleared before the notification, so that a listener which answers with a quiet fetch does not
  // send another request.
  union_dirty_ = false;
  sendNotification(NOTI_UNION_INFO_CHANGE);
  openAfterReply();
}

// A quiet fetch ends here. For a player in no union the join screen opens at once. Otherwise
// open_union_ stays true while the construction state is fetched, until openHub clears it.
void UnionProxy::openAfterReply() {
  if (!open_union_) return;
  if (!mine_union_) {
    open_union_ = false;
    openView(UNION_JOIN_LAYER);
    return;
  }
  const UnionMenberData* own = mineUnionMemberData();
  // Posts with a number below UNION_POST_MEMBER are the officers', and only they have the
  // applications fetched.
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
  // A search without a match comes as a block whose id is not positive. The result then stays
  // empty and is still announced, so that an earlier match does not linger.
  if (reply.lminfo().lmid() > 0) search_result_.push_back(UnionDataVO::createWithCSCode(reply.lminfo()));
  sendNotification(NOTI_UNION_SEARCH);
}

void UnionProxy::onCreated(const std::string& name) {
  reqChangeUnionDec(tr("UNION_DEFAULT_DEC", name));
  // The defaults ask to open, so the fetch goes out whatever union_dirty_ says and leads on to the
  // new union's hub.
  reqFetchUnionList();
  sendNotification(NOTI_UNION_CREATE);
}

// A positive id in the reply means the player is in at once; otherwise only an application was
// filed. Asked for union 57, a reply of 57 fetches and opens the union, while a reply of 0 sets
// `apply` on entry 57 of the list.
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
  // Sent while mine_union_ is still held. Forgetting the union then has to come before
  // updateWarReminders, which takes the reminders off the phone only when it finds no union or too
  // low a level.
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
    // Reminders already set in this run are left alone, so repeated union replies do not schedule
    // them again.
    if (is_add_local_.value_or(false)) return;
    is_add_local_ = true;
    int delay = fight.getNextOpenUnionFightTime();
    // An opening less than ten seconds away is passed over for the next day's: a delay of 4
    // becomes 4 plus a day, and the second reminder follows one day after that.
    if (delay < MIN_REMINDER_DELAY) delay += SECONDS_PER_DAY;
    for (const int id : WAR_REMINDERS) {
      const MsgInfoRow* row = configReader().read(MSG_INFO_CONFIG, id);
      // A missing row also skips the added day, so the next row takes over the earlier opening.
      if (!row) continue;
      // Removing the id first keeps a reminder left by an earlier run from standing beside the new
      // one.
      utils::removeLocalNotification(row->id);
      utils::addLocalNotification(row->id, tr("NOTIFICATION_TITLE"), row->msg_words, delay);
      delay += SECONDS_PER_DAY;
    }
    return;
  }
  // Only a known false returns. While the value is unset, an earlier run may have left reminders
  // on the phone, so they are removed.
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
  // Replaced rather than reset, as chest_ is never null. With the chest always there, only the
  // cleared refresh time below tells that the new one has not been fetched.
  chest_ = std::make_unique<UnionChestData>();
  chest_refresh_time_.reset();
  setUnionChestRemind(false);
}

// Changes the held member list to match the post change. The action is taken from the reply, the
// target from the request.
void UnionProxy::onSetPost(std::int64_t uid, const lmSetPostRsp& reply) {
  if (mine_union_) {
    UnionMenberData* target = mine_union_->dataMemberByUID(uid);
    const auto action = static_cast<UnionPostAction>(reply.action());
    if (action == UnionPostAction::HAND_OVER && target) {
      // The player steps down before the target rises, so the union does not keep two leaders.
      if (UnionMenberData* own = mine_union_->dataMemberByUID(retrievePlayerProxy().playerUID()))
        own->post = UNION_POST_MEMBER;
      target->post = UNION_POST_LEADER;
      if (target->name) mine_union_->king_name = target->name;
    } else if (action == UnionPostAction::APPOINT_VICE && target) {
      target->post = UNION_POST_VICE;
    } else if (action == UnionPostAction::DEMOTE && target) {
      // The branch below names the four actions again because the ones above also fail when the
      // target is not in the list; such a reply must not end in a removal. Any other number, such
      // as 5 for EXPEL, removes the member.
      target->post = UNION_POST_MEMBER;
    } else if (action != UnionPostAction::NONE && action != UnionPostAction::HAND_OVER &&
               action != UnionPostAction::APPOINT_VICE && action != UnionPostAction::DEMOTE) {
      mine_union_->removeMemberDataByUID(uid);
    }
  }
  sendNotification(NOTI_UNION_INFO_CHANGE);
}

void UnionProxy::onApplyList(const lmApplyListRsp& reply) {
  // The join conditions travel with the applications, and this is where automatic acceptance
  // becomes known; onUnionInfo then carries it over.
  if (mine_union_) mine_union_->updateJoinLimitWithCSCode(reply.joincondition());
  std::vector<UnionApplyData> list;
  for (const auto& block : reply.applymembers()) {
    if (block.uid() <= 0) continue;
    UnionApplyData& entry = list.emplace_back();
    entry.initializeWithCSCode(block);
  }
  // An empty list is stored too, and so differs from one not yet fetched: it also counts for the
  // refresh time.
  apply_list_ = std::move(list);
  apply_refresh_time_ = deviceSeconds();
  sendNotification(NOTI_UNION_APPLY_CHANGE);
}

void UnionProxy::onDealApply(const lmDealApplyRsp& reply) {
  if (apply_list_) {
    // The entry goes whether the application was accepted or refused; one no longer in the list is
    // passed over.
    const auto found = std::ranges::find(*apply_list_, reply.uid(), &UnionApplyData::uid);
    if (found != apply_list_->end()) apply_list_->erase(found);
  }
  sendNotification(NOTI_UNION_APPLY_CHANGE);
}

// Gathers what the chest needs to judge its reminder. Without a union, first_union is false and
// join_time is 0. The time is the server's, unlike the device's clock used for refresh times.
UnionJoinFacts UnionProxy::joinFacts() const {
  return {.in_union = mine_union_.has_value(),
          .first_union = mine_union_ && mine_union_->isFirstUnion(),
          .join_time = mine_union_ ? mine_union_->getJoinTime() : 0,
          .uid = retrievePlayerProxy().playerUID(),
          .now = serverNow(),
          .settle_seconds = configReader().param(PARAM_GIFT_SETTLE_SECONDS)};
}

double UnionProxy::deviceSeconds() { return std::floor(scheduler().now()); }

}  // namespace tarvo
