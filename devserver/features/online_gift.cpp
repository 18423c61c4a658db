/*
 * Rewards time spent online with a chain of gifts, claimed one after another. Signing in starts
 * the clock, signing out saves the seconds counted so far, and a claim starts the count again from
 * zero. The client gets the same gift table that claims are checked against.
 */
#include "proto/activity.h"
#include "proto/server_tables/OnlineReward_Server.pb.h"

#include <algorithm>

#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "wire/servers.h"

namespace tarvo::devserver {
namespace {

struct Gift {
  int need_time = 0;  // seconds online since the gift before
  int drop_id = 0;
};
// Gift n is the nth of these.
constexpr std::array GIFTS{Gift{60, 6701}, Gift{300, 6702}, Gift{900, 6703}, Gift{1800, 6704}, Gift{3600, 6705}};

// Online time counts from the sign-in or the last claim, whichever came later.
struct OnlineGift {
  Claims claimed;          // in the chain's order
  std::int64_t saved = 0;  // seconds counted before `since`
  std::int64_t since = 0;  // 0 while offline

  int last() const { return claimed.tiers().empty() ? 0 : *claimed.tiers().rbegin(); }
  // With 200 saved, `since` at 1000 and now at 1150, this is 350. Offline, only the saved seconds
  // count.
  std::int64_t online(std::int64_t now) const { return saved + (since > 0 ? now - since : 0); }

  TARVO_STORED(OnlineGift, claimed, saved, since)
};

std::string giftTable() {
  TarvoConfig::OnlineReward_Server_Array table;
  for (int id = 1; const Gift& gift : GIFTS) {
    auto& row = *table.add_records();
    row.set_id(id++);
    row.set_need_time(gift.need_time);
    row.set_drop_id(gift.drop_id);
  }
  return table.SerializeAsString();
}

void claim(Call& call, const pb::activity::OnlineGiftAwardReq& request, pb::activity::OnlineGiftAwardRsp& reply) {
  OnlineGift& gift = call.state<OnlineGift>();
  const int id = request.awardid();
  // The range must be checked first, as it guards the index into GIFTS.
  require(id >= 1 && id <= std::ssize(GIFTS), ERR_ILLEGAL_REQ);
  // Gift 2 needs gift 1 claimed and 300 seconds online since then. Time beyond the need is not
  // carried over.
  gift.claimed.claim(id, id == gift.last() + 1 && gift.online(call.now()) >= GIFTS[id - 1].need_time);
  gift.saved = 0;
  gift.since = call.now();
  reply.set_awardid(id);
  *reply.mutable_list() = giveDrop(call, GIFTS[id - 1].drop_id);
}

}  // namespace

void installOnlineGift(DevServer& server) {
  server.deliverTable("OnlineReward", giftTable());
  // `saved` is left alone, so 40 seconds in one session and 20 in the next are enough for the
  // first gift.
  server.onSignIn(GAME_NAME, [](const Player& player) { player.state<OnlineGift>().since = player.now(); });
  server.onSignOut(GAME_NAME, [](const Player& player) {
    OnlineGift& gift = player.state<OnlineGift>();
    // The total must be taken while `since` is still set, or this session would be lost.
    gift.saved = gift.online(player.now());
    gift.since = 0;
  });
  server.on(pb::CSActivityCmd_OnlineGiftFetch, [](Call& call, const auto&, auto& reply) {
    const OnlineGift& gift = call.state<OnlineGift>();
    reply.set_onlineadduptime(static_cast<int>(std::min<std::int64_t>(gift.online(call.now()), INT32_MAX)));
    reply.set_getkey(gift.last());
  });
  server.on(pb::CSActivityCmd_OnlineGiftAward, claim);
}

}  // namespace tarvo::devserver
