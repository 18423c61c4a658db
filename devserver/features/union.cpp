// The unions' server: unions shared by every account, listed ten to a page by id, with their members and posts, their
// description, join conditions and applications. A player who leaves may join or found another only after 12 hours.
// The union's storage and chest, its construction and its raid are served by the files beside this one.
#include <fmt/format.h>
#include <algorithm>

#include "base/calendar.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/union_level_config.h"
#include "devserver/accounts.h"
#include "devserver/feature.h"
#include "devserver/features/union_records.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"
#include "devserver/unions.h"
#include "proto/lm.h"

namespace tarvo::devserver {
namespace {

using namespace pb::lm;

// Caps how many unions one info reply lists for a player without a union; the following page is
// asked for with the last id received.
constexpr int PAGE = 10;
constexpr int REMIND_JOIN_UNION = 13;
// 43200 seconds, counted from the time quit or an expulsion writes into left_at.
constexpr std::int64_t REJOIN_SECONDS = 12 * 3600;
// This and the fee below are keys into the parameter table, read through config().param, not the
// level or the price themselves.
constexpr int PARAM_CREATE_LEVEL = 81;
constexpr int PARAM_CREATE_FEE = 82;

// A member who joined less than a day ago may neither build nor take the daily gift.
constexpr std::int64_t SETTLING_SECONDS = 24 * 3600;

// These numbers arrive as they are in the request's action field, so renumbering them would change
// what a client's request does. Any other number is refused by setPost.
enum PostAction { HAND_OVER = 2, APPOINT_VICE = 3, DEMOTE = 4, EXPEL = 5 };

// A level without a row in the table gives 0, and since joining needs fewer members than the cap,
// nobody can then be taken in. Founding does not ask for the cap.
int memberCap(const Player& player, const LmRecord& lm) {
  const UnionLevelRow* row = player.config().read(UNION_LEVEL_CONFIG, lm.level);
  return row ? row->player_num : 0;
}

// Refuses a player who is in a union or whose wait still runs. The end of the wait counts as over:
// one who left at 1000 may join from 44200 on. A player without an entry in left_at has never left
// and passes at once.
void requireFreeToJoin(const Player& player) {
  require(ownUnion(player) == nullptr, ERR_LM_IN_UNION);
  const auto& left = player.shared<Unions>().left_at;
  const auto found = left.find(player.uid());
  require(found == left.end() || player.now() - found->second >= REJOIN_SECONDS, ERR_LM_REJOIN_SOON);
}

// Draws on two sources: post, join time and total come from the union's record, while name, level,
// cups and points to spend are read from the member's own state. The asking player serves only as
// the way to reach both the server and the other player.
void describeMember(const Player& asking, const LmMember& member, Member& out) {
  const Player other = asking.other(member.uid);
  const Role& role = other.state<Role>();
  const auto online = asking.server().playersOnline(GAME_NAME);
  out.set_uid(member.uid);
  out.set_name(role.name);
  out.set_image(role.head);
  out.set_lv(role.level);
  out.set_cup(held(other, ITEM_ID_CUP));
  out.set_post(member.post);
  out.set_jointime(member.join_time);
  out.set_state(std::ranges::find(online, member.uid) != online.end() ? 1 : 0);
  // The points the member holds to spend in the storage, and all that the member ever earned in the union.
  out.set_curlmcontribution(held(other, ITEM_ID_CONTRIBUTION));
  out.set_totallmcontribution(member.total_contribution);
}

// The cup total is not stored but summed over the members at each call, so even a listing without
// members reads the state of everyone in the union.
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
    const Player other = asking.other(member.uid);
    const Role& role = other.state<Role>();
    cups += held(other, ITEM_ID_CUP);
    // Relies on the union having one leader, which create, quit and setPost keep so; with several,
    // the last in join order would be named.
    if (member.post == LEADER) out.set_kingname(role.name);
    if (with_members) describeMember(asking, member, *out.mutable_memberlist()->add_member());
  }
  out.set_lmtotalcup(cups);
}

