/*
 * Holds the link to the chat server and the world and union lines that come over it.
 * createMsgSvrSocket() connects, a connection leads to a login, and the login's reply replaces the
 * stored lines with the server's history; afterwards pushed lines, union events and tips are
 * appended. A closed link comes back through a single delayed timer, which leads to a new login.
 * Each change to the lists ends in one notification, on which listeners can read the filtered
 * copies of listWordMsg() and listUnionMsg(). Lines of muted players stay stored and are left out
 * just in those copies.
 */
#include "models/chat/msg_center_proxy.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "base/markup.h"
#include "base/scheduler.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "models/bag/item_manager_proxy.h"
#include "models/broadcast/broadcast_proxy.h"
#include "models/chat/chat_markup.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/chat/notice_texts.h"
#include "models/chat/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/solo_proxy.h"
#include "models/mail/msg_system_proxy.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/chat_ntf.h"
#include "proto/msgcenter.h"

namespace tarvo {
namespace {

using namespace pb::msgcenter;

// The kinds of a union history entry.
enum class LmHistoryType { PLAYER = 0, UNION_STORAGE = 1, UNION_NOTICE = 2 };

// Union notices name players by ids above this; smaller values are counts.
constexpr std::int64_t FIRST_PLAYER_ID = 1000000;
// Of a raid notice (type 5): these two sub types only change the raid's state.
constexpr int RAID_NOTICE = 5;
// The kinds of the chat server's tips that concern the public channels.
constexpr int UNION_STORAGE_TIP = 6;
constexpr int UNION_NOTICE_TIP = 7;
constexpr int TALK_LIMIT_TIP = 8;
constexpr int RAID_STATE_ONLY[] = {56, 57};
// A raid notice that changes the raid and is told in union chat too.
constexpr int RAID_STATE_TOLD = 52;

// Keeps a stamp that the server did not send apart from a stamp of 0.
std::optional<TimeStamp> timeOf(bool has, std::int64_t stamp) { return has ? std::optional(stamp) : std::nullopt; }

// The server decides how many numbers a notice has; a missing one reads as 0 instead of reaching
// past the end.
int at(const std::vector<int>& values, std::size_t index) { return index < values.size() ? values[index] : 0; }

// A gift bag of the union chest was issued.
constexpr int CHEST_NOTICE = 4;

// The first number is the notice's kind and the second its sub type: {5, 56} is true, {5, 52} and
// {4, 56} are false.
bool isRaidStateOnly(const std::vector<int>& u_param) {
  return at(u_param, 0) == RAID_NOTICE &&
         std::ranges::find(RAID_STATE_ONLY, at(u_param, 1)) != std::end(RAID_STATE_ONLY);
}

// The players whose names must be known before the notice can be worded. With u_param {5, 52} and
// ul_param {3, 1000001} the result is {1000001}; other kinds and the state-only raid notices give
// an empty list, so that nothing is fetched for them.
std::vector<std::int64_t> namedPlayers(const std::vector<int>& u_param, const std::vector<std::int64_t>& ul_param) {
  std::vector<std::int64_t> ids;
  if (at(u_param, 0) != RAID_NOTICE || isRaidStateOnly(u_param)) return ids;
  std::ranges::copy_if(ul_param, std::back_inserter(ids), [](std::int64_t id) { return id > FIRST_PLAYER_ID; });
  return ids;
}

template <typename Repeated>
auto toVector(const Repeated& values) {
  return std::vector<typename Repeated::value_type>(values.begin(), values.end());
}

// Numbers that do not fit an int are left out with a warning, since narrowing them would name some
// other value.
UnionNotice noticeOf(const std::vector<int>& u_param, const std::vector<std::string>& str_param,
                     const std::vector<std::int64_t>& ul_param) {
  UnionNotice notice{.numbers = u_param, .texts = str_param, .more_numbers = {}};
  for (const std::int64_t value : ul_param) {
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
      logWarn("A union notice carries {}, beyond what it can name", value);
      continue;
    }
    notice.more_numbers.push_back(static_cast<int>(value));
  }
  return notice;
}

std::string itemName(int item_id) {
  const ItemInfoRow* row = configReader().read(ITEM_INFO_CONFIG, item_id);
  return row ? row->item_name : "";
}

// Types 1 to 3 have a colour, others none, and a type without a text gives an empty label. Type 2
// gives "<#0000FF><underLine true><touch %s>", its text and "<!>"; the "%s" means nothing to fmt
// and passes through as it stands.
std::string buildLink(int build_type) {
  static constexpr std::string_view COLOURS[] = {"<#00FF00>", "<#0000FF>", "<#C000FF>"};
  const std::string type_key = fmt::format("CHATMSG_UNION_DO_BUILD_TYPE_{}", build_type);
  const std::string_view colour = build_type >= 1 && build_type <= 3 ? COLOURS[build_type - 1] : "";
  return fmt::format("{}<underLine true><touch %s>{}<!>", colour, hasText(type_key) ? tr(type_key) : "");
}

}  // namespace

