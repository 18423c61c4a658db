// The legendary temple. The event runs for thirty days from the stand-in's first fetch, unless the control words say
// otherwise ("temple over", "temple forever", "temple open"). A player's state follows the VIP privilege, or a friend's
// invitation for as long as it lasts. A draw costs its diamonds and gives the featured hero's card and a drop; an
// inviter may invite as many friends as the VIP level allows, each once, and the friend hears of it by a reminder and
// a system mail.
#include <algorithm>
#include <cmath>
#include <map>

#include "base/calendar.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/param_base_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/feature.h"
#include "devserver/friends.h"
#include "devserver/mailbox.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"
#include "proto/morvath.h"

namespace tarvo::devserver {
namespace {

using namespace pb::morvath;

constexpr int REMIND_BE_PRESENT = 25;
constexpr int INVITATION_MAIL = 18;
constexpr std::int64_t EVENT_SECONDS = 30 * SECONDS_PER_DAY;
constexpr int LEGEND_HERO = 67;
constexpr int LEGEND_CARD_ITEM = 1067;
constexpr int PARTNERS[] = {64, 0, 68};
constexpr int EXTRA_DROP = 5;
constexpr int ERR_TIME_OVER = 1004401;

enum State { NONE = 0, BE_INVITE = 1, LIMT = 2, OPEN = 3 };

// The event's window, the same for everyone.
struct TempleWindow {
  std::int64_t open_time = 0;  // 0 until the first fetch
  std::int64_t value_time = EVENT_SECONDS;
  TARVO_STORED(TempleWindow, open_time, value_time)
};

struct Temple {
  std::int64_t invited_at = 0;             // when a friend invited this player
  std::map<Uid, std::int64_t> dependants;  // whom this player invited, and when
  int draws = 0;
  TARVO_STORED(Temple, invited_at, dependants, draws)
};

bool isOver(const Player& player) {
  TempleWindow& window = player.shared<TempleWindow>();
  if (window.open_time == 0) window.open_time = player.now();
  return window.value_time >= 0 && player.now() >= window.open_time + window.value_time;
}

bool inviteRuns(const Player& player) {
  const std::int64_t at = player.state<Temple>().invited_at;
  return at > 0 && player.now() < at + player.config().param(Param::TEMPLE_INVITE_SECONDS);
}

State stateOf(const Player& player) {
  const int open = vipAllows(player, &VipInfoRow::legend_open);
  if (open > 1) return OPEN;
  if (inviteRuns(player)) return BE_INVITE;
  return open > 0 ? LIMT : NONE;
}

Dependent describe(const Player& asking, Uid uid, std::int64_t invited_at) {
  const Role& role = asking.other(uid).state<Role>();
  Dependent record;
  record.set_uid(uid);
  record.set_name(role.name);
  record.set_image(role.head);
  record.set_presenttime(invited_at);
  return record;
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  require(stateOf(call) != NONE, ERR_ACTIVITY_NOT_OPEN);
  if (isOver(call)) return reply.set_isoverdue(1);
  const TempleWindow& window = call.shared<TempleWindow>();
  const Temple& temple = call.state<Temple>();
  reply.set_type(stateOf(call));
  reply.set_presenttime(temple.invited_at);
  reply.set_lotterytimes(temple.draws);
  reply.mutable_legendinfotab()->set_open_time(window.open_time);
  reply.mutable_legendinfotab()->set_value_time(window.value_time);
  for (const auto& [uid, at] : temple.dependants) *reply.add_dependentsinfos() = describe(call, uid, at);
  LegendCycle& cycle = *reply.mutable_legendcycyletab();
  cycle.set_id(1);
  cycle.set_morvath(LEGEND_HERO);
  cycle.set_show_legend(LEGEND_HERO);
  cycle.set_extra_drop(EXTRA_DROP);
  PartnerCycle& partners = *reply.mutable_partnercycyletab();
  partners.set_id(1);
  partners.set_show_hero1(PARTNERS[0]);
  partners.set_show_hero2(PARTNERS[1]);
  partners.set_show_hero3(PARTNERS[2]);
}

void lottery(Call& call, const auto&, LotteryRsp& reply) {
  require(!isOver(call), ERR_TIME_OVER);
  const State state = stateOf(call);
  require(state == OPEN || state == BE_INVITE, ERR_VIP_NOT_ENOUGH);
  pay(call, ITEM_ID_DIAMOND, call.config().param(Param::TEMPLE_DRAW_PRICE));
  Temple& temple = call.state<Temple>();
  reply.set_lotterytimes(++temple.draws);
  *reply.mutable_iteminfolist() = give(call, Items{{.id = LEGEND_CARD_ITEM, .count = 1}});
  *reply.mutable_extraiteminfolist() = giveDrop(call, EXTRA_DROP);
}

// A friend, invited once, within the VIP level's count; the friend may draw from now on for the invitation's time.
void present(Call& call, const DependentsPresentReq& request, auto&) {
  require(!isOver(call), ERR_TIME_OVER);
  require(vipAllows(call, &VipInfoRow::legend_open) > 1, ERR_VIP_NOT_ENOUGH);
  Temple& temple = call.state<Temple>();
  const Uid friend_uid = request.frienduid();
  require(call.state<Friends>().friends.contains(friend_uid), ERR_ILLEGAL_REQ);
  require(!temple.dependants.contains(friend_uid), ERR_ALREADY_CLAIMED);
  require(std::ssize(temple.dependants) < vipAllows(call, &VipInfoRow::legend_partner), ERR_TIMES_LIMIT);
  temple.dependants[friend_uid] = call.now();
  const Player invited = call.other(friend_uid);
  invited.state<Temple>().invited_at = call.now();
  pb::remind::RemindMsg remind;
  remind.set_type(REMIND_BE_PRESENT);
  remind.mutable_bepresentmorvatharg()->set_bepresent(stateOf(invited));
  pushRemind(invited, remind);
  const int hours = static_cast<int>(
      std::ceil(static_cast<double>(call.config().param(Param::TEMPLE_INVITE_SECONDS)) / SECONDS_PER_HOUR));
  sendMail(invited, {.template_id = INVITATION_MAIL, .param = hours, .str_param = call.state<Role>().name});
}

void friendList(Call& call, const auto&, FridListRsp& reply) {
  const Temple& temple = call.state<Temple>();
  for (const Uid uid : call.state<Friends>().friends) {
    const auto invited = temple.dependants.find(uid);
    *reply.add_dependentsinfos() = describe(call, uid, invited == temple.dependants.end() ? 0 : invited->second);
  }
}

}  // namespace

void describeTempleTips(const Player& player, pb::remind::RedTips& tips) { tips.set_morvathflag(stateOf(player)); }

void installLegendaryTemple(DevServer& server) {
  server.on(pb::CSMorvathCmd_Fetch, [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSMorvathCmd_Lottery,
            [](Call& call, const auto& request, auto& reply) { lottery(call, request, reply); });
  server.on(pb::CSMorvathCmd_DependentsPresent,
            [](Call& call, const DependentsPresentReq& request, auto& reply) { present(call, request, reply); });
  server.on(pb::CSMorvathCmd_FridList,
            [](Call& call, const auto& request, auto& reply) { friendList(call, request, reply); });
  // temple over|forever|open: the event ends now, never ends, or starts again now.
  server.onControl("temple", [&server](DevServer::Words words) {
    server.actAs(0, [words](const Player& player) {
      TempleWindow& window = player.shared<TempleWindow>();
      const std::string word = words.empty() ? "" : words.front();
      if (word == "over") {
        window.open_time = player.now() - EVENT_SECONDS - 1;
        window.value_time = EVENT_SECONDS;
      } else if (word == "forever") {
        window.value_time = -1;
      } else {
        window.open_time = player.now();
        window.value_time = EVENT_SECONDS;
      }
    });
  });
}

}  // namespace tarvo::devserver