// Gives one of two replies. A member gets flag 1 and the own union in full, and the requested
// start is ignored; anyone else gets a page of unions in short form, with the flag left unset.
void info(Call& call, const lmInfoReq& request, lmInfoRsp& reply) {
  if (const LmRecord* own = ownUnion(call)) {
    const Role& role = call.state<Role>();
    reply.set_flag(1);
    Union& block = *reply.add_lminfo();
    describeUnion(call, role.union_id, *own, true, block);
    // Settling is looked at first, so a newcomer sees -1 whatever today's counts say; after that 1
    // means the gift is taken and 0 that it is still to be had.
    block.set_dailygift(settling(call) ? -1 : today(call).gift_taken ? 1 : 0);
    block.set_dailygiftlv(own->level);
    // The entry keeps the first union that ever took the player in, so a member of a later union
    // gets 0 here.
    reply.set_isfirst(call.shared<Unions>().first_union[call.uid()] == role.union_id ? 1 : 0);
    reply.set_jointime(role.union_join_time);
    reply.set_lmboxred(chestRemind(call, *ownUnion(call)) ? 1 : 0);
    describeRaidBase(call, *ownUnion(call), reply);
    return;
  }
  const auto& unions = call.shared<Unions>().by_id;
  int listed = 0;
  // Starts strictly after the given id, which need not exist any more: with unions 9, 10 and 12, a
  // start of 10 or 11 lists from 12 on.
  for (auto it = unions.upper_bound(request.begin()); it != unions.end() && listed < PAGE; ++it, ++listed) {
    describeUnion(call, it->first, it->second, false, *reply.add_lminfo());
  }
}

void findByName(Call& call, const lmFindByNameReq& request, lmFindByNameRsp& reply) {
  for (const auto& [id, lm] : call.shared<Unions>().by_id) {
    // The name must match exactly, byte for byte. The first match is the only one, as create
    // refuses a name in use.
    if (lm.name == request.name()) return describeUnion(call, id, lm, false, *reply.mutable_lminfo());
  }
  // Id 0 tells the client that nothing was found; create hands out ids by counting up before use.
  reply.mutable_lminfo()->set_lmid(0);
}

// Takes the player in: every application the player made elsewhere is dropped.
void admit(const Player& player, std::int64_t id, LmRecord& lm, int post) {
  // Nothing is checked here. The caller must have made sure that the player is in no union and,
  // except for a founder, that the member cap leaves room.
  Unions& unions = player.shared<Unions>();
  // The union being joined is swept along with the others, so a member taken in at once leaves no
  // old application behind there either.
  for (auto& [other_id, other] : unions.by_id) {
    std::erase_if(other.applications, [&](const LmApplication& app) { return app.uid == player.uid(); });
  }
  // New members go to the end, which keeps the list in join order; quit, serverOf and the union
  // war's cells depend on that order.
  lm.members.push_back({.uid = player.uid(), .post = post, .join_time = player.now()});
  Role& role = player.state<Role>();
  role.union_id = id;
  role.union_join_time = player.now();
  // Leaves an existing entry as it is, so a second or third union does not replace the first.
  unions.first_union.try_emplace(player.uid(), id);
  noteDeed(player, {.kind = LmDeedKind::JOINED, .union_id = id});
}

// Every condition is checked before the fee is paid, and the fee is paid before an id is used up,
// so a refused founding changes neither the purse nor the union list.
std::int64_t create(const Player& player, const std::string& name, int logo) {
  requireFreeToJoin(player);
  require(levelOf(player) >= player.config().param(PARAM_CREATE_LEVEL), ERR_LEVEL_NOT_ENOUGH);
  const int length = utils::utfStrLen(name);
  // The length is counted in characters rather than bytes. Comparing the name with its validated
  // form refuses one that validUtf8 would have to alter.
  require(length > 0 && length <= UNION_NAME_MAX_CODE && utils::validUtf8(name) == name, ERR_LM_NAME_INVALID);
  require(logo >= UNION_ICON_BEGAN && logo <= UNION_ICON_END, ERR_ILLEGAL_REQ);
  Unions& unions = player.shared<Unions>();
  // Looks through all the unions, as there is no index by name; findByName relies on the names
  // staying unique.
  for (const auto& [id, lm] : unions.by_id) require(lm.name != name, ERR_LM_NAME_TAKEN);
  pay(player, ITEM_ID_DIAMOND, player.config().param(PARAM_CREATE_FEE));
  // Ids only rise, and the id of a union that ended is not handed out again. Going through the
  // unions by id is therefore going through them in the order of founding.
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
  // Both minimums must be met, whether the union takes players in at once or collects
  // applications.
  require(levelOf(player) >= lm.limit_lv && held(player, ITEM_ID_CUP) >= lm.limit_cup, ERR_LM_CONDITION);
  if (lm.auto_join) {
    // The cap matters only where the player enters now. An application may be filed with a full
    // union, and dealApply compares the cap when an officer accepts it.
    require(static_cast<int>(lm.members.size()) < memberCap(player, lm), ERR_LM_FULL);
    admit(player, id, lm, MEMBER);
    return id;
  }
  // One application to a union at a time. Applications to several unions may wait side by side
  // until one of them takes the player in and admit drops the rest.
  require(std::ranges::find(lm.applications, player.uid(), &LmApplication::uid) == lm.applications.end(),
          ERR_LM_ALREADY_APPLIED);
  lm.applications.push_back({.uid = player.uid(), .time = player.now()});
  return 0;
}

