// The unions' server: unions shared by every account, listed ten to a page by id, with their members and posts, their
// description, join conditions and applications. A player who leaves may join or found another only after 12 hours.
// Each union has a storage that members give to and take from for contribution points, spoils that its officers hand
// out one at a time, a log of construction and a chest: every member's recharge hands a gift bag to the whole union,
// each member's claim of a bag adds to the chest's experience, and every level that it unlocks is claimed once.
#include <fmt/format.h>
#include <algorithm>

#include "base/calendar.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "config/constants.h"
#include "config/game_codes.h"
#include "config/tables/buy_union_challenge_num_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/union_box_info_config.h"
#include "config/tables/union_box_task_config.h"
#include "config/tables/union_build_data_config.h"
#include "config/tables/union_building_buy_config.h"
#include "config/tables/union_challenge_boss_config.h"
#include "config/tables/union_challenge_config.h"
#include "config/tables/union_level_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"
#include "devserver/tasks.h"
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
constexpr int ERR_LM_STORAGE_SHORT = 1012713;
constexpr int ERR_LM_CONTRIBUTE_MAX = 1012714;
constexpr int ERR_LM_SPOILS_GIVEN = 1012715;
constexpr int ERR_LM_CHEST_LOCKED = 1012716;
constexpr int ERR_LM_GIFT_GONE = 1012717;

constexpr int PAGE = 10;
constexpr int REMIND_JOIN_UNION = 13;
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

constexpr int PARAM_GIFT_SETTLE_SECONDS = 228;
constexpr int EXCHANGE_PRICE_TIMES = 2;  // taking an item costs this many times what giving it earned
constexpr std::size_t BUILD_RECORDS_KEPT = 20;
constexpr int STORAGE_CONTRIBUTED = 0;
constexpr int STORAGE_SPOILS_KIND = 1;

struct LmMember {
  Uid uid = 0;
  int post = MEMBER;
  std::int64_t join_time = 0;
  int day = 0;  // the server day of day_build
  int day_build = 0;
  int week = 0;  // the week of week_build, week_contribution and spoils_given
  int week_build = 0;
  int week_contribution = 0;
  bool spoils_given = false;
  int total_build = 0;
  std::uint64_t chest_levels = 0;           // bit L: chest level L claimed
  std::vector<std::int64_t> gifts_claimed;  // gift bags opened
  std::size_t payments_seen = 0;            // recharges already turned into gift bags
  std::int64_t gifts_seen_until = 0;        // the chest last shown to the member
  TARVO_STORED(LmMember, uid, post, join_time, day, day_build, week, week_build, week_contribution, spoils_given,
               total_build, chest_levels, gifts_claimed, payments_seen, gifts_seen_until)
};

struct LmStoreItem {
  int item_id = 0;
  int num = 0;
  int src_type = STORAGE_CONTRIBUTED;
  int restrict_num = 0;
  std::map<Uid, int> taken;  // by member, for the kinds that limit each member's share
  TARVO_STORED(LmStoreItem, item_id, num, src_type, restrict_num, taken)
};

struct LmBuildRecord {
  Uid uid = 0;
  int type = 0;
  int contribution = 0;
  TARVO_STORED(LmBuildRecord, uid, type, contribution)
};

struct LmGiftProvider {
  Uid uid = 0;
  int times = 0;
  TARVO_STORED(LmGiftProvider, uid, times)
};

struct LmGift {
  std::int64_t key = 0;
  int task_id = 0;
  std::int64_t born = 0;
  std::vector<LmGiftProvider> providers;
  TARVO_STORED(LmGift, key, task_id, born, providers)
};

// A boss level of the open raid chapter: each place's health left, and who fights it now.
struct LmRaidLevel {
  std::map<int, int> remains;
  bool passed = false;
  std::int64_t fight_time = 0;
  Uid fighting = 0;
  TARVO_STORED(LmRaidLevel, remains, passed, fight_time, fighting)
};

