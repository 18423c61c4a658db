// Reports the player's way to the recharge store, and after some won hero-battle levels offers a promotional page
// when the player is next back in the town or the chapter scene.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/lifetime.h"
#include "frame/facade.h"

namespace tarvo {

class PayGatherProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PayGatherProxy";

  void reqPushData(const std::string& type);
  void onGotoCharge(std::optional<int> source = std::nullopt);
  // The source as the store's cells pass it, as text.
  void onReqCharge(const std::optional<std::string>& source);
  void onHeroBattleFightEnd(int level_id);

  bool hasWaitingPage() const { return uievent_id_.has_value() || held_page_ != nullptr; }

  // A scene that plays a celebration of its own after a fight holds the page until it ends, so that the page does not
  // open under it; a page that came meanwhile opens at the release, or with the holder gone, never.
  void holdPages(const Owner& holder) { holder_ = holder; }
  void releasePages();

 private:
  void onRemove() override;
  void onSceneChange(const std::function<void()>& action);

  std::optional<int> uievent_id_;
  OwnerRef holder_;
  std::function<void()> held_page_;
};

inline PayGatherProxy& retrievePayGatherProxy() { return retrieveProxy<PayGatherProxy>(); }

}  // namespace tarvo
