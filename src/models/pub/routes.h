// The screens of the card draw.
#pragma once

#include <string>
#include <vector>

#include "base/lifetime.h"
#include "frame/route.h"
#include "models/pub/notifications.h"

namespace tarvo {

inline constexpr Route<> PUB_SCENE{"app.views.pub.PubScene"};
// What a draw brought.
inline constexpr Route<PubDrawResult> PUB_DRAW_CARD_LAYER{"app.views.pub.PubDrawCardLayer"};

struct DrawnCard {
  int id = 0;
  int item_id = 0;  // of its card item
};

struct PubDrawArgs {
  std::vector<DrawnCard> cards{};
  int type = 0;              // of the draw
  Callback<> end_cb_func{};  // runs after the animation, in place of the second stage
};
inline constexpr Route<PubDrawArgs> PUB_CHOUKA_ANIM_LAYER{"app.views.pub.PubChoukaAnimLayer"};
inline constexpr Route<PubDrawArgs> PUB_CHOUKA_ANIM_LAYER2{"app.views.pub.PubChoukaAnimLayer2"};

struct PubPackArgs {
  std::vector<DrawnCard> cards{};
};
inline constexpr Route<PubPackArgs> PUB_OPEN_PACK_LAYER10{"app.views.pub.PubOpenPackLayer10"};
inline constexpr Route<PubPackArgs> PUB_OPEN_PACK_LAYER5{"app.views.pub.PubOpenPackLayer5"};
inline constexpr Route<PubPackArgs> PUB_OPEN_PACK_LAYER2{"app.views.pub.PubOpenPackLayer2"};

struct PubOfferArgs {
  int pack = 1;  // a row of the draw table
  std::string name{};
};
inline constexpr Route<PubOfferArgs> PUB_CARD_PACK_LAYER{"app.views.pub.PubCardPackLayer"};

}  // namespace tarvo