// The fee and the greatest line width are read once here and kept, while the levels needed for
// world chat are read at each check. Reply and push handlers are set up before any link exists.
void MsgCenterProxy::onCreate() {
  world_speak_fee_ = configReader().param(Param::WORLD_CHAT_GOLD);
  msg_max_characters_ = configReader().param(Param::CHAT_MAX_WIDTH);
  onReply(*this, pb::CSMsgCenterCmd_Login, [this](const LoginRsp& reply) { onLogin(reply); });
  onReply(
      *this, pb::CSMsgCenterCmd_Distribution, [this](const DistributionRsp& reply) { onLineSaid(reply); }, Busy::LEAVE);
  onReply(
      *this, pb::CSMsgCenterCmd_CustomLm, [this](const CustomLmRsp& reply) { onUnionEvent(reply); }, Busy::LEAVE);
  onPush(*this, pb::CS_MSGID_CHAT_NTF, [this](const pb::chat_ntf::Ntf& tip) { onTip(tip); });
  retrieveMsgFriendProxy();  // which hears the friends' tips from the first login on
}

void MsgCenterProxy::onRemove() {
  closeMsgSvrSocket();
  union_msgs_.clear();
  word_msgs_.clear();
  disable_list_.clear();
}

void MsgCenterProxy::createMsgSvrSocket() {
  const auto& address = retrieveMsgServerProxy().chatServer();
  if (!address) return logWarn("The chat server's address is not known yet");
  // On a reconnect the socket is usually still there: it is kept, and just the handlers and the
  // connection are renewed.
  if (!socketMgr().getSocket(CHATSVR_NAME)) socketMgr().createSocket(CHATSVR_NAME, *address);
  // Handlers are in place before connect(), so that the connected event finds the login waiting
  // for it. A link that the socket layer restored itself has to log in as well.
  socketMgr().registerSocketEventHandler(
      CHATSVR_NAME, *this,
      {.closed = [this] { reconnectMsgSvr(RECONNECT_DELAY); },
       .connected = [this] { reqLoginSvr(); },
       // The connection layer has waited its time-out already: try again at once, as long as it takes.
       .connect_failure = [] { socketMgr().connect(CHATSVR_NAME); },
       .auto_reconnect = [this] { reqLoginSvr(); }});
  socketMgr().connect(CHATSVR_NAME);
}

void MsgCenterProxy::closeMsgSvrSocket() {
  socketMgr().closeSocket(CHATSVR_NAME);
  reconnect_.cancel();  // the close has just asked for one
}

// Arms one timer at most. Nothing happens while one is running, when the socket has been taken
// away, or when the link is up already.
void MsgCenterProxy::reconnectMsgSvr(double delay) {
  if (reconnect_.active() || !socketMgr().getSocket(CHATSVR_NAME) || socketMgr().isConnectSocket(CHATSVR_NAME)) return;
  reconnect_ = scheduler().after(*this, delay, [this] {
    // A game link that is down comes back by its own recovery, which asks for the chat server's address again.
    if (socketMgr().isConnectSocket(GAME_NAME) && socketMgr().getSocket(CHATSVR_NAME) &&
        !socketMgr().isConnectSocket(CHATSVR_NAME))
      createMsgSvrSocket();
  });
}

