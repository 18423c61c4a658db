// A feature that exists only for tests, declared wholly in this folder: it proves that a feature reaches the town,
// the login and the stand-in by its own declaration. It opens from the town's rank button once the player has level 3,
// fetches a card list quietly on entering the town, and lights the hero battle landmark's mark once that list came.
#pragma once

#include <string_view>

#include "devserver/dev_server.h"
#include "frame/route.h"

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::throwaway {

inline constexpr std::string_view NAME = "throwaway";
inline constexpr std::string_view OPENER = "Button_rank";
inline constexpr std::string_view MARK = "Sprite_hb_red";
inline constexpr int OPEN_LEVEL = 3;
inline constexpr Route<> THROWAWAY_LAYER{"app.views.throwaway.ThrowawayLayer"};

// Lists the feature as built and declares it, as a line of features.inc and its registerViews would.
void registerFeature(ViewRegistry& views);
// Its stand-in handler: the card list, counted.
void installThrowaway(devserver::DevServer& server);
int answered();
// Whether its quiet fetch has had its reply, which lights its mark.
bool fetched();

}  // namespace tarvo::throwaway
