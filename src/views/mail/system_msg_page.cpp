/*
 * Shows the proxy's system mails in a table whose cells are filled on demand by index, and keeps
 * that table in step through notifications. A full change jumps to the last mail, a single change
 * refills that mail's cell if it exists, and older mails added in front shift the cell indices so
 * the view can stay where it was. The mails are read from the proxy each time, and no copy is held
 * here.
 */
#include "views/mail/system_msg_page.h"

#include "models/mail/msg_system_proxy.h"
#include "models/mail/notifications.h"
#include "views/mail/system_msg_cell.h"

namespace tarvo {

void SystemMsgPage::onCreate() {
  mails_->setProvider(*this, [this](TableViewCell& cell, int index) { return fill(cell, index); });
  mails_->onCellScroll(*this, [this] {
    // One page at a time: the next pull asks again once this one has come.
    if (asked_more_ || !mails_->isAutoBounceTop()) return;
    // Stays false when no request went out, so the next pull may ask again.
    asked_more_ = retrieveMsgSystemProxy().reqFetchMoreMsgIfNeed();
  });
  mediator().on(NOTI_SYSTEM_MSG_CHANGE, [this] { reloadToEnd(); });
  mediator().on(NOTI_SYSTEM_MSG_ONE_CHANGE, [this](std::int64_t key) {
    const auto& mails = retrieveMsgSystemProxy().listSysMsg();
    for (int index = 0; index < std::ssize(mails); ++index) {
      TableViewCell* cell = mails_->getCellByIndex(index);
      if (cell && mails[static_cast<std::size_t>(index)].msg_key == key) fill(*cell, index);
    }
  });
  mediator().on(NOTI_SYSTEM_MSG_CHANGE_MORE, [this](int added) {
    asked_more_ = false;
    mails_->cellIndexMoveOffset(added);
    get("Text_empty").setVisible(retrieveMsgSystemProxy().listSysMsg().empty());
  });
  mediator().on(NOTI_SYSTEM_MSG_NEW, [this](bool after_claim) {
    if (!after_claim && isVisible() && retrieveMsgSystemProxy().numberUnreadMsg() > 0)
      retrieveMsgSystemProxy().reqFetchMsgIfNeed();
  });
  reloadToEnd();
}

void SystemMsgPage::show() {
  if (!retrieveMsgSystemProxy().reqFetchMsgIfNeed()) reloadToEnd();
}

bool SystemMsgPage::fill(TableViewCell& cell, int index) {
  const auto& mails = retrieveMsgSystemProxy().listSysMsg();
  if (index < 0 || index >= std::ssize(mails)) return false;
  auto& held = cell.hold<SystemMsgCell>();
  held.setData(mails[static_cast<std::size_t>(index)]);
  // The cell's height follows from the mail's text, so it can be read only after setData.
  cell.setSize({mails_->width(), held.size().height});
  return true;
}

void SystemMsgPage::reloadToEnd() {
  const auto& mails = retrieveMsgSystemProxy().listSysMsg();
  get("Text_empty").setVisible(mails.empty());
  mails_->jumpToIndex(std::max(0, static_cast<int>(mails.size()) - 1), true);
}

}  // namespace tarvo