struct LmRaid {
  int open_chapter = 0;
  int max_chapter = 0;
  std::int64_t open_time = 0;
  std::map<int, LmRaidLevel> levels;          // by level id
  std::map<Uid, std::map<int, int>> damages;  // by member, then level id
  std::map<Uid, int> fights;                  // attempts used in this chapter
  std::map<Uid, int> bought;
  TARVO_STORED(LmRaid, open_chapter, max_chapter, open_time, levels, damages, fights, bought)
};

struct LmTaskDay {
  int day = 0;
  int born = 0;
  int progress = 0;
  TARVO_STORED(LmTaskDay, day, born, progress)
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
  int contributed = 0;  // units given to the storage today
  TARVO_STORED(LmDaily, day, builds, bought, gift_taken, next_crit, contribution, contributed)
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
  std::vector<LmStoreItem> storage;
  std::map<int, int> spoils;                 // item to count
  std::vector<LmBuildRecord> build_records;  // the newest last
  int chest_exp = 0;
  std::vector<LmGift> gifts;
  std::int64_t last_gift_key = 0;
  std::map<int, LmTaskDay> gift_tasks;
  LmRaid raid;
  TARVO_STORED(LmRecord, name, build_value, logo, dec, level, limit_lv, limit_cup, auto_join, members, applications,
               storage, spoils, build_records, chest_exp, gifts, last_gift_key, gift_tasks, raid)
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

bool chestRemind(const Player& player, LmRecord& lm);
void describeRaidBase(const Player& player, LmRecord& lm, lmInfoRsp& reply);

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
    reply.set_lmboxred(chestRemind(call, *ownUnion(call)) ? 1 : 0);
    describeRaidBase(call, *ownUnion(call), reply);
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
  pb::remind::RemindMsg taken_in;
  taken_in.set_type(REMIND_JOIN_UNION);
  pushRemind(other, taken_in);
}

int weekOf(const Player& player) { return (serverDay(player) + 3) / 7; }  // weeks from a Monday

// The member's counts, started again on a new day or week.
LmMember& counted(const Player& player, LmRecord& lm, Uid uid) {
  LmMember& member = required(memberOf(lm, uid), ERR_LM_GONE);
  if (member.day != serverDay(player)) {
    member.day = serverDay(player);
    member.day_build = 0;
  }
  if (member.week != weekOf(player)) {
    member.week = weekOf(player);
    member.week_build = 0;
    member.week_contribution = 0;
    member.spoils_given = false;
  }
  return member;
}

void noteBuild(const Player& player, LmRecord& lm, int kind, int value, int contribution) {
  LmMember& member = counted(player, lm, player.uid());
  member.day_build += value;
  member.week_build += value;
  member.total_build += value;
  member.week_contribution += contribution;
  lm.build_records.push_back({.uid = player.uid(), .type = kind, .contribution = contribution});
  if (lm.build_records.size() > BUILD_RECORDS_KEPT) lm.build_records.erase(lm.build_records.begin());
}

void buildLog(const Player& player, LmBuildLogRsp& reply) {
  LmRecord& lm = requireOwn(player);
  for (const LmMember& entry : lm.members) {
    const LmMember& member = counted(player, lm, entry.uid);
    auto& out = *reply.add_buildlog();
    out.set_uid(member.uid);
    out.set_name(player.other(member.uid).state<Role>().name);
    out.set_post(member.post);
    out.set_curbuild(member.day_build);
    out.set_curwkbuild(member.week_build);
    out.set_totalbuild(member.total_build);
  }
}

void buildRecords(const Player& player, lmBuildrecordsrsp& reply) {
  const LmRecord& lm = requireOwn(player);
  for (const LmBuildRecord& record : lm.build_records) {
    auto& out = *reply.mutable_info()->add_records();
    out.set_uid(record.uid);
    out.set_type(record.type);
    out.set_contributon(record.contribution);
  }
}

int dailyContributionCap(const Player& player) {
  const PlayerLvRow* row = player.config().read(PLAYER_LEVEL_CONFIG, levelOf(player));
  return row ? row->comtribution_num : 0;
}

