/*
 * Puts a given layout on the running scene and plays the animation named in its arguments;
 * startView() has to come first, as it stores the name without which play() does nothing.
 */
#include "ui/dialogs/anim_layer.h"

#include "engine/director.h"

namespace tarvo {

void AnimLayer::startView(const AnimLayerArgs& args) {
  if (!director().runningScene()) return;
  anim_name_ = args.anim_name;
  createResoueceNode(args.csb, args.parent_size);
  if (auto* cover = tryGet<Widget>("UI_Layer")) cover->setSwallowTouches(args.swallow_touch);
  runningScene().addChild(shared_from_this(), args.priority);
}

void AnimLayer::play(bool loop, Callback<> on_end) {
  if (anim_name_.empty()) return;
  timeline().onEnd(anim_name_, *this, std::move(on_end));
  timeline().play(anim_name_, loop);
}

}  // namespace tarvo
