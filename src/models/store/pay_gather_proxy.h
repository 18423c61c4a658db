// Reports the player's way to the recharge store, and after some won hero-battle levels offers a promotional page
// when the player is next back in the town or the chapter scene.
#pragma once

#include <functional>
#include <optional>
#include <string>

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

  bool hasWaitingPage() const { return uievent_id_.has_value(); }

 private:
  void onRemove() override;
  void onSceneChange(const std::function<void()>& action);

  std::optional<int> uievent_id_;
};

inline PayGatherProxy& retrievePayGatherProxy() { return retrieveProxy<PayGatherProxy>(); }

}  // namespace tarvo
