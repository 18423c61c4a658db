// What the layer manager, and through it any model, knows of a view.
#pragma once

#include <any>
#include <string>
#include <string_view>

namespace tarvo {

// A view class declares these as `static constexpr ViewTraits TRAITS{...}`, in this order.
struct ViewTraits {
  std::string_view layout = {};      // Below UI_csd0/; none for a view that builds or picks its own.
  bool singleton = false;            // At most one is open; further requests are dropped.
  bool full_screen = false;          // Laid out 720 high and as wide as the screen, in place of 1200 by 720.
  bool display_full_screen = false;  // Covers everything, so older such views are hidden meanwhile.
  bool small_dialogs = false;        // Opening it hides no layer.
  bool auto_visible = false;         // Hidden while a newer layer lies over it.
  bool can_save_state = false;       // Takes part in pushUIState().
  bool is_login_scene = false;       // These two are not reported to analytics.
  bool is_loading_scene = false;
  bool is_fight_scene = false;  // Tips about the town wait until it is left.
  bool shows_a_rise = false;    // An upgrade's result: the combat-power toast waits until it has closed.
};

class ManagedView {
 public:
  // The route's path, as "app.views.home.HomeScene"; empty for a view that was not opened by a route.
  virtual const std::string& path() const = 0;
  virtual const ViewTraits& traits() const = 0;
  virtual void setShown(bool shown) = 0;
  // Leaves the screen at once, whatever it is doing.
  virtual void dismiss() = 0;
  // The arguments with which a saved UI state reopens the view: a value of its route's type, or nothing.
  virtual std::any saveUIArgs() const { return {}; }

  std::string getShortName() const { return shortViewName(path()); }

  // What follows the last dot; empty without one.
  static std::string shortViewName(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == path.npos ? "" : std::string(path.substr(dot + 1));
  }

 protected:
  ~ManagedView() = default;
};

}  // namespace tarvo
