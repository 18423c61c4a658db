// How the chat window lists the mail: the mail's screens give the cell of a mail, which the window asks for by key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tarvo {

class ChatBaseCell;

using MailCellMaker = std::function<std::shared_ptr<ChatBaseCell>(std::int64_t msg_key)>;
void registerMailCell(MailCellMaker maker);
// Null before the mail's screens registered theirs.
const MailCellMaker* mailCellMaker();

}  // namespace tarvo
