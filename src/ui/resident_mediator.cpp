/*
 * Subscribes to the notifications in its constructor and hands them to the busy indicator, the
 * message proxy, the confirm dialog or the caches. One indicator serves all busy reasons: showing
 * adds a reason, hiding removes it by name.
 */
#include "ui/resident_mediator.h"

#include "engine/picture.h"
#include "models/loading/preloading.h"
#include "models/screens/notice_proxies.h"
#include "ui/dialogs/confirm_box.h"
#include "ui/dialogs/net_loading_layer.h"
#include "ui/resident_manager.h"

namespace tarvo {
namespace {

// The chat window has an indicator of its own.
bool concernsScene(const BusyReason& busy) { return busy.reason != "chat_server"; }

}  // namespace

ResidentMediator::ResidentMediator()
    : Mediator("ResidentMediator"),
      indicator_(makeView<NetLoadingLayer>({.path = "app.views.common.NetLoadingLayer"})) {
  on(NOTI_NET_LOADING_SHOW, [this](const BusyReason& busy) {
    if (!concernsScene(busy)) return;
    indicator_->addReason(busy.reason, busy.msg_id);
    indicator_->startView();
  });
  // Filtered as the show handler is, so "chat_server" is neither added to the indicator nor
  // removed from it.
  on(NOTI_NET_LOADING_HIDE, [this](const BusyReason& busy) {
    if (concernsScene(busy)) indicator_->removeReason(busy.reason);
  });
  on(NOTI_MESSAGE_SHOW, [](const std::string& text) { retrieveFloatMsgProxy().addFloatMsg(text); });
  on(NOTI_CONFIRM_SHOW, [](const ConfirmNotice& notice) { openView(CONFIRM_LAYER, notice); });
  // A ".plist" path outside flash/ loads nothing, and the false result is dropped.
  on(NOTI_LOADING_PRELOAD,
     [](const std::string& path) { ResidentManager::loadResource(path, ResidentManager::typeOf(path)); });
  on(NOTI_LOADING_PURGE, [] { pictures().purgeUnused(); });
  facade().registerMediator(*this);
}

}  // namespace tarvo
