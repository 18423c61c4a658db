// The chest button of a screen: not yet earned, ready to open, or opened. In a layout it is <ComChestNode name="..."/>.
#pragma once

#include "ui/bound.h"

namespace tarvo {

class ComChestNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/ComChestNode.csb"};

  void setClickListener(const Owner& owner, std::function<void(ComChestNode&)> listener) {
    listener_ = {owner, std::move(listener)};
  }
  void toNormalState() { enterState(State::NORMAL); }
  void toCanGetState() { enterState(State::CAN_GET); }
  void toGotState() { enterState(State::GOT); }

 private:
  enum class State { NORMAL, CAN_GET, GOT };

  void onCreate() override {
    setAnchor({0.5, 0.5});
    onTap(*button_, [this] { listener_(*this); });
  }

  void enterState(State state) {
    // state_ starts out empty, so the first call gets past this check even for NORMAL and sets the
    // pictures up. Asking again for the current state returns here and does not restart a running
    // animation.
    if (std::exchange(state_, state) == state) return;
    button_->setVisible(state != State::GOT);
    got_->setVisible(state == State::GOT);
    light_->setVisible(state == State::CAN_GET);
    // Leaving CAN_GET has to rewind as well as hide the light; otherwise the button's animation
    // would go on in a state that cannot be claimed.
    state == State::CAN_GET ? timeline().play("action", true) : timeline().gotoStart("action");
  }

  Bound<Button> button_{this, "Button_box_award"};
  Bound<> got_{this, "Image_got"};
  Bound<> light_{this, "Image_light"};
  std::optional<State> state_;
  Callback<ComChestNode&> listener_;
};

}  // namespace tarvo
