// A layer that pops in.
#pragma once

#include "ui/view_base.h"

namespace tarvo {

class DialogsViewBase : public ViewBase {
 public:
  void showWithLayer(int priority = DISPLAY_PRIORITY::MODAL_LAYER) override;
  // Refused while the dialog pops in.
  bool close() override;
  // For a close that the game decides, on a reply or a notification, rather than a tap: asked while the dialog pops
  // in, it takes effect as the pop-in ends, where close() would be lost.
  void closeWhenOpened();

  // By default on getOpenAnimTarget(); without a target nothing happens.
  void playOpenAnim(Node* target = nullptr);
  bool isOpenlayerPlaying() const { return is_open_anim_playing_; }

 protected:
  // For onCreate(), in a dialog that comes in otherwise.
  void setAutoPlayOpenAnim(bool plays) { auto_play_open_anim_ = plays; }
  void onSizeChanged() override;
  virtual Node* getOpenAnimTarget() { return tryGet("Panel"); }
  virtual void onOpenAnimFinish() {}

 private:
  // A dialog's box, with its title and its close button, shrinks to stay on a window lower or narrower than it.
  void keepPanelOnScreen();

  Owner refit_watch_;
  bool auto_play_open_anim_ = true;
  bool is_open_anim_playing_ = false;
  bool close_when_opened_ = false;
};

namespace utils {

// Fades a node in while it springs from a tenth of its scale.
void playOpenLayerAction(Node& node, Callback<> on_end = {}, double duration = 0.5);

}  // namespace utils
}  // namespace tarvo
