// A stocked player's client whose window is laid out for 1200x720, as the town's own layout is, with the stand-in's
// clock and the scene going on together.
#pragma once

#include <string_view>
#include <utility>

#include "engine/director.h"
#include "frame/feature_registry.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/home/home_scene.h"

// The features that stand their entries and bubbles on the town.
namespace tarvo {
namespace online_gift {
void registerViews(ViewRegistry& views);
}
namespace hero_battle {
void registerViews(ViewRegistry& views);
}
namespace activity {
void registerViews(ViewRegistry& views);
}
namespace seven_day {
void registerViews(ViewRegistry& views);
}
namespace first_charge {
void registerViews(ViewRegistry& views);
}
namespace lord_carnival {
void registerViews(ViewRegistry& views);
}
namespace daily_sign {
void registerViews(ViewRegistry& views);
}
namespace ce_rank {
void registerViews(ViewRegistry& views);
}
namespace card_drafting {
void registerViews(ViewRegistry& views);
}
namespace cumu_consume {
void registerViews(ViewRegistry& views);
}
namespace festival {
void registerViews(ViewRegistry& views);
}
namespace legendary_temple {
void registerViews(ViewRegistry& views);
}
namespace forever_fight {
void registerViews(ViewRegistry& views);
}
}  // namespace tarvo

namespace tarvo::home {

class TownTest : public test::PlayerTest {
 protected:
  static constexpr double FRAME = 1.0 / 60;

  TownTest() { director().setDesignResolution({1200, 720}, fitPolicyFor); }

  // The activities' entries, the gift for time online and the hero battle's bubble, as the game declares them.
  void declareTownFeatures() {
    const std::pair<std::string_view, void (*)(ViewRegistry&)> features[] = {
        {"online_gift", online_gift::registerViews},     {"hero_battle", hero_battle::registerViews},
        {"activity", activity::registerViews},           {"seven_day", seven_day::registerViews},
        {"first_charge", first_charge::registerViews},   {"lord_carnival", lord_carnival::registerViews},
        {"daily_sign", daily_sign::registerViews},       {"ce_rank", ce_rank::registerViews},
        {"card_drafting", card_drafting::registerViews}, {"cumu_consume", cumu_consume::registerViews},
        {"festival", festival::registerViews},           {"legendary_temple", legendary_temple::registerViews},
        {"forever_fight", forever_fight::registerViews}};
    for (const auto& [name, registerViews] : features) {
      featureRegistry().listBuilt(name);
      registerViews(viewRegistry());
    }
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }
};

}  // namespace tarvo::home
