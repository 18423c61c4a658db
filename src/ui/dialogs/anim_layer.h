// Any layout, shown on the running scene for one of its animations.
#pragma once

#include "ui/view.h"

namespace tarvo {

struct AnimLayerArgs {
  std::string csb;
  std::string anim_name = "action";
  bool swallow_touch = false;  // of its UI_Layer, if it has one
  std::optional<Size> parent_size{};
  int priority = DISPLAY_PRIORITY::MODAL_LAYER;
};

class AnimLayer final : public View<AnimLayerArgs> {
 public:
  void startView(const AnimLayerArgs& args) override;
  // The callback runs at every end of the animation.
  void play(bool loop, Callback<> on_end = {});

 private:
  std::string anim_name_;
};

}  // namespace tarvo
