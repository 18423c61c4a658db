// The VIP gift packages: each level's, bought once for diamonds when the player's VIP level reaches it.
#include <set>

#include "config/economy_codes.h"
#include "config/tables/vip_info_config.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "proto/activity.h"

namespace tarvo::devserver {
namespace {

using namespace pb::activity;

// The one status that is sent: a package not yet bought is simply absent from the reply.
constexpr int BOUGHT = 2;

struct VipPackages {
  std::set<int> bought;  // levels
  TARVO_STORED(VipPackages, bought)
};

void fetch(Call& call, const pb::Pad1&, VIPPackageFetchRsp& reply) {
  for (const int level : call.state<VipPackages>().bought) {
    auto& package = *reply.add_vippackage();
    package.set_viplv(level);
    package.set_stat(BOUGHT);
  }
}

void buy(Call& call, const VIPPackageBuyReq& request, VIPPackageBuyRsp& reply) {
  const int level = request.privilegepacklv();
  const VipInfoRow& row = required(call.config().read(VIP_INFO_CONFIG, level));
  // The levels are bought separately: a player of VIP level 4 may buy the packages up to 4 in
  // whatever order they like.
  require(call.state<Role>().vip_lv >= level, ERR_VIP_NOT_ENOUGH);
  // Tests and records in one step: insert answers false for a level already in the set, so a
  // repeated purchase stops here and is not paid for again.
  require(call.state<VipPackages>().bought.insert(level).second, ERR_ALREADY_CLAIMED);
  pay(call, ITEM_ID_DIAMOND, row.current_price);
  reply.set_privilegepacklv(level);
  *reply.mutable_list() = giveDrop(call, row.privilege_pack);
}

}  // namespace

void installVip(DevServer& server) {
  server.on(pb::CSActivityCmd_VIPPackageFetch, fetch);
  server.on(pb::CSActivityCmd_VIPPackageBuy, buy);
}

}  // namespace tarvo::devserver