// Reads the player's id, union, join time and ticket at the moment of sending, so a login after a
// reconnect carries the present union.
bool MsgCenterProxy::reqLoginSvr() {
  const PlayerProxy& player = retrievePlayerProxy();
  auto login = request(*this, pb::CSMsgCenterCmd_Login);
  login->set_uid(player.playerUID());
  login->set_lmid(player.playerUnionID());
  login->set_lmjointime(player.playerUnionJoinTime());
  login->set_ticket(retrieveMsgServerProxy().chatTicket());
  login.onFailure([this](int result) { onLoginRefused(result); }).send();
  return true;
}

// A refused login leaves the link open but signed out, and the chat server refuses all else on it: the link is closed,
// so that the reconnect timer logs in again; not from within the link's own reply. Of a run of refusals the player is
// told of the first.
void MsgCenterProxy::onLoginRefused(int result) {
  // The flag goes up with the first refusal, which is shown; the next ones find it set and stay
  // silent until onLogin() lowers it.
  if (!std::exchange(login_refused_, true)) showErrorInfo(result);
  scheduler().nextFrame(*this, [] { socketMgr().closeSocket(CHATSVR_NAME); });
}

// Sends nothing and returns false for a player without a union. The line is not stored here: it
// enters the list when the server distributes it and onLineSaid() receives it.
bool MsgCenterProxy::reqSendUnionMsg(const std::string& text) {
  const PlayerProxy& player = retrievePlayerProxy();
  if (player.playerUnionID() <= 0) return false;
  auto line = request(*this, pb::CSMsgCenterCmd_Distribution);
  line->set_msgtype(static_cast<int>(CHAT_TYPE::UNION_PLAYER));
  line->set_senduid(player.playerUID());
  line->set_lmid(player.playerUnionID());
  line->set_msg(text);
  line.send();
  return true;
}

// Checks neither level, fee nor length: those rules are in checkWorldSpeakEnabled(),
// checkWorldSpeak() and checkMsgLenghtLimit(). Either world type comes back as a plain WORLD line.
void MsgCenterProxy::reqSendWorldMsg(const std::string& text, CHAT_TYPE type) {
  auto line = request(*this, pb::CSMsgCenterCmd_Distribution);
  line->set_msgtype(static_cast<int>(type));
  line->set_senduid(retrievePlayerProxy().playerUID());
  line->set_msg(text);
  line.send();
}

// Item and build fields are filled in for every type; on the way back onUnionEvent() reads just
// those that belong to the type.
bool MsgCenterProxy::reqSendUnionCustomMsg(CustomLmType type, int item_id, int item_num, int build_type) {
  const std::int64_t union_id = retrievePlayerProxy().playerUnionID();
  if (union_id <= 0) return false;
  auto event = request(*this, pb::CSMsgCenterCmd_CustomLm);
  event->set_ctype(static_cast<int>(type));
  event->set_lmid(union_id);
  event->mutable_iteminfo()->set_id(item_id);
  event->mutable_iteminfo()->set_num(item_num);
  event->set_buildtype(build_type);
  event.send();
  return true;
}

void MsgCenterProxy::reqRefreshPlayerInfo() {
  // A refresh without a link is dropped, not queued; the next login reads the player's data afresh
  // anyway.
  if (!socketMgr().isConnectSocket(CHATSVR_NAME)) return;
  request(*this, pb::CSMsgCenterCmd_Fresh).quietly().send();
}