int pointsOf(const Player& player, int item_id) {
  const ItemInfoRow* row = player.config().read(ITEM_INFO_CONFIG, item_id);
  return row ? row->contribution : 0;
}

LmStoreItem* storeItem(LmRecord& lm, int item_id) {
  const auto found = std::ranges::find(lm.storage, item_id, &LmStoreItem::item_id);
  return found == lm.storage.end() ? nullptr : &*found;
}

void storeList(const Player& player, LmStoreListRsp& reply) {
  LmRecord& lm = requireOwn(player);
  const LmDaily& daily = today(player);
  reply.set_contribution(daily.contribution);
  reply.set_todaycontributes(daily.contributed);
  reply.set_contributioncd(0);
  for (const LmStoreItem& item : lm.storage) {
    auto& out = *reply.add_storelist();
    out.set_itemid(item.item_id);
    out.set_itemnum(item.num);
    out.set_srctype(item.src_type);
    out.set_restrict(item.restrict_num);
    const auto taken = item.taken.find(player.uid());
    out.set_restricthad(taken == item.taken.end() ? 0 : taken->second);
    out.set_excontribution(std::max(1, pointsOf(player, item.item_id)) * EXCHANGE_PRICE_TIMES);
  }
}

// Only graph items that the player holds go to the storage, up to the day's allowance of units.
void contribute(const Player& player, const LmItemReq& request, LmContributeRsp& reply) {
  LmRecord& lm = requireOwn(player);
  const ItemInfoRow& row = required(player.config().read(ITEM_INFO_CONFIG, request.itemid()), ERR_ILLEGAL_REQ);
  require(row.item_type == ITEM_TYPE_GRAPH && request.itemnum() > 0, ERR_ILLEGAL_REQ);
  LmDaily& daily = today(player);
  require(daily.contributed + request.itemnum() <= dailyContributionCap(player), ERR_LM_CONTRIBUTE_MAX);
  pay(player, request.itemid(), request.itemnum());
  LmStoreItem* item = storeItem(lm, request.itemid());
  if (!item) item = &lm.storage.emplace_back(LmStoreItem{.item_id = request.itemid()});
  item->num += request.itemnum();
  daily.contributed += request.itemnum();
  const int points = row.contribution * request.itemnum();
  daily.contribution += points;
  counted(player, lm, player.uid()).week_contribution += points;
  reply.set_itemid(request.itemid());
  reply.set_itemnum(request.itemnum());
  reply.set_contribution(daily.contribution);
  reply.set_todaycontributions(daily.contributed);
}

void exchange(const Player& player, const LmItemReq& request, LmExchangeRsp& reply) {
  LmRecord& lm = requireOwn(player);
  LmStoreItem& item = required(storeItem(lm, request.itemid()), ERR_LM_STORAGE_SHORT);
  require(request.itemnum() > 0 && request.itemnum() <= item.num, ERR_LM_STORAGE_SHORT);
  int& taken = item.taken[player.uid()];
  if (item.src_type == STORAGE_SPOILS_KIND) require(taken + request.itemnum() <= item.restrict_num, ERR_TIMES_LIMIT);
  LmDaily& daily = today(player);
  const int price = std::max(1, pointsOf(player, item.item_id)) * EXCHANGE_PRICE_TIMES * request.itemnum();
  require(daily.contribution >= price, ERR_ITEM_NOT_ENOUGH);
  daily.contribution -= price;
  taken += request.itemnum();
  item.num -= request.itemnum();
  give(player, item.item_id, request.itemnum());
  if (item.num <= 0) std::erase_if(lm.storage, [](const LmStoreItem& gone) { return gone.num <= 0; });
  reply.set_itemid(request.itemid());
  reply.set_itemnum(request.itemnum());
  reply.set_contribution(daily.contribution);
}

