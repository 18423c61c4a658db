// The unions' server: unions shared by every account, listed ten to a page by id, with their members and posts, their
// description, join conditions and applications. A player who leaves may join or found another only after 12 hours.
#include <fmt/format.h>
#include <algorithm>

#include "base/strings.h"
#include "base/utf8.h"
#include "config/game_codes.h"
#include "config/tables/union_build_data_config.h"
#include "config/tables/union_building_buy_config.h"
#include "config/tables/union_level_config.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/unions.h"
#include "proto/lm.h"

namespace tarvo::devserver {
namespace {

using namespace pb::lm;

constexpr int ERR_LM_NAME_TAKEN = 1012701;
constexpr int ERR_LM_NAME_INVALID = 1012702;
constexpr int ERR_LM_IN_UNION = 1012703;
constexpr int ERR_LM_NOT_IN_UNION = 1012704;
constexpr int ERR_LM_GONE = 1012705;
constexpr int ERR_LM_FULL = 1012706;
constexpr int ERR_LM_CONDITION = 1012707;
constexpr int ERR_LM_REJOIN_SOON = 1012708;
constexpr int ERR_LM_POST = 1012709;
constexpr int ERR_LM_NO_APPLICATION = 1012710;
constexpr int ERR_LM_ALREADY_APPLIED = 1012711;
constexpr int ERR_LM_SETTLING = 1012712;

constexpr int PAGE = 10;
constexpr std::int64_t REJOIN_SECONDS = 12 * 3600;
constexpr int PARAM_CREATE_LEVEL = 81;
constexpr int PARAM_CREATE_FEE = 82;

constexpr int PARAM_FREE_BUILDS = 160;
// A member who joined less than a day ago may neither build nor take the daily gift.
constexpr std::int64_t SETTLING_SECONDS = 24 * 3600;
constexpr int CRIT_CHANCE = 5;  // one build in this many makes the next count double

constexpr int LEADER = 1;
constexpr int VICE = 2;
constexpr int MEMBER = 3;

enum PostAction { HAND_OVER = 2, APPOINT_VICE = 3, DEMOTE = 4, EXPEL = 5 };

struct LmMember {
  Uid uid = 0;
  int post = MEMBER;
  std::int64_t join_time = 0;
  TARVO_STORED(LmMember, uid, post, join_time)
};

struct LmApplication {
  Uid uid = 0;
  std::int64_t time = 0;
  TARVO_STORED(LmApplication, uid, time)
};

// What a member did in the union today, and the contribution points to spend in its storage.
struct LmDaily {
  int day = 0;
  int builds = 0;
  int bought = 0;
  bool gift_taken = false;
  bool next_crit = false;
  int contribution = 0;
  TARVO_STORED(LmDaily, day, builds, bought, gift_taken, next_crit, contribution)
};

struct LmRecord {
  std::string name;
  int build_value = 0;  // toward the next level
  int logo = 1;
  std::string dec;
  int level = 1;
  int limit_lv = 0;
  int limit_cup = 0;
  bool auto_join = false;
  std::vector<LmMember> members;  // in the order they joined
  std::vector<LmApplication> applications;
  TARVO_STORED(LmRecord, name, build_value, logo, dec, level, limit_lv, limit_cup, auto_join, members, applications)
};

struct Unions {
  std::map<std::int64_t, LmRecord> by_id;
  std::int64_t last_id = 0;
  std::map<Uid, std::int64_t> left_at;      // when a player last left a union
  std::map<Uid, std::int64_t> first_union;  // the first union each player joined
  TARVO_STORED(Unions, by_id, last_id, left_at, first_union)
};

LmRecord* findUnion(const Player& player, std::int64_t id) {
  auto& unions = player.shared<Unions>().by_id;
  const auto found = unions.find(id);
  return found == unions.end() ? nullptr : &found->second;
}

// The player's union; a union that has gone since is forgotten.
LmRecord* ownUnion(const Player& player) {
  Role& role = player.state<Role>();
  if (role.union_id <= 0) return nullptr;
  LmRecord* found = findUnion(player, role.union_id);
  if (!found) role.union_id = 0;
  return found;
}

LmRecord& requireOwn(const Player& player) { return required(ownUnion(player), ERR_LM_NOT_IN_UNION); }

LmMember* memberOf(LmRecord& lm, Uid uid) {
  const auto found = std::ranges::find(lm.members, uid, &LmMember::uid);
  return found == lm.members.end() ? nullptr : &*found;
}

LmMember& self(const Player& player, LmRecord& lm) { return required(memberOf(lm, player.uid()), ERR_LM_NOT_IN_UNION); }

void requireOfficer(const Player& player, LmRecord& lm) { require(self(player, lm).post <= VICE, ERR_LM_POST); }

int memberCap(const Player& player, const LmRecord& lm) {
  const UnionLevelRow* row = player.config().read(UNION_LEVEL_CONFIG, lm.level);
  return row ? row->player_num : 0;
}

void requireFreeToJoin(const Player& player) {
  require(ownUnion(player) == nullptr, ERR_LM_IN_UNION);
  const auto& left = player.shared<Unions>().left_at;
  const auto found = left.find(player.uid());
  require(found == left.end() || player.now() - found->second >= REJOIN_SECONDS, ERR_LM_REJOIN_SOON);
}

// The member's counts of today: a new day starts them again, keeping the points.
LmDaily& today(const Player& player) {
  LmDaily& daily = player.state<LmDaily>();
  if (daily.day != serverDay(player)) {
    daily = LmDaily{.day = serverDay(player), .next_crit = daily.next_crit, .contribution = daily.contribution};
  }
  return daily;
}

bool settling(const Player& player) { return player.now() - player.state<Role>().union_join_time < SETTLING_SECONDS; }

void describeMember(const Player& asking, const LmMember& member, Member& out) {
  const Player other = asking.other(member.uid);
  const Role& role = other.state<Role>();
  const auto online = asking.server().playersOnline(GAME_NAME);
  out.set_uid(member.uid);
  out.set_name(role.name);
  out.set_image(role.head);
  out.set_lv(role.level);
  out.set_cup(role.points);
  out.set_post(member.post);
  out.set_jointime(member.join_time);
  out.set_state(std::ranges::find(online, member.uid) != online.end() ? 1 : 0);
}

void describeUnion(const Player& asking, std::int64_t id, const LmRecord& lm, bool with_members, Union& out) {
  out.set_lmid(id);
  out.set_lmname(lm.name);
  out.set_logoimage(lm.logo);
  out.set_lmdec(lm.dec);
  out.set_lmlv(lm.level);
  out.set_lmcurplayernum(static_cast<int>(lm.members.size()));
  out.set_lmlimitlv(lm.limit_lv);
  out.set_lmlimitcup(lm.limit_cup);
  int cups = 0;
  for (const LmMember& member : lm.members) {
    const Role& role = asking.other(member.uid).state<Role>();
    cups += role.points;
    if (member.post == LEADER) out.set_kingname(role.name);
    if (with_members) describeMember(asking, member, *out.mutable_memberlist()->add_member());
  }
  out.set_lmtotalcup(cups);
}

void info(Call& call, const lmInfoReq& request, lmInfoRsp& reply) {
  if (const LmRecord* own = ownUnion(call)) {
    const Role& role = call.state<Role>();
    reply.set_flag(1);
    Union& block = *reply.add_lminfo();
    describeUnion(call, role.union_id, *own, true, block);
    block.set_dailygift(settling(call) ? -1 : today(call).gift_taken ? 1 : 0);
    block.set_dailygiftlv(own->level);
    reply.set_isfirst(call.shared<Unions>().first_union[call.uid()] == role.union_id ? 1 : 0);
    reply.set_jointime(role.union_join_time);
    return;
  }
  const auto& unions = call.shared<Unions>().by_id;
  int listed = 0;
  for (auto it = unions.upper_bound(request.begin()); it != unions.end() && listed < PAGE; ++it, ++listed) {
    describeUnion(call, it->first, it->second, false, *reply.add_lminfo());
  }
}

void findByName(Call& call, const lmFindByNameReq& request, lmFindByNameRsp& reply) {
  for (const auto& [id, lm] : call.shared<Unions>().by_id) {
    if (lm.name == request.name()) return describeUnion(call, id, lm, false, *reply.mutable_lminfo());
  }
  reply.mutable_lminfo()->set_lmid(0);
}

// Takes the player in: every application the player made elsewhere is dropped.
void admit(const Player& player, std::int64_t id, LmRecord& lm, int post) {
  Unions& unions = player.shared<Unions>();
  for (auto& [other_id, other] : unions.by_id) {
    std::erase_if(other.applications, [&](const LmApplication& app) { return app.uid == player.uid(); });
  }
  lm.members.push_back({.uid = player.uid(), .post = post, .join_time = player.now()});
  Role& role = player.state<Role>();
  role.union_id = id;
  role.union_join_time = player.now();
  unions.first_union.try_emplace(player.uid(), id);
}

std::int64_t create(const Player& player, const std::string& name, int logo) {
  requireFreeToJoin(player);
  require(levelOf(player) >= player.config().param(PARAM_CREATE_LEVEL), ERR_LEVEL_NOT_ENOUGH);
  const int length = utils::utfStrLen(name);
  require(length > 0 && length <= UNION_NAME_MAX_CODE && utils::validUtf8(name) == name, ERR_LM_NAME_INVALID);
  require(logo >= UNION_ICON_BEGAN && logo <= UNION_ICON_END, ERR_ILLEGAL_REQ);
  Unions& unions = player.shared<Unions>();
  for (const auto& [id, lm] : unions.by_id) require(lm.name != name, ERR_LM_NAME_TAKEN);
  pay(player, ITEM_ID_DIAMOND, player.config().param(PARAM_CREATE_FEE));
  const std::int64_t id = ++unions.last_id;
  LmRecord& lm = unions.by_id[id];
  lm.name = name;
  lm.logo = logo;
  admit(player, id, lm, LEADER);
  return id;
}

// Answers the union's id when the player was taken in at once, else 0 for an application filed.
std::int64_t join(const Player& player, std::int64_t id) {
  requireFreeToJoin(player);
  LmRecord& lm = required(findUnion(player, id), ERR_LM_GONE);
  require(levelOf(player) >= lm.limit_lv && player.state<Role>().points >= lm.limit_cup, ERR_LM_CONDITION);
  if (lm.auto_join) {
    require(static_cast<int>(lm.members.size()) < memberCap(player, lm), ERR_LM_FULL);
    admit(player, id, lm, MEMBER);
    return id;
  }
  require(std::ranges::find(lm.applications, player.uid(), &LmApplication::uid) == lm.applications.end(),
          ERR_LM_ALREADY_APPLIED);
  lm.applications.push_back({.uid = player.uid(), .time = player.now()});
  return 0;
}

// The leader who leaves hands the lead to the highest post that joined first; the last to leave ends the union.
void quit(const Player& player) {
  LmRecord& lm = requireOwn(player);
  const int post = self(player, lm).post;
  std::erase_if(lm.members, [&](const LmMember& member) { return member.uid == player.uid(); });
  Unions& unions = player.shared<Unions>();
  Role& role = player.state<Role>();
  if (lm.members.empty()) {
    unions.by_id.erase(role.union_id);
  } else if (post == LEADER) {
    std::ranges::min_element(lm.members, {}, &LmMember::post)->post = LEADER;
  }
  unions.left_at[player.uid()] = player.now();
  role.union_id = 0;
  role.union_join_time = 0;
}

void setPost(const Player& player, int action, Uid target_uid) {
  LmRecord& lm = requireOwn(player);
  LmMember& me = self(player, lm);
  LmMember& target = required(memberOf(lm, target_uid), ERR_LM_GONE);
  require(target_uid != player.uid() && target.post > me.post, ERR_LM_POST);
  require(me.post == LEADER || (me.post == VICE && action == EXPEL && target.post == MEMBER), ERR_LM_POST);
  switch (action) {
    case HAND_OVER:
      me.post = MEMBER;
      target.post = LEADER;
      return;
    case APPOINT_VICE:
      target.post = VICE;
      return;
    case DEMOTE:
      target.post = MEMBER;
      return;
    case EXPEL: {
      std::erase_if(lm.members, [&](const LmMember& member) { return member.uid == target_uid; });
      Role& role = player.other(target_uid).state<Role>();
      role.union_id = 0;
      role.union_join_time = 0;
      player.shared<Unions>().left_at[target_uid] = player.now();
      return;
    }
    default:
      require(false, ERR_ILLEGAL_REQ);
  }
}

void applyList(const Player& player, lmApplyListRsp& reply) {
  LmRecord& lm = requireOwn(player);
  requireOfficer(player, lm);
  // Those who found another union meanwhile no longer apply.
  std::erase_if(lm.applications,
                [&](const LmApplication& app) { return player.other(app.uid).state<Role>().union_id > 0; });
  auto& condition = *reply.mutable_joincondition();
  condition.set_limitlv(lm.limit_lv);
  condition.set_limitcup(lm.limit_cup);
  condition.set_autojoin(lm.auto_join ? 1 : 0);
  for (const LmApplication& app : lm.applications) {
    const Role& role = player.other(app.uid).state<Role>();
    auto& out = *reply.add_applymembers();
    out.set_uid(app.uid);
    out.set_image(role.head);
    out.set_level(role.level);
    out.set_name(role.name);
    out.set_cupnum(role.points);
    out.set_applytime(app.time);
  }
}

void dealApply(const Player& player, int deal, Uid applicant) {
  LmRecord& lm = requireOwn(player);
  requireOfficer(player, lm);
  const auto found = std::ranges::find(lm.applications, applicant, &LmApplication::uid);
  require(found != lm.applications.end(), ERR_LM_NO_APPLICATION);
  lm.applications.erase(found);
  if (deal != 1) return;
  const Player other = player.other(applicant);
  require(other.state<Role>().union_id <= 0, ERR_LM_IN_UNION);
  require(static_cast<int>(lm.members.size()) < memberCap(player, lm), ERR_LM_FULL);
  admit(other, player.state<Role>().union_id, lm, MEMBER);
}

void buildState(const Player& player, const LmRecord& lm, LmBuildFetchRsp& reply) {
  const LmDaily& daily = today(player);
  reply.set_lmbuild(lm.build_value);
  reply.set_curbldtimes(daily.builds);
  reply.set_nextcrit(daily.next_crit ? 1 : 0);
  reply.set_curbldbuytimes(daily.bought);
  reply.set_limitbulid(settling(player) ? 1 : 0);
}

// Pays for the kind, counts a double build when one was due, and levels the union up as far as its value reaches.
void build(const Player& player, int kind, LmDoBuildRsp& reply) {
  LmRecord& lm = requireOwn(player);
  require(!settling(player), ERR_LM_SETTLING);
  LmDaily& daily = today(player);
  require(daily.builds < player.config().param(PARAM_FREE_BUILDS) + daily.bought, ERR_TIMES_LIMIT);
  const UnionBuildDataRow& row = required(player.config().read(UNION_BUILD_DATA_CONFIG, kind), ERR_ILLEGAL_REQ);
  pay(player, row.item_id, row.item_num);
  const int times = daily.next_crit ? 2 : 1;
  ++daily.builds;
  daily.contribution += row.contribution * times;
  daily.next_crit = player.server().randomInt(1, CRIT_CHANCE) == 1;
  lm.build_value += row.build_data * times;
  while (const UnionLevelRow* level = player.config().read(UNION_LEVEL_CONFIG, lm.level)) {
    if (!player.config().read(UNION_LEVEL_CONFIG, lm.level + 1) || lm.build_value < level->build_data) break;
    lm.build_value -= level->build_data;
    ++lm.level;
  }
  reply.set_lmbuild(lm.build_value);
  reply.set_curbldtimes(daily.builds);
  reply.set_lmlv(lm.level);
  reply.set_nextcrit(daily.next_crit ? 1 : 0);
}

int buyBuild(const Player& player) {
  requireOwn(player);
  require(!settling(player), ERR_LM_SETTLING);
  LmDaily& daily = today(player);
  const auto* row = player.config().read(UNION_BUILDING_BUY_CONFIG, daily.bought + 1);
  require(row != nullptr, ERR_TIMES_LIMIT);
  pay(player, ITEM_ID_DIAMOND, row->diamond);
  return ++daily.bought;
}

pb::ItemList dailyGift(const Player& player) {
  const LmRecord& lm = requireOwn(player);
  require(!settling(player), ERR_LM_SETTLING);
  LmDaily& daily = today(player);
  require(!daily.gift_taken, ERR_ALREADY_CLAIMED);
  const UnionLevelRow& row = required(player.config().read(UNION_LEVEL_CONFIG, lm.level));
  daily.gift_taken = true;
  return giveDrop(player, row.drop_id);
}

void act(DevServer& server, const std::function<void(const Player&)>& action) {
  if (server.actingPlayer() == 0) throw std::invalid_argument("no player acts");
  const int result = server.actAs(server.actingPlayer(), action);
  if (result != 0) throw std::invalid_argument(fmt::format("refused with the result {}", result));
}

std::int64_t idIn(const DevServer::Words& words) {
  const auto id = words.size() < 2 ? std::nullopt : parseNumber<std::int64_t>(words[1]);
  if (!id) throw std::invalid_argument("write a number after the word");
  return *id;
}

// "union found NAME", "union join ID", "union accept UID", "union quit": what a scripted player does in a union.
void control(DevServer& server, const DevServer::Words& words) {
  const std::string_view verb = words.empty() ? std::string_view{} : words[0];
  if (verb == "found" && words.size() >= 2) {
    const std::string name{words[1]};
    return act(server, [name](const Player& player) {
      Role& role = player.state<Role>();
      role.items[ITEM_ID_DIAMOND] += player.config().param(PARAM_CREATE_FEE);
      if (role.level < player.config().param(PARAM_CREATE_LEVEL))
        setLevel(player, player.config().param(PARAM_CREATE_LEVEL));
      create(player, name, UNION_ICON_BEGAN);
    });
  }
  if (verb == "join") return act(server, [id = idIn(words)](const Player& player) { join(player, id); });
  if (verb == "accept") return act(server, [uid = idIn(words)](const Player& player) { dealApply(player, 1, uid); });
  if (verb == "quit") return act(server, [](const Player& player) { quit(player); });
  throw std::invalid_argument("union found NAME, join ID, accept UID or quit");
}

}  // namespace

std::vector<UnionStanding> unionStandings(const Player& player) {
  std::vector<UnionStanding> standings;
  for (const auto& [id, lm] : player.shared<Unions>().by_id) {
    UnionStanding standing{.id = id, .name = lm.name, .logo = lm.logo, .members = static_cast<int>(lm.members.size())};
    for (const LmMember& member : lm.members) standing.cups += player.other(member.uid).state<Role>().points;
    standings.push_back(std::move(standing));
  }
  std::ranges::stable_sort(standings, std::greater{}, &UnionStanding::cups);
  return standings;
}

void installUnion(DevServer& server) {
  server.on(pb::CSLmCmd_LmInfo, info);
  server.on(pb::CSLmCmd_LmFindByName, findByName);
  server.on(pb::CSLmCmd_LmBuild,
            [](Call& call, const lmBuildReq& request, auto&) { create(call, request.lmname(), request.logoimage()); });
  server.on(pb::CSLmCmd_LmJoin,
            [](Call& call, const lmJoinReq& request, lmJoinRsp& reply) { reply.set_lmid(join(call, request.lmid())); });
  server.on(pb::CSLmCmd_LmDec, [](Call& call, const LmDecReq& request, auto&) {
    LmRecord& lm = requireOwn(call);
    requireOfficer(call, lm);
    require(utils::utfStrLen(request.lmdec()) <= UNION_DEC_MAX_CODE, ERR_ILLEGAL_REQ);
    lm.dec = request.lmdec();
  });
  server.on(pb::CSLmCmd_LmQuit, [](Call& call, const auto&, auto&) { quit(call); });
  server.on(pb::CSLmCmd_LmSetPost, [](Call& call, const lmSetPostReq& request, lmSetPostRsp& reply) {
    setPost(call, request.action(), request.targetuid());
    reply.set_action(request.action());
    reply.set_targetuid(request.targetuid());
  });
  server.on(pb::CSLmCmd_LmSetJoinCondition, [](Call& call, const lmSetJoinConditionReq& request, auto&) {
    LmRecord& lm = requireOwn(call);
    requireOfficer(call, lm);
    require(request.limitlv() >= 0 && request.limitcup() >= 0, ERR_ILLEGAL_REQ);
    lm.limit_lv = request.limitlv();
    lm.limit_cup = request.limitcup();
    lm.auto_join = request.autojoin() == 1;
  });
  server.on(pb::CSLmCmd_LmApplyList, [](Call& call, const auto&, lmApplyListRsp& reply) { applyList(call, reply); });
  server.on(pb::CSLmCmd_LmDealApply, [](Call& call, const lmDealApplyReq& request, lmDealApplyRsp& reply) {
    dealApply(call, request.dealresult(), request.uid());
    reply.set_uid(request.uid());
  });
  server.on(pb::CSLmCmd_LmDailyGift,
            [](Call& call, const auto&, DailyGiftRsp& reply) { *reply.mutable_list() = dailyGift(call); });
  server.on(pb::CSLmCmd_LmBuildFetch,
            [](Call& call, const auto&, LmBuildFetchRsp& reply) { buildState(call, requireOwn(call), reply); });
  server.on(pb::CSLmCmd_LmDoBuild,
            [](Call& call, const LmDoBuildReq& request, LmDoBuildRsp& reply) { build(call, request.type(), reply); });
  server.on(pb::CSLmCmd_LmBuildBuy,
            [](Call& call, const auto&, LmBuildBuyRsp& reply) { reply.set_curbldbuytimes(buyBuild(call)); });
  server.onControl("union", [&server](DevServer::Words words) { control(server, words); });
}

}  // namespace tarvo::devserver
