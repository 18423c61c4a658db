/*
 * Passes each prompt on as data: askPlayer opens a view by its route, and the others send
 * notifications, so what appears depends on who listens.
 */
#include "frame/prompts.h"

#include "frame/facade.h"

namespace tarvo {

void floatMsg(std::string text) { sendNotification(NOTI_MESSAGE_SHOW, text); }

void showConfirm(std::string text, Callback<> on_confirm) {
  sendNotification(NOTI_CONFIRM_SHOW, {std::move(text), std::move(on_confirm)});
}

void askPlayer(std::string question, Callback<> on_confirm, Callback<> on_cancel) {
  // panel_close stays false, so a touch beside the box does not count as a cancel.
  openView(CONFIRM_BOX, {.msg = std::move(question),
                         .confirm_handle = std::move(on_confirm),
                         .cancel_handle = std::move(on_cancel),
                         .auto_close = true});
}

void showBusy(std::string_view reason, std::string_view awaited) {
  sendNotification(NOTI_NET_LOADING_SHOW, {std::string(reason), std::string(awaited)});
}

void hideBusy(std::string_view reason, std::string_view awaited) {
  sendNotification(NOTI_NET_LOADING_HIDE, {std::string(reason), std::string(awaited)});
}

}  // namespace tarvo
