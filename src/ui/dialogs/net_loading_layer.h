// The busy indicator: it takes all touches while replies are awaited, and shows itself if they are slow.
#pragma once

#include <deque>

#include "ui/view.h"

namespace tarvo {

inline constexpr Event<ViewBase*> EVENT_NET_LOAD_VIEW_ENTER{"EVENT_NET_LOAD_VIEW_ENTER"};
inline constexpr Event<ViewBase*> EVENT_NET_LOAD_VIEW_EXIT{"EVENT_NET_LOAD_VIEW_EXIT"};

// Keep it in a shared_ptr: it takes itself off the screen, and can be shown again.
class NetLoadingLayer : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "LoadingLayer.csb"};
  static constexpr double DEFAULT_TIMEOUT = 5;

  void addReason(const std::string& reason, std::string msg_id = {});
  // Removes that reason's oldest entry. With none left the indicator lets touches through at once and goes two frames
  // later, unless a new reason comes meanwhile.
  void removeReason(const std::string& reason);
  // Forgets every reason, so that the next removal lets the indicator go.
  void resetReason();
  bool canHide() const;

  // Over the running scene, or over a panel. Each call restarts the time-out.
  void startView() override;
  void showOver(Node& panel);
  void hide();
  void setTimeout(double seconds) { timeout_ = seconds; }
  // Counts the time-out from now.
  void resetTime() { timer_ = 0; }
  void setSwallowTouches(bool swallows) { cover_->setSwallowTouches(swallows); }

 protected:
  void onEnter() override;
  void onExit() override;

 private:
  void show(Node& parent, Size size);
  void check(double dt);

  Bound<Widget> cover_{this, "UI_Layer"};
  std::map<std::string, std::deque<std::string>> loading_reasons_;
  double timeout_ = DEFAULT_TIMEOUT;
  double timer_ = 0;
  int frames_to_check_ = 0;
};

}  // namespace tarvo