void spoilsStore(const Player& player, LmSpoilsStoreFetchRsp& reply) {
  LmRecord& lm = requireOwn(player);
  for (const auto& [item_id, count] : lm.spoils) {
    auto& out = *reply.mutable_spoilsstore()->add_iteminfo();
    out.set_id(item_id);
    out.set_num(count);
  }
  for (const LmMember& entry : lm.members) {
    const LmMember& member = counted(player, lm, entry.uid);
    const Role& role = player.other(member.uid).state<Role>();
    auto& out = *reply.mutable_spoilsinfo()->add_spoils();
    out.set_uid(member.uid);
    out.set_name(role.name);
    out.set_lv(role.level);
    out.set_image(role.head);
    out.set_wkcontri(member.week_contribution);
    out.set_putspoils(member.spoils_given ? 1 : 0);
  }
}

// One unit of one item to a member who has had none this week.
void distributeSpoils(const Player& player, Uid receiver, int item_id) {
  LmRecord& lm = requireOwn(player);
  requireOfficer(player, lm);
  LmMember& member = counted(player, lm, receiver);
  require(!member.spoils_given, ERR_LM_SPOILS_GIVEN);
  const auto stack = lm.spoils.find(item_id);
  require(stack != lm.spoils.end() && stack->second > 0, ERR_LM_STORAGE_SHORT);
  if (--stack->second <= 0) lm.spoils.erase(stack);
  member.spoils_given = true;
  give(player.other(receiver), item_id, 1);
}

// The bag of the greatest recharge task that a payment reaches.
const UnionBoxTaskRow* rechargeTask(const Player& player, int diamonds) {
  const UnionBoxTaskRow* best = nullptr;
  for (const UnionBoxTaskRow& row : player.config().rows(UNION_BOX_TASK_CONFIG)) {
    if (row.task_type != 1 || row.task_param > diamonds) continue;
    if (!best || row.task_param > best->task_param) best = &row;
  }
  return best;
}

LmTaskDay& taskToday(const Player& player, LmRecord& lm, int task_id) {
  LmTaskDay& day = lm.gift_tasks[task_id];
  if (day.day != serverDay(player)) day = LmTaskDay{.day = serverDay(player)};
  return day;
}

void issueGift(const Player& player, LmRecord& lm, const UnionBoxTaskRow& row, std::vector<LmGiftProvider> providers) {
  LmTaskDay& day = taskToday(player, lm, row.id);
  if (row.task_num > 0 && day.born >= row.task_num) return;
  ++day.born;
  lm.gifts.push_back({.key = ++lm.last_gift_key, .task_id = row.id, .born = player.now(), .providers = providers});
}

// Members' recharges since the chest was last looked at become gift bags of the union.
void issueRechargeGifts(const Player& player, LmRecord& lm) {
  for (LmMember& member : lm.members) {
    const Player other = player.other(member.uid);
    const auto& payments = other.state<RechargeLedger>().payments;
    for (; member.payments_seen < payments.size(); ++member.payments_seen) {
      const RechargePayment& payment = payments[member.payments_seen];
      if (payment.at < member.join_time) continue;
      if (const UnionBoxTaskRow* row = rechargeTask(player, payment.diamonds))
        issueGift(player, lm, *row, {{.uid = member.uid, .times = 1}});
    }
  }
  std::erase_if(lm.gifts, [&](const LmGift& gift) {
    const UnionBoxTaskRow* row = player.config().read(UNION_BOX_TASK_CONFIG, gift.task_id);
    return !row || player.now() - gift.born >= row->task_time;
  });
}

bool mayOpenGift(const Player& player, const LmMember& member, const LmGift& gift) {
  if (std::ranges::find(member.gifts_claimed, gift.key) != member.gifts_claimed.end()) return false;
  if (player.shared<Unions>().first_union[member.uid] == player.state<Role>().union_id) return true;
  if (player.now() - member.join_time > player.config().param(PARAM_GIFT_SETTLE_SECONDS)) return true;
  return std::ranges::find(gift.providers, member.uid, &LmGiftProvider::uid) != gift.providers.end();
}