// The leader who leaves hands the lead to the highest post that joined first; the last to leave ends the union.
void quit(const Player& player) {
  LmRecord& lm = requireOwn(player);
  // The post has to be read before the member is erased; afterwards self would refuse, the player
  // being no longer in the list.
  const int post = self(player, lm).post;
  std::erase_if(lm.members, [&](const LmMember& member) { return member.uid == player.uid(); });
  Unions& unions = player.shared<Unions>();
  Role& role = player.state<Role>();
  if (lm.members.empty()) {
    // The record that lm refers to ends here and must not be touched below. The role's union id is
    // still needed for this erase, so it is cleared only afterwards.
    unions.by_id.erase(role.union_id);
  } else if (post == LEADER) {
    // A lower number is a higher post, and min_element takes the first of equals, which is the one
    // who joined earliest. With member, vice, vice left in that order, the second of them leads.
    std::ranges::min_element(lm.members, {}, &LmMember::post)->post = LEADER;
  }
  // Kept in the shared record by uid, so the wait holds even when the union itself has ended.
  unions.left_at[player.uid()] = player.now();
  role.union_id = 0;
  role.union_join_time = 0;
}

// The leader may do all four actions; a vice may do no more than expel a plain member. Changes go
// straight into the shared record.
void setPost(const Player& player, int action, Uid target_uid) {
  LmRecord& lm = requireOwn(player);
  LmMember& me = self(player, lm);
  LmMember& target = required(memberOf(lm, target_uid), ERR_LM_GONE);
  // The target must stand strictly lower, so equals cannot touch each other: a vice has no say
  // over another vice.
  require(target_uid != player.uid() && target.post > me.post, ERR_LM_POST);
  require(me.post == LEADER || (me.post == VICE && action == EXPEL && target.post == MEMBER), ERR_LM_POST);
  switch (action) {
    case HAND_OVER:
      // The two posts change together, so the union is never without a leader or with two. The old
      // leader becomes a plain member, not a vice.
      me.post = MEMBER;
      target.post = LEADER;
      return;
    case APPOINT_VICE:
      target.post = VICE;
      return;
    case DEMOTE:
      // For someone who is a plain member already this changes nothing and is still accepted.
      target.post = MEMBER;
      return;
    case EXPEL: {
      // Erasing shifts the list, so the references me and target may no longer be used; the rest
      // of the case works from target_uid. The expelled player's role is cleared as in quit, and
      // the same 12 hours begin.
      std::erase_if(lm.members, [&](const LmMember& member) { return member.uid == target_uid; });
      Role& role = player.other(target_uid).state<Role>();
      role.union_id = 0;
      role.union_join_time = 0;
      player.shared<Unions>().left_at[target_uid] = player.now();
      return;
    }
    default:
      throw Refused{ERR_ILLEGAL_REQ};
  }
}

void applyList(const Player& player, lmApplyListRsp& reply) {
  // Reading the list also tidies it: the stale applications erased below leave the stored record,
  // not just the reply.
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
    const Player applicant = player.other(app.uid);
    const Role& role = applicant.state<Role>();
    auto& out = *reply.add_applymembers();
    out.set_uid(app.uid);
    out.set_image(role.head);
    out.set_level(role.level);
    out.set_name(role.name);
    out.set_cupnum(held(applicant, ITEM_ID_CUP));
    out.set_applytime(app.time);
  }
}

