#include "models/fight/battle_proxy.h"

#include "base/log.h"

namespace tarvo {

FightPtr BattleProxy::loadFight(FightParams params) {
  const auto fight = std::make_shared<Fight>(std::move(params));
  if (const Result<> loaded = fight->load(); !loaded) {
    logError("{}", loaded.error());
    return nullptr;
  }
  return fight_ = fight;
}

}  // namespace tarvo
