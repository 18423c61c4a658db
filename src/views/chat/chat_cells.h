// The cells that the chat window lists, registered with ChatBaseCell::makeMsgCell().
#pragma once

#include "ui/chat/chat_base_cell.h"

namespace tarvo::chat {

void registerChatCells();

}  // namespace tarvo::chat