void dealApply(const Player& player, int deal, Uid applicant) {
  LmRecord& lm = requireOwn(player);
  requireOfficer(player, lm);
  const auto found = std::ranges::find(lm.applications, applicant, &LmApplication::uid);
  require(found != lm.applications.end(), ERR_LM_NO_APPLICATION);
  lm.applications.erase(found);
  // The application is already removed by now, so any answer other than 1 turns the applicant down
  // without further trace.
  if (deal != 1) return;
  const Player other = player.other(applicant);
  require(other.state<Role>().union_id <= 0, ERR_LM_IN_UNION);
  require(static_cast<int>(lm.members.size()) < memberCap(player, lm), ERR_LM_FULL);
  // Here the applicant is the one admitted, while the id comes from the officer's role, which
  // requireOwn has just found to name a living union.
  admit(other, player.state<Role>().union_id, lm, MEMBER);
  pb::remind::RemindMsg taken_in;
  taken_in.set_type(REMIND_JOIN_UNION);
  // The applicant made no request now and gets no reply, so a push brings the news; a player who
  // joins at once learns it from the join reply.
  pushRemind(other, taken_in);
}

void act(DevServer& server, const std::function<void(const Player&)>& action) { server.actForControl(action); }

// Reads the second word for whichever verb asks, be it a union id, a player's uid or an amount. A
// missing word and one that is no number raise the same error.
std::int64_t idIn(const DevServer::Words& words) {
  const auto id = words.size() < 2 ? std::nullopt : parseNumber<std::int64_t>(words[1]);
  if (!id) throw std::invalid_argument("write a number after the word");
  return *id;
}

// "union found NAME", "union join ID", "union accept UID", "union quit": what a scripted player does in a union;
// "union spoils ITEM COUNT", "union level N", "union construction N", "union chest-exp N" and "union progress N" set
// the acting player's union forth for a test.
void control(DevServer& server, const DevServer::Words& words) {
  const std::string_view verb = words.empty() ? std::string_view{} : words[0];
  if (verb == "found" && words.size() >= 2) {
    // Copied into a string of its own, so that the action holds the name itself and not a view of
    // the typed words.
    const std::string name{words[1]};
    return act(server, [name](const Player& player) {
      Role& role = player.state<Role>();
      // Supplies just what create will charge and lifts the level if it is too low, never lowering
      // it. The wait after leaving, and the name's rules, still apply.
      role.items[ITEM_ID_DIAMOND] += player.config().param(PARAM_CREATE_FEE);
      if (role.level < player.config().param(PARAM_CREATE_LEVEL))
        setLevel(player, player.config().param(PARAM_CREATE_LEVEL));
      create(player, name, UNION_ICON_BEGAN);
    });
  }
  // The number is parsed while the action is being built, so a bad word raises its error before
  // anything is done for the player.
  if (verb == "join") return act(server, [id = idIn(words)](const Player& player) { join(player, id); });
  if (verb == "accept") return act(server, [uid = idIn(words)](const Player& player) { dealApply(player, 1, uid); });
  if (verb == "quit") return act(server, [](const Player& player) { quit(player); });
  if (verb == "spoils" && words.size() >= 3) {
    const auto item = parseNumber<int>(words[1]);
    const auto count = parseNumber<int>(words[2]);
    if (!item || !count) throw std::invalid_argument("union spoils ITEM COUNT");
    // Spoils, chest-exp and progress add to what is there, while level and construction replace
    // the value.
    return act(server,
               [item = *item, count = *count](const Player& player) { requireOwn(player).spoils[item] += count; });
  }
  if (verb == "level") {
    return act(server,
               [level = idIn(words)](const Player& player) { requireOwn(player).level = static_cast<int>(level); });
  }
  if (verb == "construction") {
    return act(server, [value = idIn(words)](const Player& player) {
      requireOwn(player).build_value = static_cast<int>(value);
    });
  }
  if (verb == "chest-exp") {
    return act(server,
               [exp = idIn(words)](const Player& player) { requireOwn(player).chest_exp += static_cast<int>(exp); });
  }
  if (verb == "progress") {
    return act(server,
               [amount = idIn(words)](const Player& player) { addCommonProgress(player, static_cast<int>(amount)); });
  }
  // Reached by an unknown verb or no word at all, and also by "found" without a name or "spoils"
  // with a word missing.
  throw std::invalid_argument(
      "union found NAME, join ID, accept UID, quit, spoils ITEM COUNT, level N, construction N, chest-exp N or "
      "progress N");
}

}  // namespace

