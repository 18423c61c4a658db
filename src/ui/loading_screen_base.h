// What the screens that keep the player waiting share: changing scenery and tips, and a bar with a light at its head.
// Their layouts use the template LoadingScreen of loading/templates.xml.
#pragma once

#include "ui/view.h"

namespace tarvo {

class LoadingScreenBase : public ViewBase {
 public:
  void updateProgress(double percent);

 protected:
  // Overrides call this.
  void onEnter() override;

 private:
  void changeScenery();

  Bound<Image> background_{this, "Sprite_bg"};
  Bound<Text> tips_{this, "Text_tips"};
  Bound<LoadingBar> bar_{this, "LoadingBar_progress"};
  Bound<Image> light_{this, "Sprite_light"};
};

}  // namespace tarvo