// History may have to wait for player names, because a notice is worded with them. The marks note
// how long the lists were when the reply came, and the login's number tells a late answer from a
// current one. The broadcasts and the follow-up requests do not wait for the names.
void MsgCenterProxy::onLogin(const LoginRsp& reply) {
  const int login = ++logins_;
  login_refused_ = false;
  // Lines pushed while the names are fetched are kept after the history.
  const std::size_t union_mark = union_msgs_.size();
  const std::size_t world_mark = word_msgs_.size();
  std::vector<std::int64_t> ids;
  for (const LmEntry& entry : reply.lmmsg().msgs()) {
    if (entry.msgtype() != static_cast<int>(LmHistoryType::UNION_NOTICE)) continue;
    std::ranges::copy(namedPlayers(toVector(entry.uparam()), toVector(entry.ulparam())), std::back_inserter(ids));
  }
  if (ids.empty()) {
    applyHistory(reply, union_mark, world_mark);
  } else {
    // The reply is captured by copy, as the fetch may end after this handler has returned. If
    // another login was answered meanwhile, its own history counts and this one is dropped.
    retrievePlayerBaseInfoCacheProxy().fetch(ids, {*this, [this, login, reply, union_mark, world_mark](const auto&) {
                                                     if (login == logins_) applyHistory(reply, union_mark, world_mark);
                                                   }});
  }
  retrieveBroadcastProxy().addMsgs(reply);
  afterLogin();
}

// Replaces both lists with the server's history, except for lines pushed since the marks. With a
// mark of 40, a list grown to 42 and a history of 50 lines, the result is the 50 followed by the
// last 2.
void MsgCenterProxy::applyHistory(const LoginRsp& reply, std::size_t union_mark, std::size_t world_mark) {
  std::vector<ChatDataVO> union_lines;
  for (const LmEntry& entry : reply.lmmsg().msgs()) {
    if (auto line = unionHistoryLine(entry)) union_lines.push_back(std::move(*line));
  }
  std::vector<ChatDataVO> world_lines;
  for (const WorldEntry& entry : reply.worldmsg().msgs()) {
    world_lines.push_back(ChatDataVO::create(CHAT_TYPE::WORLD, saidText(entry.msg()), ChatRole::of(entry.roleinfo()),
                                             timeOf(entry.has_msgtimespace(), entry.msgtimespace())));
  }
  const auto keepPushed = [](std::vector<ChatDataVO>& lines, std::vector<ChatDataVO>& old, std::size_t mark) {
    // The list may have been emptied during the fetch, by onUnionChg() for one; a mark at or past
    // its end then keeps nothing, and no iterator leaves the list.
    if (mark < old.size()) lines.insert(lines.end(), old.begin() + static_cast<std::ptrdiff_t>(mark), old.end());
    old = std::move(lines);
  };
  keepPushed(union_lines, union_msgs_, union_mark);
  keepPushed(world_lines, word_msgs_, world_mark);
  world_speak_time_ = timeOf(reply.worldmsg().has_lastworldchattime(), reply.worldmsg().lastworldchattime());
  changed();
}

// Storage entries and notices have their own forms; any other kind, PLAYER among them, is read as
// a line that a member said. A notice that has no wording gives nullopt and is skipped.
std::optional<ChatDataVO> MsgCenterProxy::unionHistoryLine(const LmEntry& entry) const {
  const ChatRole role = ChatRole::of(entry.roleinfo());
  const auto time = timeOf(entry.has_msgtimespace(), entry.msgtimespace());
  switch (static_cast<LmHistoryType>(entry.msgtype())) {
    case LmHistoryType::UNION_STORAGE:
      return ChatDataVO::create(CHAT_TYPE::UNION_STORATE, saidText(entry.msg()), role, time);
    case LmHistoryType::UNION_NOTICE: {
      auto line =
          unionNoticeLine(noticeOf(toVector(entry.uparam()), toVector(entry.strparam()), toVector(entry.ulparam())));
      // unionNoticeLine() knows no time, so the history's stamp is added afterwards.
      if (line) line->msg_time = time;
      return line;
    }
    default:
      return ChatDataVO::create(CHAT_TYPE::UNION_PLAYER, saidText(entry.msg()), role, time);
  }
}