// Hands out a pointer to the shared record itself, so a change made through it holds for all
// members. It is good until the union is erased.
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
  // The lookup may thus write to the role: a stale id is cleared at the first look, and the player
  // counts as being in no union from then on.
  if (!found) role.union_id = 0;
  return found;
}

LmRecord& requireOwn(const Player& player) { return required(ownUnion(player), ERR_LM_NOT_IN_UNION); }

// The pointer leads into the member vector; adding or erasing a member can make it invalid, so
// look the member up again after either.
LmMember* memberOf(LmRecord& lm, Uid uid) {
  const auto found = std::ranges::find(lm.members, uid, &LmMember::uid);
  return found == lm.members.end() ? nullptr : &*found;
}

LmMember& self(const Player& player, LmRecord& lm) { return required(memberOf(lm, player.uid()), ERR_LM_NOT_IN_UNION); }

// Lower numbers are higher posts, so this lets the leader and the vices through.
void requireOfficer(const Player& player, LmRecord& lm) { require(self(player, lm).post <= VICE, ERR_LM_POST); }

// The member's counts of today: a new day starts them again.
LmDaily& today(const Player& player) {
  LmDaily& daily = player.state<LmDaily>();
  if (daily.day != serverDay(player)) {
    // Everything goes back to its default except next_crit, which is carried over into the new
    // day.
    daily = LmDaily{.day = serverDay(player), .next_crit = daily.next_crit};
  }
  return daily;
}

// Measured from the last joining, so entering another union starts the day anew. At exactly 24
// hours the member is settled.
bool settling(const Player& player) { return player.now() - player.state<Role>().union_join_time < SETTLING_SECONDS; }

// The member's counts, started again on a new day or week.
LmMember& counted(const Player& player, LmRecord& lm, Uid uid) {
  LmMember& member = required(memberOf(lm, uid), ERR_LM_GONE);
  if (dayTurned(player, member.day)) member.day_build = 0;
  // The reset happens when the member is looked at, not when the week turns, so the counts of
  // someone idle stay old until this is called. Storing the new week first keeps later calls from
  // wiping the counts again.
  if (member.week != weekOf(serverDay(player))) {
    member.week = weekOf(serverDay(player));
    member.week_build = 0;
    member.week_contribution = 0;
    member.spoils_given = false;
  }
  return member;
}

// The members are kept in the order they joined; a union whose oldest role no account holds is on the first server.
int serverOf(const Player& player, const LmRecord& lm) {
  const int server = lm.members.empty() ? 0 : Accounts(player).serverOf(lm.members.front().uid);
  return server > 0 ? server : FIRST_SERVER;
}

std::vector<UnionStanding> unionStandings(const Player& player) {
  std::vector<UnionStanding> standings;
  for (const auto& [id, lm] : player.shared<Unions>().by_id) {
    UnionStanding standing{.id = id,
                           .name = lm.name,
                           .logo = lm.logo,
                           .members = static_cast<int>(lm.members.size()),
                           .server = serverOf(player, lm)};
    for (const LmMember& member : lm.members) standing.cups += held(player.other(member.uid), ITEM_ID_CUP);
    standings.push_back(std::move(standing));
  }
  // Most cups first; unions with equal cups stay in the order of their ids. Cups of 50, 80 and 50
  // for unions 1, 2 and 3 give 2, 1, 3.
  std::ranges::stable_sort(standings, std::greater{}, &UnionStanding::cups);
  return standings;
}

// Copies, not references, with the unions by id and the members in join order. The union war
// builds its pairs and its cells from exactly these two orders.
std::vector<UnionRoster> unionRosters(const Player& player) {
  std::vector<UnionRoster> rosters;
  for (const auto& [id, lm] : player.shared<Unions>().by_id) {
    UnionRoster& roster = rosters.emplace_back(
        UnionRoster{.id = id, .level = lm.level, .name = lm.name, .logo = lm.logo, .server = serverOf(player, lm)});
    for (const LmMember& member : lm.members) {
      roster.members.push_back(member.uid);
      if (member.post == LEADER) roster.leader = player.other(member.uid).state<Role>().name;
    }
  }
  return rosters;
}

constexpr std::size_t UNTOLD_DEEDS_KEPT = 8;

void noteDeed(const Player& player, LmDeed deed) {
  std::vector<LmDeed>& untold = player.state<LmDeeds>().untold;
  untold.push_back(deed);
  // The list grows by one at a time, so dropping one is enough: the ninth deed pushes out the
  // oldest.
  if (untold.size() > UNTOLD_DEEDS_KEPT) untold.erase(untold.begin());
}

