// The system mail is read on the chat window's system page, which asks for each mail's cell by its key.
#include "models/mail/msg_system_proxy.h"
#include "ui/chat/chat_mail_cells.h"
#include "ui/view_registry.h"
#include "views/mail/system_msg_cell.h"

namespace tarvo::mail {

void registerViews(ViewRegistry&) {
  registerMailCell([](std::int64_t key) -> std::shared_ptr<ChatBaseCell> {
    const SystemMsgData* mail = retrieveMsgSystemProxy().find(key);
    if (!mail) return nullptr;
    auto cell = makeView<SystemMsgCell>({});
    cell->setData(*mail);
    return cell;
  });
}

}  // namespace tarvo::mail