// Names come from the cache alone, and a player missing there gets an empty name. That is why
// callers fetch the ids of namedPlayers() first.
std::optional<ChatDataVO> MsgCenterProxy::unionNoticeLine(const UnionNotice& notice) const {
  const auto names = [](int uid) {
    const PlayerDataVO* known = retrievePlayerBaseInfoCacheProxy().getPlayerBaseInfoByUID(uid);
    return known ? known->name : std::string();
  };
  // The namespace is needed: the bare name would find this member function and not the free one.
  const auto said = tarvo::unionNoticeLine(notice, names);
  if (!said) return std::nullopt;
  const ChatRole speaker{.image = said->hero_id, .name = said->speaker, .lv = said->level};
  return ChatDataVO::create(CHAT_TYPE::UNION_NOTICE, said->markup, speaker, std::nullopt,
                            UnionNoticeKind{at(notice.numbers, 0), at(notice.numbers, 1)});
}

// Runs after each accepted login, reconnects included.
void MsgCenterProxy::afterLogin() {
  retrieveMsgFriendProxy().reqFetchFriendsAndApply();
  retrieveMsgSystemProxy().reqFetchUnread();
  retrieveSoloProxy().fetchLm();
}

// Appends a line that the server distributed, the player's own among them. A line of the player's
// own is what confirms the sending, so its success is announced here and not where it was sent.
void MsgCenterProxy::onLineSaid(const DistributionRsp& reply) {
  const DistributionRsp::Line& said = reply.param();
  const auto time = timeOf(said.has_msgtimespace(), said.msgtimespace());
  const ChatRole role = ChatRole::of(said.roleinfo());
  bool mine = false;
  switch (static_cast<CHAT_TYPE>(reply.type())) {
    case CHAT_TYPE::UNION_STORATE:
      union_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::UNION_STORATE, saidText(said.msg()), {}, time));
      break;
    case CHAT_TYPE::UNION_PLAYER:
      union_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::UNION_PLAYER, saidText(said.msg()), role, time));
      mine = union_msgs_.back().isMe();
      break;
    case CHAT_TYPE::WORLD:
    case CHAT_TYPE::SPECIAL_WORLD:
      word_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::WORLD, saidText(said.msg()), role, time));
      mine = word_msgs_.back().isMe();
      // The player's own world line is followed by a fee tip, unless the VIP rights make world
      // chat free.
      if (mine && !retrieveVIPSystemProxy().isChatNonConsume())
        word_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::WORLD_FEE_TIPS, "", {}));
      break;
    case CHAT_TYPE::SYSTEM:
      break;
    default:
      logWarn("A chat line of kind {} is dropped", reply.type());
      break;
  }
  changed();
  // Comes after the change notice, when the new line is already in the list.
  if (mine) sendNotification(NOTI_CHAT_MSG_SEND_SUCCEED);
}

void MsgCenterProxy::onUnionEvent(const CustomLmRsp& reply) {
  const ChatRole role = ChatRole::of(reply.roleinfo());
  const int item_id = reply.iteminfo().id();
  const int item_num = reply.iteminfo().num();
  // The item's name goes both into the text and into the event data; an item missing from the
  // table leaves it empty.
  const auto itemEvent = [&](CHAT_TYPE type, std::string_view key) {
    const std::string name = itemName(item_id);
    union_msgs_.push_back(
        ChatDataVO::create(type, tr(key, name, item_num), role, std::nullopt, UnionItemEvent{item_id, item_num, name}));
  };
  switch (static_cast<CustomLmType>(reply.ctype())) {
    case CustomLmType::CustomLmType_New:
      union_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::UNION_NEW_MEMBER, tr("CHATMSG_UNION_NEW_MEMBER"), role));
      break;
    case CustomLmType::CustomLmType_Contribution:
      itemEvent(CHAT_TYPE::UNION_CONTRIBUTION, "CHATMSG_UNION_CONTRIBUTION");
      break;
    case CustomLmType::CustomLmType_Exchange:
      itemEvent(CHAT_TYPE::UNION_EXCHANGE, "CHATMSG_UNION_EXCHANGE");
      break;
    case CustomLmType::CustomLmType_DoBuild:
      union_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::UNION_BUILD,
                                               tr("CHATMSG_UNION_DO_BUILD", buildLink(reply.buildtype())), role,
                                               std::nullopt, UnionBuildEvent{reply.buildtype()}));
      break;
    default:
      logWarn("A union event of kind {} is dropped", reply.ctype());
      break;
  }
  changed();
}

