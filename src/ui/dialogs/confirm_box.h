// The general question box and the system notice. frame/prompts.h opens them.
#pragma once

#include "frame/prompts.h"
#include "ui/view.h"

namespace tarvo {

// It can be made on another layout with the same node names.
class ConfirmBox : public DialogView<ConfirmBoxArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "CommonConfirmBox.csb", .full_screen = true};

  void startView(const ConfirmBoxArgs& args) override;

 protected:
  void onCreate() override;

 private:
  void answer(const Callback<>& handler);

  Bound<Text> info_{this, "Text_info"};
  Bound<Text> confirm_caption_{this, "Text_confirm"};
  Bound<Text> cancel_caption_{this, "Text_cancel"};
  Bound<Button> cancel_{this, "Button_cancel"};
  ConfirmBoxArgs args_;
};

inline constexpr Route<ConfirmNotice> CONFIRM_LAYER{"app.views.common.ConfirmLayer"};

// One button, above the dialogs and the guide, and outside the layer manager.
class ConfirmLayer final : public View<ConfirmNotice> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/ConfirmLayer.csb", .singleton = true, .full_screen = true};

  void startView(const ConfirmNotice& notice) override;
  // What a notice that is on screen says, and what its button does before the notice goes.
  void setString(std::string message);
  void setCallback(Callback<> callback) { callback_ = std::move(callback); }

 protected:
  void onCreate() override;

 private:
  Callback<> callback_;
};

}  // namespace tarvo
