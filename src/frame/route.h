// How a model or a screen opens a screen that it cannot see.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "frame/notification.h"

namespace tarvo {

// The arguments of a view that takes none.
struct NoArgs {};

// A view to open, now or later: a route with its arguments filled in.
struct ViewRequest {
  std::string new_view_path;
  std::any args;  // Holds the route's Args.
};

// The path of a view and the type of what it is opened with. A feature declares its routes in its routes.h:
//   inline constexpr Route<ItemInfoArgs> BAG_ITEM_INFO_LAYER{"app.views.bag.BagItemInfoLayer"};
template <typename ViewArgs = NoArgs>
struct Route {
  using Args = ViewArgs;

  ViewRequest with(Args args = {}) const { return {std::string(path), std::move(args)}; }

  std::string_view path;
};

inline namespace CommandName {
inline constexpr Notification<ViewRequest> COMMAND_START_VIEW{"command_start_view"};
}

void openView(const ViewRequest& request);

template <typename Args>
void openView(const Route<Args>& route, std::type_identity_t<Args> args = {}) {
  openView(route.with(std::move(args)));
}

}  // namespace tarvo