void MsgCenterProxy::onTip(const pb::chat_ntf::Ntf& tip) {
  const pb::chat_ntf::ChatMsg& said = tip.ntfparam().chatmsg();
  switch (said.type()) {
    case UNION_STORAGE_TIP:
      return onUnionStorageRefresh();
    case UNION_NOTICE_TIP:
      // Copied into vectors because the notice may be worded later, after a fetch, when the tip is
      // gone.
      return onUnionNotice(toVector(said.uparam()), toVector(said.strparam()), toVector(said.ulvalue()));
    case TALK_LIMIT_TIP:
      return onTalkLimit(said.limituid());
    default:
      // The friends' tips 1 to 4 and the new mail's 5 are their models' own.
      if (said.type() < 1 || said.type() > TALK_LIMIT_TIP) logWarn("A chat tip of kind {} is dropped", said.type());
  }
}

// The lines belong to the union just left or joined, so they go; world lines stay.
void MsgCenterProxy::onUnionChg() {
  union_msgs_.clear();
  changed();
}

void MsgCenterProxy::onUnionStorageRefresh() {
  union_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::UNION_STORATE, "", {}));
  changed();
}

// State changes are passed on at once, the chat line perhaps later. {5, 56} changes the raid and
// adds no line, {5, 52} does both, another raid sub type just adds its line, and kind 4 sets the
// chest reminder before its line.
void MsgCenterProxy::onUnionNotice(const std::vector<int>& u_param, const std::vector<std::string>& str_param,
                                   const std::vector<std::int64_t>& ul_param) {
  if (at(u_param, 0) == CHEST_NOTICE) retrieveUnionProxy().setUnionChestRemind(true);
  if (at(u_param, 0) == RAID_NOTICE && (isRaidStateOnly(u_param) || at(u_param, 1) == RAID_STATE_TOLD))
    retrieveUnionChallengeProxy().onUnionChallengeStateChg();
  if (isRaidStateOnly(u_param)) return;
  // Owns its copy of the notice, since it may run after this call has ended. A notice without
  // wording adds no line and sends no change.
  const auto append = [this, notice = noticeOf(u_param, str_param, ul_param)] {
    auto line = unionNoticeLine(notice);
    if (!line) return;
    union_msgs_.push_back(std::move(*line));
    changed();
  };
  const auto ids = namedPlayers(u_param, ul_param);
  // With nobody to look up the line is added right away; otherwise it waits for the names and
  // lands behind lines that came in the meantime.
  if (ids.empty()) return append();
  retrievePlayerBaseInfoCacheProxy().fetch(ids, {*this, [append](const auto&) { append(); }});
}

// The set is created with the first limited player; until then listWordMsg() skips that test. It
// concerns world lines and not union lines.
void MsgCenterProxy::onTalkLimit(std::int64_t uid) {
  if (!world_limits_) world_limits_.emplace();
  world_limits_->insert(uid);
  changed();
}

// Each offer is appended with its sequence number as user data, by which changeSoloMsg() and
// deleteSoloMsg() find it again.
void MsgCenterProxy::mergeLMMsg(const std::vector<UnionDuelOffer>& offers) {
  for (const UnionDuelOffer& offer : offers) {
    union_msgs_.push_back(ChatDataVO::create(CHAT_TYPE::FIGHT, tr("SOLO_INVATE_LM", offer.seq), offer.role, offer.time,
                                             DuelSeq{offer.seq}));
  }
  changed();
}

void MsgCenterProxy::pushSoloMsg(const ChatRole& role, std::int64_t seq) {
  // A pushed offer brings no time of its own, so it takes the server's present time.
  mergeLMMsg({{.role = role, .seq = seq, .time = serverNow()}});
}

// Rewrites just the text of the first line with this number; its user data stays, so
// deleteSoloMsg() still finds it. The names pass through literalMarkup(), as a "<" in a name would
// otherwise start a tag. An unknown number changes no line.
void MsgCenterProxy::changeSoloMsg(std::string_view first_name, std::string_view second_name, std::int64_t seq) {
  const auto line = std::ranges::find(union_msgs_, ChatUserData(DuelSeq{seq}), &ChatDataVO::userData);
  if (line != union_msgs_.end())
    line->msg = tr("SOLO_LM_FIGHTING", literalMarkup(first_name), literalMarkup(second_name));
  changed();
}

