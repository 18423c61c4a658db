#include "ui/dialogs/confirm_box.h"

#include "engine/input.h"
#include "frame/sound_manager.h"
#include "ui/text_effects.h"

namespace tarvo {

void ConfirmBox::onCreate() {
  onTap("Button_confirm", [this] { answer(args_.confirm_handle); });
  onTap("Button_cancel", [this] { answer(args_.cancel_handle); });
  onTap("UI_Layer", [this] {
    if (args_.auto_close && args_.panel_close) answer(args_.cancel_handle);
  });
}

void ConfirmBox::startView(const ConfirmBoxArgs& args) {
  args_ = args;
  utils::setWords(*info_, args.msg, args.is_rich);
  if (args.text_confirm) confirm_caption_->setText(*args.text_confirm);
  if (args.text_cancel) cancel_caption_->setText(*args.text_cancel);
  cancel_->setVisible(!args.is_single);
  showWithLayer();
  if (timeline().animation("action1")) timeline().play("action1");
}

// The box goes even while it pops in: were it to stay, its question could be answered twice.
void ConfirmBox::answer(const Callback<>& handler) {
  if (!isRunning()) return;
  handler();
  if (args_.auto_close) removeFromParent();
}

void ConfirmLayer::onCreate() {
  // Closed first, so that the callback can bring up the next notice.
  onTap("Button_Confirm", [this] {
    const Callback<> callback = std::exchange(callback_, {});
    close();
    callback();
  });
}

void ConfirmLayer::startView(const ConfirmNotice& notice) {
  setString(notice.error_str);
  setCallback(notice.callback);
  runningScene().addChild(shared_from_this(), DISPLAY_PRIORITY::POPUP_TIPS);
  timeline().play("action1");
  soundManager().playEffect("error_info.mp3");
  input().setTouchCircle(std::nullopt);
}

void ConfirmLayer::setString(std::string message) { get<Text>("Text_Message").setText(std::move(message)); }

}  // namespace tarvo
