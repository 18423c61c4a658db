// The red envelopes' screens. RedEnvelopesProxy::reqOpenLayer() fetches, then opens the activity screen.
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"
#include "models/red_envelope/notifications.h"

namespace tarvo {

struct RedEnvelopesActivityArgs {
  int page = 1;  // 1 the grab page, 2 the draw page
};
inline constexpr Route<RedEnvelopesActivityArgs> RED_ENVELOPES_ACTIVITY_LAYER{
    "app.views.activity.RedEnvelopes.RedEnvelopesActivityLayer"};
inline constexpr Route<> GIVE_RED_ENVELOPES_LAYER{"app.views.activity.RedEnvelopes.GiveRedEnvelopesLayer"};

struct RedEnvelopesInfoArgs {
  std::vector<RedEnvelopeRoleInfo> infos;
};
inline constexpr Route<RedEnvelopesInfoArgs> RED_ENVELOPES_INFO_LAYER{
    "app.views.activity.RedEnvelopes.RedEnvelopesInfoLayer"};

// What a draw or a grab won, which may be nothing at all (without items nothing is shown); with the places, in world
// space, from which each item's envelope flies in.
struct DrawRedEnvelopesAwardArgs {
  std::optional<ItemList> items;
  std::vector<Vec2> pos_list;
};
inline constexpr Route<DrawRedEnvelopesAwardArgs> DRAW_RED_ENVELOPES_AWARD_LAYER{
    "app.views.activity.RedEnvelopes.DrawRedEnvelopesAwardLayer"};

}  // namespace tarvo
