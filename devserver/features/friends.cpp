// Friends on the chat server: applications, answers, removals and private lines. What happens to a player meanwhile
// reaches that player's chat link as a tip; private lines wait here until the friend fetches them.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <fmt/ranges.h>

#include "base/strings.h"
#include "base/utf8.h"
#include "config/tables/param_base_config.h"
#include "devserver/dev_server.h"
#include "devserver/duels.h"
#include "devserver/feature.h"
#include "devserver/friends.h"
#include "devserver/possessions.h"
#include "proto/chat_ntf.h"
#include "proto/friends.h"

namespace tarvo::devserver {
namespace {

using namespace pb::friends;

// The kinds of tip of the friends.
constexpr int APPLIED = 1;
constexpr int AGREED = 2;
constexpr int REMOVED = 3;
constexpr int PRIVATE_LINE = 4;
// The answers in a request, numbered apart from the kinds of tip: 2 refuses here, while a tip of
// kind 2 reports an agreement.
constexpr int AGREE = 1;
constexpr int REFUSE = 2;
// The newest lines of a conversation that each side keeps: a friend cannot grow another's record without end.
constexpr std::size_t KEPT_LINES = 100;

// Online means connected to the chat server; a player who is only on another server counts as
// offline.
bool isOnline(const Player& player, Uid uid) {
  const auto online = player.server().playersOnline(CHATSVR_NAME);
  return std::ranges::find(online, uid) != online.end();
}

// Shows uid as the asking player sees them: the profile comes from the other's record, but the
// unread count from the asker's own.
pb::friends::Player describe(const Player& asking, Uid uid) {
  const Player other = asking.other(uid);
  const Role& role = other.state<Role>();
  pb::friends::Player info;
  info.set_uid(uid);
  info.set_lv(role.level);
  info.set_name(role.name);
  info.set_image(role.head);
  info.set_viplv(role.vip_lv);
  info.set_isonline(isOnline(asking, uid) ? 1 : 0);
  info.set_stage(0);
  const Friends& mine = asking.state<Friends>();
  // Looked up with find, as the record is read-only here and a friend without unread lines has no
  // entry.
  const auto unread = mine.unread.find(uid);
  info.set_unreadnum(unread != mine.unread.end() ? unread->second : 0);
  return info;
}

// The tip goes to one player and names the other, so each caller passes its own uid as the
// subject. It carries no text; a private line is fetched separately through receive().
void tip(const Player& to, int kind, Uid about) {
  pb::chat_ntf::Ntf tip;
  tip.set_cmd(pb::chat_ntf::Ntf::CSChatNtfCmd_tip);
  tip.mutable_ntfparam()->mutable_chatmsg()->set_type(kind);
  tip.mutable_ntfparam()->mutable_chatmsg()->set_frduid(about);
  to.push(pb::CS_MSGID_CHAT_NTF, tip);
}

bool exists(const Player& player, Uid uid) {
  const auto roles = player.everyoneWith<Role>();
  return std::ranges::find(roles, uid) != roles.end();
}

// Only the other player's record changes: the application waits there until answered, and the
// sender keeps no trace of it. Applying to oneself, to an unknown uid or to a present friend is
// refused.
void apply(const Player& player, Uid to) {
  require(to != player.uid() && exists(player, to), ERR_ILLEGAL_REQ);
  require(!player.state<Friends>().friends.contains(to), ERR_ILLEGAL_REQ);
  const Player other = player.other(to);
  // A second application before the answer is told again, as the server of the game does.
  other.state<Friends>().applicants.insert(player.uid());
  tip(other, APPLIED, player.uid());
}

void answer(const Player& player, int type, Uid applicant) {
  Friends& mine = player.state<Friends>();
  // The erase is both the check and the removal. It stands after the test of the type, so an
  // invalid type leaves the application in place, and a second answer to the same application is
  // refused.
  require((type == AGREE || type == REFUSE) && mine.applicants.erase(applicant) == 1, ERR_ILLEGAL_REQ);
  // A refusal ends here: the application is gone and the applicant gets no tip.
  if (type == REFUSE) return;
  const Player other = player.other(applicant);
  // Friendship is stored on both sides, and the two inserts belong together: whisper() and
  // areFriends() look only at one side.
  mine.friends.insert(applicant);
  other.state<Friends>().friends.insert(player.uid());
  // When both had applied to each other, one agreement settles both applications; otherwise the
  // other would still list a friend as an applicant.
  other.state<Friends>().applicants.erase(player.uid());
  tip(other, AGREED, player.uid());
}

void keepRecent(std::vector<PrivateLine>& lines, const PrivateLine& line) {
  lines.push_back(line);
  // Dropping one line is enough because each call adds only one: the 101st pushes out the oldest.
  if (lines.size() > KEPT_LINES) lines.erase(lines.begin());
}

void whisper(const Player& player, Uid to, const std::string& text) {
  Friends& mine = player.state<Friends>();
  // Comes before the line map is indexed, which would otherwise create an empty conversation with
  // a stranger.
  require(mine.friends.contains(to), ERR_ILLEGAL_REQ);
  require(!text.empty() && utils::fitsWidth(text, player.config().param(Param::CHAT_MAX_WIDTH)), ERR_ILLEGAL_REQ);
  PrivateLine line;
  line.set_uid(player.uid());
  line.set_msg(text);
  line.set_msgtimespace(player.now());
  // Each side gets its own copy of the line, and only the receiver's unread count rises. The
  // sender's copy is what lets receive() show both halves of a conversation.
  keepRecent(mine.lines[to], line);
  const Player other = player.other(to);
  Friends& theirs = other.state<Friends>();
  keepRecent(theirs.lines[player.uid()], line);
  int& unread = theirs.unread[player.uid()];
  // Held at 100, since no more lines than that are kept to be read.
  unread = std::min(unread + 1, static_cast<int>(KEPT_LINES));
  tip(other, PRIVATE_LINE, player.uid());
}

void remove(const Player& player, Uid former) {
  Friends& mine = player.state<Friends>();
  // As in answer(), the erase doubles as the check, so removing somebody who is not a friend
  // changes nothing.
  require(mine.friends.erase(former) == 1, ERR_ILLEGAL_REQ);
  mine.lines.erase(former);
  mine.unread.erase(former);
  const Player other = player.other(former);
  // The former friend's lines and unread count go too, so if the two become friends again they
  // start with an empty conversation.
  Friends& theirs = other.state<Friends>();
  theirs.friends.erase(player.uid());
  theirs.lines.erase(player.uid());
  theirs.unread.erase(player.uid());
  tip(other, REMOVED, player.uid());
}

void fetch(const Player& player, FetchRsp& reply) {
  const Friends& mine = player.state<Friends>();
  for (const Uid uid : mine.applicants) *reply.mutable_applist()->add_apps() = describe(player, uid);
  for (const Uid uid : mine.friends) *reply.mutable_friendlist()->add_frds() = describe(player, uid);
}

void receive(const Player& player, const ChatRecvReq& request, ChatRecvRsp& reply) {
  Friends& mine = player.state<Friends>();
  require(mine.friends.contains(request.frduid()), ERR_ILLEGAL_REQ);
  const std::vector<PrivateLine>& lines = mine.lines[request.frduid()];
  // Flag 0 returns the whole kept conversation, both sides' lines, oldest first.
  if (request.flag() == 0) {
    for (const PrivateLine& line : lines) *reply.add_msgs() = line;
  } else {
    // The newest lines that the friend said, as many as were asked for.
    std::vector<const PrivateLine*> theirs;
    for (const PrivateLine& line : lines) {
      if (line.uid() == request.frduid()) theirs.push_back(&line);
    }
    // A negative count is raised to 0 first; converted to an unsigned size it would become huge
    // and return everything. Of 5 lines by the friend, a count of 3 returns the last three in
    // their order, and a count of 9 all five.
    const std::size_t wanted = std::min<std::size_t>(theirs.size(), std::max(request.msgnum(), 0));
    for (auto line = theirs.end() - static_cast<std::ptrdiff_t>(wanted); line != theirs.end(); ++line)
      *reply.add_msgs() = **line;
  }
  // Both forms of the request mark the conversation as read.
  mine.unread.erase(request.frduid());
}

// "apply UID", "agree UID" and "whisper UID TEXT...": what a scripted player does among friends.
Uid uidIn(const DevServer::Words& words) {
  // A missing word and one that is not a number end in the same error.
  const auto uid = words.empty() ? std::nullopt : parseNumber<Uid>(words[0]);
  if (!uid) throw std::invalid_argument("write the other player's uid");
  return *uid;
}

}  // namespace

// One side is enough, since answer() and remove() always change both.
bool areFriends(const Player& player, Uid other) { return player.state<Friends>().friends.contains(other); }

void installFriends(DevServer& server) {
  server.on(pb::CSFriendCmd_App, [](Call& call, const auto& request, auto&) { apply(call, request.frduid()); });
  server.on(pb::CSFriendCmd_AppDeal, [](Call& call, const auto& request, auto& reply) {
    answer(call, request.type(), request.frduid());
    reply.set_isonline(isOnline(call, request.frduid()) ? 1 : 0);
  });
  server.on(pb::CSFriendCmd_Del, [](Call& call, const auto& request, auto&) { remove(call, request.frduid()); });
  server.on(pb::CSFriendCmd_Fetch, [](Call& call, const auto&, auto& reply) { fetch(call, reply); });
  server.on(pb::CSFriendCmd_SingleApp, [](Call& call, const auto& request, auto& reply) {
    // Describes a player only to somebody they have applied to, so the request cannot be used to
    // look up any uid.
    require(call.state<Friends>().applicants.contains(request.frduid()), ERR_ILLEGAL_REQ);
    *reply.mutable_appinfo() = describe(call, request.frduid());
  });
  server.on(pb::CSFriendCmd_SingleFrd, [](Call& call, const auto& request, auto& reply) {
    require(call.state<Friends>().friends.contains(request.frduid()), ERR_ILLEGAL_REQ);
    *reply.mutable_frdinfo() = describe(call, request.frduid());
  });
  server.on(pb::CSFriendCmd_ChatSend,
            [](Call& call, const auto& request, auto&) { whisper(call, request.frduid(), request.msg()); });
  server.on(pb::CSFriendCmd_ChatRecv,
            [](Call& call, const auto& request, auto& reply) { receive(call, request, reply); });

  server.onControl("apply", [&server](DevServer::Words words) {
    const Uid to = uidIn(words);
    server.actForControl([to](const Player& player) { apply(player, to); });
  });
  server.onControl("agree", [&server](DevServer::Words words) {
    const Uid applicant = uidIn(words);
    server.actForControl([applicant](const Player& player) { answer(player, AGREE, applicant); });
  });
  server.onControl("whisper", [&server](DevServer::Words words) {
    const Uid to = uidIn(words);
    // Joins the words after the uid with single spaces, so the text may have several words. With
    // none it is empty, and whisper() refuses it.
    const std::string text = fmt::format("{}", fmt::join(words.subspan(1), " "));
    server.actForControl([to, text](const Player& player) { whisper(player, to, text); });
  });
}

}  // namespace tarvo::devserver
