// The z-orders of what lies on the running scene.
#pragma once

namespace tarvo::DISPLAY_PRIORITY {

inline constexpr int VIEW_LAYER = 1;
inline constexpr int MODAL_LAYER = 100;
inline constexpr int NEW_CARD_LAYER = 150;
inline constexpr int PLAYER_LEVEL_UP_LAYER = 150;
inline constexpr int GUIDE_LAYER = 195;
inline constexpr int POPUP_TIPS = 200;
inline constexpr int LOADING_LAYER = 300;

}  // namespace tarvo::DISPLAY_PRIORITY
