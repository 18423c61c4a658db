#pragma once

#include "frame/route.h"

namespace tarvo {

// Follows the LoadingProxy, which opens it.
inline constexpr Route<> COM_LOADING_SCENE{"app.views.loading.ComLoadingScene"};

// A second's pause on the way back from a battle: openView(LOADING_SCENE, {HOME_SCENE.with()}).
struct LoadingSceneArgs {
  ViewRequest next_view;
  bool resume = false;  // A saved UI state, if there is one, is restored in place of the next view.
};
inline constexpr Route<LoadingSceneArgs> LOADING_SCENE{"app.views.loading.LoadingScene"};

}  // namespace tarvo
