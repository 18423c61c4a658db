// All that an ordinary screen needs: View<Args> for scenes and layers, DialogView<Args> for dialogs that pop in.
#pragma once

#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "ui/bound.h"
#include "ui/dialogs_view_base.h"

namespace tarvo {

// A view that a route opens. startView() fills it and calls showWithScene() or showWithLayer(), or declines to.
// A view may build on another view, whose startView it then hides on purpose: the mode deck scene is the deck editor
// opened with a mode's decks.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
template <class ViewArgs = NoArgs, class Base = ViewBase>
class View : public Base {
 public:
  using Args = ViewArgs;

  virtual void startView(const Args& args) = 0;

  void startWith(const std::any& args) override {
    if (const Args* typed = std::any_cast<Args>(&args)) return startView(*typed);
    if constexpr (std::is_default_constructible_v<Args>) {
      if (!args.has_value()) return startView(Args{});
    }
    this->reportWrongArgs();
  }
};
#pragma GCC diagnostic pop

template <class Base>
class View<NoArgs, Base> : public Base {
 public:
  using Args = NoArgs;

  virtual void startView() = 0;

  void startWith(const std::any&) override { startView(); }
};

template <class Args = NoArgs>
using DialogView = View<Args, DialogsViewBase>;

}  // namespace tarvo
