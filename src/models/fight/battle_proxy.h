// The way into every battle: completes its description, loads it behind the loading scene, and keeps it until the next.
#pragma once

#include "frame/facade.h"
#include "models/fight/fight.h"
#include "models/fight/routes.h"

namespace tarvo {

class BattleProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BattleProxy";

  // The last battle that was loaded, or is loading; null before the first.
  const FightPtr& fight() const { return fight_; }
  // Loads a complete description at once, with no loading scene. Null, and an error, when its map is bad.
  FightPtr loadFight(FightParams params);

 private:
  FightPtr fight_;
};

inline BattleProxy& retrieveBattleProxy() { return retrieveProxy<BattleProxy>(); }

}  // namespace tarvo