bool chestLevelClaimable(const Player& player, const LmRecord& lm, const LmMember& member) {
  for (const UnionBoxInfoRow& row : player.config().rows(UNION_BOX_INFO_CONFIG)) {
    if (lm.chest_exp >= row.up_level && row.box_level < 64 && ((member.chest_levels >> row.box_level) & 1U) == 0)
      return true;
  }
  return false;
}

bool chestRemind(const Player& player, LmRecord& lm) {
  issueRechargeGifts(player, lm);
  const LmMember& member = self(player, lm);
  if (chestLevelClaimable(player, lm, member)) return true;
  return std::ranges::any_of(lm.gifts, [&](const LmGift& gift) { return mayOpenGift(player, member, gift); });
}

void boxFetch(const Player& player, lmboxfetchrsp& reply) {
  LmRecord& lm = requireOwn(player);
  issueRechargeGifts(player, lm);
  LmMember& member = self(player, lm);
  for (const UnionBoxTaskRow& row : player.config().rows(UNION_BOX_TASK_CONFIG)) {
    const LmTaskDay& day = taskToday(player, lm, row.id);
    auto& out = *reply.add_boxstate();
    out.set_boxid(row.id);
    out.set_dayborntimes(day.born);
    out.set_dayfinishtimes(day.progress);
  }
  for (const LmGift& gift : lm.gifts) {
    if (gift.born > member.gifts_seen_until) reply.add_bornboxid(gift.task_id);
    if (std::ranges::find(member.gifts_claimed, gift.key) != member.gifts_claimed.end()) continue;
    auto& out = *reply.add_lmboxlist();
    out.set_boxid(gift.task_id);
    out.set_borntime(gift.born);
    out.set_onlykey(gift.key);
    for (const LmGiftProvider& provider : gift.providers) {
      const Role& role = player.other(provider.uid).state<Role>();
      auto& giver = *out.add_providelist();
      giver.set_uid(provider.uid);
      giver.set_name(role.name);
      giver.set_image(role.head);
      giver.set_providetimes(provider.times);
    }
  }
  member.gifts_seen_until = player.now();
  reply.set_lmboxexp(lm.chest_exp);
  reply.set_getboxkey(static_cast<std::int64_t>(member.chest_levels));
}

void boxGift(const Player& player, std::int64_t key, lmboxawardgiftrsp& reply) {
  LmRecord& lm = requireOwn(player);
  issueRechargeGifts(player, lm);
  LmMember& member = self(player, lm);
  const auto gift = std::ranges::find(lm.gifts, key, &LmGift::key);
  require(gift != lm.gifts.end(), ERR_LM_GIFT_GONE);
  require(mayOpenGift(player, member, *gift), ERR_LM_SETTLING);
  const UnionBoxTaskRow& row = required(player.config().read(UNION_BOX_TASK_CONFIG, gift->task_id), ERR_LM_GIFT_GONE);
  member.gifts_claimed.push_back(key);
  lm.chest_exp += row.empirical_value;
  reply.set_onlykey(key);
  reply.set_addexp(row.empirical_value);
  *reply.mutable_list() = giveDrop(player, row.drop_id);
}

