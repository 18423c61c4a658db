/*
 * Plays floating texts from a short queue, one per timer tick, and shows the server's error pushes
 * in a box set to close by itself.
 */
#include "models/screens/notice_proxies.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "frame/verdict.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/error_notice.h"

namespace tarvo {

void FloatMsgProxy::onCreate() {
  // Texts still waiting when the scene changes are dropped, and the timer stops with them.
  retrieveUIManagerProxy().addSceneChangeEventCallFunc(*this, [this] {
    msg_queue_.clear();
    timer_.cancel();
  });
}

void FloatMsgProxy::addFloatMsg(std::string text) {
  // Compared before the text is moved into the queue.
  const bool lacks_food = hasText("FOOD_NOT_ENOUGH") && text == tr("FOOD_NOT_ENOUGH");
  msg_queue_.push_back(std::move(text));
  if (msg_queue_.size() > MAX_QUEUE_NUM) msg_queue_.pop_front();
  if (lacks_food) sendNotification(NOTI_ITEM_SHORT, ITEM_ID_FOOD);
  if (timer_.active()) return;
  timer_ = scheduler().every(*this, PLAY_MSG_INTERVAL, [this] { showNext(); });
  showNext();
}

void FloatMsgProxy::showNext() {
  // The timer runs one tick past the last text, so a text added meanwhile still keeps the full
  // interval.
  if (msg_queue_.empty()) return timer_.cancel();
  std::string text = std::move(msg_queue_.front());
  msg_queue_.pop_front();
  openView(COM_TIPS_LAYER, std::move(text));
}

void ErrorMsgProxy::onCreate() {
  onPush(*this, pb::CS_MSGID_ERROR_NTF, [](const pb::error_notice::Ntf& notice) {
    const std::string& text = notice.ntfparam().errormsg().errorinfo();
    logInfo("[ErrorMsg] {}", text);
    openView(CONFIRM_BOX, {.msg = text, .auto_close = true});
  });
}

}  // namespace tarvo
