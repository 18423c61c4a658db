// The chat server's public channels. It shares the game server's players: only a player who holds a live game session
// may log in, with the ticket that its game login handed out, and lines cost the game's gold.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <fmt/ranges.h>

#include "base/json.h"
#include "base/utf8.h"
#include "config/tables/param_base_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/accounts.h"
#include "devserver/broadcasts.h"
#include "devserver/dev_server.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/unions.h"
#include "proto/msgcenter.h"

namespace tarvo::devserver {
namespace {

using namespace pb::msgcenter;

constexpr int UNION_LINE = 2;
constexpr int WORLD_LINE = 3;
constexpr int SPECIAL_WORLD_LINE = 4;
constexpr std::string_view RED_ENVELOPE_LINE = "<tarvochat_";
// What a newcomer reads of a channel.
constexpr std::size_t HISTORY_LINES = 50;

struct ChatChannels {
  std::vector<WorldEntry> world;
  std::map<std::int64_t, std::vector<LmEntry>> unions;  // by union id
  std::int64_t last_world_line = 0;
  TARVO_STORED(ChatChannels, world, unions, last_world_line)
};

template <typename Entry>
void keepRecent(std::vector<Entry>& history, Entry entry) {
  history.push_back(std::move(entry));
  if (history.size() > HISTORY_LINES) history.erase(history.begin());
}

bool isChatFree(const Player& player) { return vipAllows(player, &VipInfoRow::talk_consume) > 0; }

// The level gate and the fee of world chat, as the client checks them first.
void payForWorldLine(const Player& player) {
  const Role& role = player.state<Role>();
  require(role.level >= player.config().param(Param::WORLD_CHAT_LEVEL) ||
              role.vip_lv >= player.config().param(Param::WORLD_CHAT_VIP_LEVEL),
          ERR_LEVEL_NOT_ENOUGH);
  if (!isChatFree(player)) pay(player, ITEM_ID_GOLD, player.config().param(Param::WORLD_CHAT_GOLD));
}

// Every listener but the caller hears it as an unasked reply; the caller has it as the answer.
void tellOthers(const Player& call, const std::vector<Uid>& listeners, const DistributionRsp& said) {
  for (const Uid uid : listeners) {
    if (uid != call.uid()) call.other(uid).tell(pb::CSMsgCenterCmd_Distribution, said);
  }
}

std::vector<Uid> unionMembersOnline(const Player& call, std::int64_t union_id) {
  std::vector<Uid> members;
  for (const Uid uid : call.server().playersOnline(CHATSVR_NAME)) {
    if (call.other(uid).state<Role>().union_id == union_id) members.push_back(uid);
  }
  return members;
}

void login(Call& call, const LoginReq& request, LoginRsp& reply) {
  // The player must be in the game on this server, and prove it by the ticket of that game login.
  const auto in_game = call.server().playersOnline(GAME_NAME);
  require(request.uid() != 0 && std::ranges::find(in_game, request.uid()) != in_game.end() &&
              holdsChatTicket(call.other(request.uid()), request.ticket()),
          RESULT_NOT_SIGNED_IN);
  call.signIn(request.uid());
  const ChatChannels& channels = call.shared<ChatChannels>();
  // A line kept before lines were held to the width is not told again.
  const auto fits = [&call](const auto& entry) {
    return utils::fitsWidth(entry.msg(), call.config().param(Param::CHAT_MAX_WIDTH));
  };
  for (const WorldEntry& entry : channels.world) {
    if (fits(entry)) *reply.mutable_worldmsg()->add_msgs() = entry;
  }
  reply.mutable_worldmsg()->set_lastworldchattime(channels.last_world_line);
  const std::int64_t union_id = call.state<Role>().union_id;
  if (const auto history = channels.unions.find(union_id); union_id > 0 && history != channels.unions.end()) {
    for (const LmEntry& entry : history->second) {
      if (fits(entry)) *reply.mutable_lmmsg()->add_msgs() = entry;
    }
  }
  addKeptNotices(call, *reply.mutable_noticemsg());
}

void distribute(const Player& call, const DistributionReq& request, DistributionRsp& reply) {
  require(request.senduid() == call.uid(), ERR_ILLEGAL_REQ);
  require(utils::fitsWidth(request.msg(), call.config().param(Param::CHAT_MAX_WIDTH)), ERR_ILLEGAL_REQ);
  reply.set_type(request.msgtype());
  auto& said = *reply.mutable_param();
  *said.mutable_roleinfo() = chatRole(call);
  said.set_msg(request.msg());
  said.set_msgtimespace(call.now());
  ChatChannels& channels = call.shared<ChatChannels>();
  if (request.msgtype() == WORLD_LINE || request.msgtype() == SPECIAL_WORLD_LINE) {
    // A feature's line, a red envelope's announcement, was paid for with the deed it announces.
    if (request.msgtype() == WORLD_LINE) payForWorldLine(call);
    require(request.msgtype() == WORLD_LINE || request.msg().starts_with(RED_ENVELOPE_LINE), ERR_ILLEGAL_REQ);
    WorldEntry entry;
    *entry.mutable_roleinfo() = said.roleinfo();
    entry.set_msg(said.msg());
    entry.set_msgtimespace(said.msgtimespace());
    keepRecent(channels.world, std::move(entry));
    channels.last_world_line = call.now();
    return tellOthers(call, call.server().playersOnline(CHATSVR_NAME), reply);
  }
  require(request.msgtype() == UNION_LINE, ERR_ILLEGAL_REQ);
  const std::int64_t union_id = call.state<Role>().union_id;
  require(union_id > 0 && request.lmid() == union_id, ERR_ILLEGAL_REQ);
  LmEntry entry;
  *entry.mutable_roleinfo() = said.roleinfo();
  entry.set_msg(said.msg());
  entry.set_msgtimespace(said.msgtimespace());
  entry.set_msgtype(0);
  keepRecent(channels.unions[union_id], std::move(entry));
  tellOthers(call, unionMembersOnline(call, union_id), reply);
}

// A union's event line tells a deed that the unions' server saw the sender do, with that deed's item and count.
void unionEvent(Call& call, const CustomLmReq& request, CustomLmRsp& reply) {
  const std::int64_t union_id = call.state<Role>().union_id;
  require(union_id > 0 && request.lmid() == union_id, ERR_ILLEGAL_REQ);
  const std::optional<LmDeed> deed = tellDeed(call, {.kind = static_cast<LmDeedKind>(request.ctype()),
                                                     .item_id = request.iteminfo().id(),
                                                     .build_type = request.buildtype()});
  require(deed.has_value(), ERR_ILLEGAL_REQ);
  reply.set_ctype(request.ctype());
  *reply.mutable_roleinfo() = chatRole(call);
  reply.mutable_iteminfo()->set_id(deed->item_id);
  reply.mutable_iteminfo()->set_num(deed->count);
  reply.set_buildtype(deed->build_type);
  for (const Uid uid : unionMembersOnline(call, union_id)) {
    if (uid != call.uid()) call.other(uid).tell(pb::CSMsgCenterCmd_CustomLm, reply);
  }
}

constexpr int FORBIDDEN = 403;                // a report in the name of a player whose session it does not carry
constexpr int LONGEST_REPORTED_TEXT = 1000;   // characters of the name or the line
constexpr std::size_t MOST_REPORTED = 10000;  // players, of whom the lowest id is forgotten first
constexpr std::size_t MOST_REPORTERS = 100;   // of a player, who is reported by others already

bool isReportedText(const Json& field) {
  return field.is_string() && utils::utfStrLen(field.get_ref<const std::string&>()) <= LONGEST_REPORTED_TEXT;
}

// The report service: [reporter, server, reported uid, name, level, line, host, port] in, [code] out: 2 reported,
// 3 reported by others already, 1 a body that it cannot read. What it keeps is bounded.
WebReply report(const DevServer& server, std::map<std::int64_t, std::set<std::int64_t>>& reporters,
                const WebRequest& request) {
  const Json body = Json::parse(request.body, nullptr, false);
  if (!body.is_array() || body.size() != 8 || !body[0].is_number_integer() || !body[2].is_number_integer() ||
      !isReportedText(body[3]) || !isReportedText(body[5]))
    return {.body = "[1]"};
  if (!server.speaksFor(request, body[0].get<Uid>())) return {.status = FORBIDDEN};
  const std::int64_t reported = body[2].get<std::int64_t>();
  if (!reporters.contains(reported) && reporters.size() >= MOST_REPORTED) reporters.erase(reporters.begin());
  std::set<std::int64_t>& of_player = reporters[reported];
  const bool by_others = std::ranges::any_of(of_player, [&](std::int64_t who) { return who != body[0]; });
  if (of_player.size() < MOST_REPORTERS) of_player.insert(body[0].get<std::int64_t>());
  return {.body = by_others ? "[3]" : "[2]"};
}

}  // namespace

void installChat(DevServer& server) {
  server.on(pb::CSMsgCenterCmd_Login, login, Access::ANYONE);
  server.on(pb::CSMsgCenterCmd_Distribution, distribute);
  server.on(pb::CSMsgCenterCmd_CustomLm, unionEvent);
  // Lines carry the sender's record as it is when they are said: there is nothing to refresh.
  server.on(pb::CSMsgCenterCmd_Fresh, [](Call&, const auto&, auto&) {});
  server.onWeb("/Back/Inform/receive",
               [&server, reporters = std::make_shared<std::map<std::int64_t, std::set<std::int64_t>>>()](
                   const WebRequest& request) { return report(server, *reporters, request); });
  // "say WORDS...": the acting player, such as a scripted one, speaks in world chat.
  server.onControl("say", [&server](DevServer::Words words) {
    DistributionReq line;
    line.set_msgtype(WORLD_LINE);
    line.set_senduid(server.actingPlayer());
    line.set_msg(fmt::format("{}", fmt::join(words, " ")));
    server.actForControl([&line](const Player& player) {
      DistributionRsp said;
      distribute(player, line, said);
    });
  });
}

}  // namespace tarvo::devserver