void boxLevel(const Player& player, int level, lmboxawardhonorrsp& reply) {
  LmRecord& lm = requireOwn(player);
  LmMember& member = self(player, lm);
  const UnionBoxInfoRow& row = required(player.config().read(UNION_BOX_INFO_CONFIG, level), ERR_ILLEGAL_REQ);
  require(level > 0 && level < 64 && lm.chest_exp >= row.up_level, ERR_LM_CHEST_LOCKED);
  const std::uint64_t bit = std::uint64_t{1} << level;
  require((member.chest_levels & bit) == 0, ERR_ALREADY_CLAIMED);
  member.chest_levels |= bit;
  reply.set_awardid(level);
  *reply.mutable_list() = giveDrop(player, row.drop_id);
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
  noteBuild(player, lm, kind, row.build_data * times, row.contribution * times);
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

// The union's common task: the acting member's part in it, and a bag for every member who took part once it is met.
void addCommonProgress(const Player& player, int amount) {
  LmRecord& lm = requireOwn(player);
  for (const UnionBoxTaskRow& row : player.config().rows(UNION_BOX_TASK_CONFIG)) {
    if (row.task_type != 2) continue;
    LmTaskDay& day = taskToday(player, lm, row.id);
    day.progress += amount;
    if (day.progress < row.task_param) continue;
    day.progress -= row.task_param;
    issueGift(player, lm, row, {{.uid = player.uid(), .times = row.task_param}});
  }
}

constexpr int PARAM_RAID_DAYS = 248;
constexpr int PARAM_RAID_FREE = 249;
constexpr int RAID_PLACES_FULL = 10000;
constexpr std::int64_t RAID_LOCK_SECONDS = 360;
constexpr int RAID_MOST_DAMAGE = 100000000;

std::int64_t raidEnds(const Player& player, const LmRaid& raid) {
  const std::int64_t midnight =
      (raid.open_time + DevServer::TIME_ZONE) / SECONDS_PER_DAY * SECONDS_PER_DAY - DevServer::TIME_ZONE;
  return midnight + std::int64_t{std::max(player.config().param(PARAM_RAID_DAYS), 1)} * SECONDS_PER_DAY;
}

// The chapter runs until its week is over or its last boss falls.
bool raidRunning(const Player& player, const LmRaid& raid) {
  return raid.open_chapter > 0 && player.now() < raidEnds(player, raid);
}

void describeRaidBase(const Player& player, LmRecord& lm, lmInfoRsp& reply) {
  const LmRaid& raid = lm.raid;
  if (!raidRunning(player, raid)) return;
  reply.set_raidsopentime(raid.open_time);
  const auto fights = raid.fights.find(player.uid());
  const auto bought = raid.bought.find(player.uid());
  reply.set_fighttimes(fights == raid.fights.end() ? 0 : fights->second);
  reply.set_boughttimes(bought == raid.bought.end() ? 0 : bought->second);
}

// The first boss of the open chapter that still stands.
int currentRaidLevel(const Player& player, LmRaid& raid) {
  const UnionChallengeRow* row = player.config().read(UNION_CHALLENGE_CONFIG, raid.open_chapter);
  if (!row) return 0;
  for (const int level_id : row->boss_level_id) {
    if (level_id > 0 && !raid.levels[level_id].passed) return level_id;
  }
  return 0;
}

void raidsFetch(const Player& player, lmraidsfetchrsp& reply) {
  LmRaid& raid = requireOwn(player).raid;
  RaidInfo& info = *reply.mutable_info();
  info.set_maxchapter(raid.max_chapter);
  if (raidRunning(player, raid)) info.set_openchapter(raid.open_chapter);
  for (const auto& [uid, levels] : raid.damages) {
    RaidPlayerDamage& out = *info.add_damageinfo();
    out.set_uid(uid);
    for (const auto& [level_id, damage] : levels) {
      RaidLevelDamage& entry = *out.add_damages();
      entry.set_levelid(level_id);
      entry.set_damage(damage);
    }
  }
  if (!raidRunning(player, raid)) return;
  for (const auto& [level_id, level] : raid.levels) {
    RaidLevel& out = *info.add_levelinfo();
    out.set_levelid(level_id);
    for (const auto& [place, remain] : level.remains) {
      RaidMonster& monster = *out.add_monsterinfo();
      monster.set_pos(place);
      monster.set_remain(remain);
    }
    const bool locked = level.fighting != 0 && player.now() - level.fight_time <= RAID_LOCK_SECONDS;
    out.set_state(level.passed ? 2 : locked ? 1 : 0);
    out.set_fighttime(level.fight_time);
    out.set_fightinguid(locked ? level.fighting : 0);
  }
}

void raidsOpen(const Player& player, int chapter) {
  LmRecord& lm = requireOwn(player);
  requireOfficer(player, lm);
  LmRaid& raid = lm.raid;
  require(!raidRunning(player, raid), ERR_ILLEGAL_REQ);
  require(player.config().read(UNION_CHALLENGE_CONFIG, chapter) != nullptr, ERR_ILLEGAL_REQ);
  require(chapter == 1 || chapter <= raid.max_chapter + 1, ERR_ILLEGAL_REQ);
  raid = LmRaid{.open_chapter = chapter, .max_chapter = raid.max_chapter, .open_time = player.now()};
}

void raidsStart(const Player& player, int level_id, lmraidsstartfightrsp& reply) {
  LmRaid& raid = requireOwn(player).raid;
  require(raidRunning(player, raid), ERR_ACTIVITY_NOT_OPEN);
  require(level_id == currentRaidLevel(player, raid), ERR_ILLEGAL_REQ);
  LmRaidLevel& level = raid.levels[level_id];
  require(level.fighting == 0 || level.fighting == player.uid() || player.now() - level.fight_time > RAID_LOCK_SECONDS,
          ERR_TOO_FREQUENT);
  int& fights = raid.fights[player.uid()];
  require(fights < player.config().param(PARAM_RAID_FREE) + raid.bought[player.uid()], ERR_TIMES_LIMIT);
  ++fights;
  level.fighting = player.uid();
  level.fight_time = player.now();
  reply.mutable_info()->set_levelid(level_id);
}

// A report may only lower each place's health; the boss falls when every place is down.
void raidsEnd(const Player& player, const lmraidsendfightreq& request, lmraidsendfightrsp& reply) {
  LmRaid& raid = requireOwn(player).raid;
  const int level_id = request.info().levelid();
  LmRaidLevel& level = raid.levels[level_id];
  require(level.fighting == player.uid(), ERR_ILLEGAL_REQ);
  require(request.damage() >= 0 && request.damage() <= RAID_MOST_DAMAGE, ERR_ILLEGAL_REQ);
  for (const RaidMonster& monster : request.info().monsterinfo()) {
    const auto stored = level.remains.find(monster.pos());
    const int before = stored == level.remains.end() ? RAID_PLACES_FULL : stored->second;
    level.remains[monster.pos()] = std::clamp(monster.remain(), 0, before);
  }
  level.fighting = 0;
  raid.damages[player.uid()][level_id] += request.damage();
  const UnionChallengeBossRow& boss = required(player.config().read(UNION_CHALLENGE_BOSS_CONFIG, level_id));
  Items rewards = rollDrop(player, boss.battle_drop);
  if (request.info().state() == 2) {
    level.passed = true;
    const Items kill = rollDrop(player, boss.kill_drop);
    rewards.insert(rewards.end(), kill.begin(), kill.end());
    if (currentRaidLevel(player, raid) == 0) {
      raid.max_chapter = std::max(raid.max_chapter, raid.open_chapter);
      raid.open_chapter = 0;
    }
  }
  *reply.mutable_list() = give(player, rewards);
}

void raidsBuy(const Player& player) {
  LmRaid& raid = requireOwn(player).raid;
  require(raidRunning(player, raid), ERR_ACTIVITY_NOT_OPEN);
  int& bought = raid.bought[player.uid()];
  const VipInfoRow* vip = player.config().read(VIP_INFO_CONFIG, player.state<Role>().vip_lv);
  require(vip && bought < vip->union_challenge_num, ERR_TIMES_LIMIT);
  const auto& price = required(player.config().read(BUY_UNION_CHALLENGE_NUM_CONFIG, bought + 1), ERR_TIMES_LIMIT);
  pay(player, ITEM_ID_DIAMOND, price.diamond);
  ++bought;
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

// "union found NAME", "union join ID", "union accept UID", "union quit": what a scripted player does in a union;
// "union spoils ITEM COUNT", "union level N", "union construction N", "union chest-exp N" and "union progress N" set
// the acting player's union forth for a test.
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
  if (verb == "spoils" && words.size() >= 3) {
    const auto item = parseNumber<int>(words[1]);
    const auto count = parseNumber<int>(words[2]);
    if (!item || !count) throw std::invalid_argument("union spoils ITEM COUNT");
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
  throw std::invalid_argument(
      "union found NAME, join ID, accept UID, quit, spoils ITEM COUNT, level N, construction N, chest-exp N or "
      "progress N");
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

std::vector<UnionRoster> unionRosters(const Player& player) {
  std::vector<UnionRoster> rosters;
  for (const auto& [id, lm] : player.shared<Unions>().by_id) {
    UnionRoster& roster =
        rosters.emplace_back(UnionRoster{.id = id, .level = lm.level, .name = lm.name, .logo = lm.logo});
    for (const LmMember& member : lm.members) {
      roster.members.push_back(member.uid);
      if (member.post == LEADER) roster.leader = player.other(member.uid).state<Role>().name;
    }
  }
  return rosters;
}

bool setUnionLevel(const Player& player, int level) {
  LmRecord* lm = ownUnion(player);
  if (!lm || !player.config().read(UNION_LEVEL_CONFIG, level)) return false;
  lm->level = level;
  return true;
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
  server.on(pb::CSLmCmd_LmStoreList, [](Call& call, const auto&, LmStoreListRsp& reply) { storeList(call, reply); });
  server.on(pb::CSLmCmd_LmContribute,
            [](Call& call, const LmItemReq& request, LmContributeRsp& reply) { contribute(call, request, reply); });
  server.on(pb::CSLmCmd_LmExchange,
            [](Call& call, const LmItemReq& request, LmExchangeRsp& reply) { exchange(call, request, reply); });
  server.on(pb::CSLmCmd_LmSpoilsStoreFetch,
            [](Call& call, const auto&, LmSpoilsStoreFetchRsp& reply) { spoilsStore(call, reply); });
  server.on(pb::CSLmCmd_LmSpoilsDistribute, [](Call& call, const LmSpoilsDistributeReq& request, auto&) {
    distributeSpoils(call, request.distributeuid(), request.itemid());
  });
  server.on(pb::CSLmCmd_LmBuildLog, [](Call& call, const auto&, LmBuildLogRsp& reply) { buildLog(call, reply); });
  server.on(pb::CSLmCmd_LmBuildRecords,
            [](Call& call, const auto&, lmBuildrecordsrsp& reply) { buildRecords(call, reply); });
  server.on(pb::CSLmCmd_LmBoxFetch, [](Call& call, const auto&, lmboxfetchrsp& reply) { boxFetch(call, reply); });
  server.on(pb::CSLmCmd_LmBoxAwardGift, [](Call& call, const lmboxawardgiftreq& request, lmboxawardgiftrsp& reply) {
    boxGift(call, request.onlykey(), reply);
  });
  server.on(pb::CSLmCmd_LmBoxAwardHonor, [](Call& call, const lmboxawardhonorreq& request, lmboxawardhonorrsp& reply) {
    boxLevel(call, request.awardid(), reply);
  });
  server.on(pb::CSLmCmd_LmRaidsFetch, [](Call& call, const auto&, lmraidsfetchrsp& reply) { raidsFetch(call, reply); });
  server.on(pb::CSLmCmd_LmRaidsOpen,
            [](Call& call, const lmraidsopenreq& request, auto&) { raidsOpen(call, request.chapter()); });
  server.on(pb::CSLmCmd_LmRaidsStartFight,
            [](Call& call, const lmraidsstartfightreq& request, lmraidsstartfightrsp& reply) {
              raidsStart(call, request.levelid(), reply);
            });
  server.on(pb::CSLmCmd_LmRaidsEndFight, [](Call& call, const lmraidsendfightreq& request, lmraidsendfightrsp& reply) {
    raidsEnd(call, request, reply);
  });
  server.on(pb::CSLmCmd_LmRaidsBuyTimes, [](Call& call, const auto&, auto&) { raidsBuy(call); });
  server.onControl("union", [&server](DevServer::Words words) { control(server, words); });
}

}  // namespace tarvo::devserver
