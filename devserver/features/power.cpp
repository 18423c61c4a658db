// The combat-power ranking and its gifts. Combat power is the sum of the player's cards' powers, as the client counts
// it without the treasures: the lords, which the client keeps apart from the cards, count for nothing. Only players at
// or above the ranking's threshold are ranked.
#include "proto/power.h"

#include <algorithm>

#include "config/constants.h"
#include "config/id_ranges.h"
#include "config/tables/activity_power_info_config.h"
#include "config/tables/param_base_config.h"
#include "devserver/activities.h"
#include "devserver/cards.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::power;

constexpr int LISTED = 10;

struct PowerGifts {
  Claims claims;  // by tier id
  TARVO_STORED(PowerGifts, claims)
};

std::int64_t combatPower(const Player& player) {
  std::vector<int> ids;
  for (const auto& [id, card] : player.state<Cards>().owned) {
    if (!utils::isLairdIdRange(id)) ids.push_back(id);
  }
  const pb::CardList cards = describeCards(player, ids);
  std::int64_t power = 0;
  for (const pb::Card& card : cards.cards()) power += card.baseinfo().power();
  return power;
}

struct Standing {
  std::int64_t power = 0;
  Uid uid = 0;
  auto operator<=>(const Standing&) const = default;
};

// The ranked players, the strongest first.
std::vector<Standing> standings(const Player& player) {
  const std::int64_t threshold = player.config().param(Param::POWER_RANK_THRESHOLD);
  std::vector<Standing> ranked;
  for (const Uid uid : player.everyoneWith<Role>()) {
    const Player other = player.other(uid);
    if (!hasRole(other)) continue;
    const std::int64_t power = combatPower(other);
    if (power >= threshold) ranked.push_back({power, uid});
  }
  std::ranges::sort(ranked, std::greater{});
  return ranked;
}

void fetchRank(Call& call, const pb::Pad1&, FetchRankRsp& reply) {
  const std::vector<Standing> ranked = standings(call);
  const std::int64_t own = combatPower(call);
  reply.set_curpower(own);
  for (int place = 0; place < std::ssize(ranked); ++place) {
    const Standing& standing = ranked[place];
    if (standing.uid == call.uid()) reply.set_currank(place + 1);
    if (place >= LISTED) continue;
    const Role& role = call.other(standing.uid).state<Role>();
    RankRow& row = *reply.mutable_rankinfo()->add_rankinfos();
    row.set_uid(standing.uid);
    row.set_rank(place + 1);
    row.set_name(role.name);
    row.set_level(role.level);
    row.set_imageid(role.head);
    row.set_power(standing.power);
  }
  // What the player lacks for the place above, or for the last listed place, or for the list at all.
  const int place = reply.currank();
  std::int64_t target = call.config().param(Param::POWER_RANK_THRESHOLD);
  if (place > 1) {
    target = ranked[place - 2].power + 1;
  } else if (place == 0 && std::ssize(ranked) >= LISTED) {
    target = ranked[LISTED - 1].power + 1;
  }
  reply.set_apartpower(place == 1 ? 0 : std::max<std::int64_t>(target - own, 0));
}

void fetchGifts(Call& call, const pb::Pad1&, FetchRsp& reply) {
  const std::int64_t power = combatPower(call);
  const Claims& claims = call.state<PowerGifts>().claims;
  for (const ActivityPowerInfoRow& tier : call.config().rows(ACTIVITY_POWER_INFO_CONFIG)) {
    Award& award = *reply.mutable_awardinfo()->add_awards();
    award.set_power(tier.power);
    award.set_stat(claims.has(tier.id) ? 2 : power >= tier.power ? 1 : 0);
  }
}

void award(Call& call, const AwardReq& request, AwardRsp& reply) {
  require(activityPeriod(call, ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT).isActive(), ERR_ACTIVITY_NOT_OPEN);
  const auto& tiers = call.config().rows(ACTIVITY_POWER_INFO_CONFIG);
  const auto tier = std::ranges::find(tiers, request.power(), &ActivityPowerInfoRow::power);
  require(tier != tiers.end(), ERR_ILLEGAL_REQ);
  call.state<PowerGifts>().claims.claim(tier->id, combatPower(call) >= tier->power);
  reply.set_power(tier->power);
  *reply.mutable_list() = giveDrop(call, tier->drop_id);
}

}  // namespace

void installPower(DevServer& server) {
  server.on(pb::CSPowerCmd_FetchRank, fetchRank);
  server.on(pb::CSPowerCmd_Fetch, fetchGifts);
  server.on(pb::CSPowerCmd_Award, award);
}

}  // namespace tarvo::devserver
