// The rewards for days logged in: a row of the table for each count of days, claimed once.
#include "proto/activity.h"

#include <algorithm>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/activity_vip_info_config.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "wire/servers.h"

namespace tarvo::devserver {
namespace {

struct LoginDays {
  int last_day = 0;  // the server day of the last login
  int count = 0;     // days with a login
  Claims claimed;    // by landing day
  TARVO_STORED(LoginDays, last_day, count, claimed)
};

// Runs at sign-in and again before the count is read, so a player still online when the day turns
// has the new day counted. A call adds one day at most, however many were missed.
void noteLogin(const Player& player) {
  LoginDays& days = player.state<LoginDays>();
  if (dayTurned(player, days.last_day)) ++days.count;
}

void fetch(Call& call, const pb::Pad1&, pb::activity::CumulateLoginFetchRsp& reply) {
  noteLogin(call);
  const LoginDays& days = call.state<LoginDays>();
  reply.set_cumudays(days.count);
  for (const ActivityVipInfoRow& row : call.config().rows(ACTIVITY_VIP_INFO_CONFIG)) {
    auto& reward = *reply.add_cumulatelogin();
    reward.set_cumudays(row.landing_day);
    // 2 is claimed, 1 ready, 0 not reached: with 3 days counted, the row for day 3 gives 1, then 2
    // once claimed, and the row for day 7 gives 0.
    reward.set_stat(days.claimed.has(row.landing_day) ? 2 : days.count >= row.landing_day ? 1 : 0);
  }
}

void award(Call& call, const pb::activity::CumulateLoginAwardReq& request, pb::activity::CumulateLoginAwardRsp& reply) {
  noteLogin(call);
  LoginDays& days = call.state<LoginDays>();
  const auto& rows = call.config().rows(ACTIVITY_VIP_INFO_CONFIG);
  const auto row = std::ranges::find(rows, request.cumulateday(), &ActivityVipInfoRow::landing_day);
  require(row != rows.end(), ERR_ILLEGAL_REQ);
  // Comes before both gifts, so a refused claim pays nothing.
  days.claimed.claim(row->landing_day, days.count >= row->landing_day);
  give(call, ITEM_ID_VIP_EXP, row->EXP_vip);
  give(call, ITEM_ID_DIAMOND, row->reward_diamond);
  reply.set_vipexp(row->EXP_vip);
  reply.set_diamond(row->reward_diamond);
}

}  // namespace

// Sums up the same three states over all rows.
void describeLoginVipTips(const Player& player, pb::remind::RedTips& tips) {
  noteLogin(player);
  const LoginDays& days = player.state<LoginDays>();
  bool waiting = false;
  bool left = false;
  for (const ActivityVipInfoRow& row : player.config().rows(ACTIVITY_VIP_INFO_CONFIG)) {
    if (days.claimed.has(row.landing_day)) continue;
    left = true;
    waiting = waiting || days.count >= row.landing_day;
  }
  // 1 if any reward is ready, 0 if some are left but none is reached, 2 if none is left, as with
  // an empty table.
  tips.set_cumuloginflag(waiting ? 1 : left ? 0 : 2);
}

void installLoginVip(DevServer& server) {
  server.onSignIn(GAME_NAME, noteLogin);
  server.on(pb::CSActivityCmd_CumulateLoginFetch, fetch);
  server.on(pb::CSActivityCmd_CumulateLoginAward, award);
}

}  // namespace tarvo::devserver
