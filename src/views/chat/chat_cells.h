// The cells that the chat window lists, registered with ChatBaseCell::makeMsgCell().
#pragma once

#include "ui/chat/chat_base_cell.h"

namespace tarvo::chat {

void registerChatCells();

// Gives a cell of the list its height. The cells' parts hang from the top edge, which moves with the height.
void setHeightKeepingTop(Node& cell, double height);

}  // namespace tarvo::chat