std::optional<LmDeed> tellDeed(const Player& player, const LmDeed& named) {
  std::vector<LmDeed>& untold = player.state<LmDeeds>().untold;
  const std::int64_t union_id = player.state<Role>().union_id;
  // Deeds from a union the player has left are dropped even when nothing matches afterwards, so
  // they cannot be told in the next one.
  std::erase_if(untold, [union_id](const LmDeed& deed) { return deed.union_id != union_id; });
  // The oldest match wins. The union named in the argument plays no part, as only deeds of the
  // present union are left.
  const auto found = std::ranges::find_if(untold, [&named](const LmDeed& deed) {
    return deed.kind == named.kind && deed.item_id == named.item_id && deed.build_type == named.build_type;
  });
  if (found == untold.end()) return std::nullopt;
  // Taken as a copy because the erase makes found invalid. Removing it means that each deed is
  // told once.
  const LmDeed deed = *found;
  untold.erase(found);
  return deed;
}

void installUnion(DevServer& server) {
  server.on(pb::CSLmCmd_LmInfo, info);
  server.on(pb::CSLmCmd_LmFindByName, findByName);
  server.on(pb::CSLmCmd_LmBuild,
            [](Call& call, const lmBuildReq& request, auto&) { create(call, request.lmname(), request.logoimage()); });
  // The reply's id tells the two outcomes apart: the union's id for a player taken in, 0 for an
  // application that now waits.
  server.on(pb::CSLmCmd_LmJoin,
            [](Call& call, const lmJoinReq& request, lmJoinRsp& reply) { reply.set_lmid(join(call, request.lmid())); });
  server.on(pb::CSLmCmd_LmDec, [](Call& call, const LmDecReq& request, auto&) {
    LmRecord& lm = requireOwn(call);
    requireOfficer(call, lm);
    // Counted in characters like the name, but an empty description is allowed and clears the old
    // one.
    require(utils::utfStrLen(request.lmdec()) <= UNION_DEC_MAX_CODE, ERR_ILLEGAL_REQ);
    lm.dec = request.lmdec();
  });
  server.on(pb::CSLmCmd_LmQuit, [](Call& call, const auto&, auto&) { quit(call); });
  server.on(pb::CSLmCmd_LmSetPost, [](Call& call, const lmSetPostReq& request, lmSetPostRsp& reply) {
    setPost(call, request.action(), request.targetuid());
    // The request is echoed only once setPost has returned; a refusal leaves by exception before
    // this.
    reply.set_action(request.action());
    reply.set_targetuid(request.targetuid());
  });
  server.on(pb::CSLmCmd_LmSetJoinCondition, [](Call& call, const lmSetJoinConditionReq& request, auto&) {
    LmRecord& lm = requireOwn(call);
    requireOfficer(call, lm);
    require(request.limitlv() >= 0 && request.limitcup() >= 0, ERR_ILLEGAL_REQ);
    // Zero in both lets everyone meet the condition. New limits bear on later joins; applications
    // already filed are not measured against them again.
    lm.limit_lv = request.limitlv();
    lm.limit_cup = request.limitcup();
    lm.auto_join = request.autojoin() == 1;
  });
  server.on(pb::CSLmCmd_LmApplyList, [](Call& call, const auto&, lmApplyListRsp& reply) { applyList(call, reply); });
  server.on(pb::CSLmCmd_LmDealApply, [](Call& call, const lmDealApplyReq& request, lmDealApplyRsp& reply) {
    dealApply(call, request.dealresult(), request.uid());
    reply.set_uid(request.uid());
  });
  server.onControl("union", [&server](DevServer::Words words) { control(server, words); });
  // "union_level N": the player's union takes a level of the level table, as the developers' panel sets it.
  server.onGrant("union_level", [](const Player& player, const std::vector<int>& numbers) {
    // The level needs a row in the table, as memberCap gives 0 without one. The test for an empty
    // list comes first, so numbers[0] is never read from nothing.
    require(!numbers.empty() && player.config().read(UNION_LEVEL_CONFIG, numbers[0]), ERR_ILLEGAL_REQ);
    requireOwn(player).level = numbers[0];
  });
}

}  // namespace tarvo::devserver