void MsgCenterProxy::deleteSoloMsg(std::int64_t seq) {
  const auto newest =
      std::ranges::find(union_msgs_.rbegin(), union_msgs_.rend(), ChatUserData(DuelSeq{seq}), &ChatDataVO::userData);
  // A reverse iterator's base() lies one element further on, so one step is taken first. For a
  // match at index 3, newest.base() is index 4 and std::next(newest).base() is index 3, the one to
  // erase.
  if (newest != union_msgs_.rend()) union_msgs_.erase(std::next(newest).base());
  changed();
}

// Sends nothing to the server: the player is hidden from both lists here, and lines already stored
// vanish from them too.
void MsgCenterProxy::reqDisableSpeak(std::int64_t uid) {
  disable_list_.insert(uid);
  changed();
}

// Returns a copy without the lines of players muted here or limited by the server. Lines with uid
// 0 have no speaker to mute and are kept.
std::vector<ChatDataVO> MsgCenterProxy::listWordMsg() const {
  std::vector<ChatDataVO> shown;
  std::ranges::copy_if(word_msgs_, std::back_inserter(shown), [this](const ChatDataVO& line) {
    return line.from_uid == 0 ||
           (!disable_list_.contains(line.from_uid) && !(world_limits_ && world_limits_->contains(line.from_uid)));
  });
  return shown;
}

std::vector<ChatDataVO> MsgCenterProxy::listUnionMsg() const {
  std::vector<ChatDataVO> shown;
  std::ranges::copy_if(union_msgs_, std::back_inserter(shown), [this](const ChatDataVO& line) {
    return line.from_uid == 0 || !disable_list_.contains(line.from_uid);
  });
  return shown;
}

Verdict MsgCenterProxy::checkWorldSpeakEnabled() const {
  const int level = configReader().param(Param::WORLD_CHAT_LEVEL);
  const int vip_level = configReader().param(Param::WORLD_CHAT_VIP_LEVEL);
  const PlayerProxy& player = retrievePlayerProxy();
  // Either level is enough, so the refusal needs both to be short. Were 30 and VIP 2 asked for, a
  // player of level 12 with VIP 2 could speak.
  if (player.playerLevel() < level && player.playerVipLevel() < vip_level)
    return refuse("CHATMSG_MSG_UNOPEN", level, vip_level);
  return ALLOWED;
}

Verdict MsgCenterProxy::checkWorldSpeak(bool offer_gold) const {
  // Comes before the gold is looked at, so that a player who speaks for free is not offered any.
  if (retrieveVIPSystemProxy().isChatNonConsume()) return ALLOWED;
  if (retrieveItemManagerProxy().checkItemInfoAndTryFetchIfNeed(ITEM_ID_GOLD, world_speak_fee_, offer_gold))
    return ALLOWED;
  return refuse("CHATMSG_WORLD_GOLD_NOT_ENOUGHT", world_speak_fee_);
}

// Unreadable bytes are refused before anything is measured. The limit counts narrow characters as
// 1 and wide ones as 2.
Verdict MsgCenterProxy::checkMsgLenghtLimit(std::string_view text) const {
  if (!utils::isValidUtf8(text)) return refuse("CHATMSG_MSG_UNREADABLE");
  // A short text cannot be too wide; a long one is measured in characters.
  if (std::cmp_less_equal(text.size(), msg_max_characters_) || utils::fitsWidth(text, msg_max_characters_))
    return ALLOWED;
  // The message names the limit in wide characters: 60 is told as 30.
  return refuse("CHATMSG_MSG_MAX_LENGHT", msg_max_characters_ / 2);
}

// Carries no detail of what changed, so a listener has to read the lists again.
void MsgCenterProxy::changed() const { sendNotification(NOTI_CHAT_MSG_CHANGE); }

}  // namespace tarvo
