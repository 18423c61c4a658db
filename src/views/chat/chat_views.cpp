// The chat's screens: its window, the town's strip, and the cells of its lines.
#include "models/chat/chat_feature.h"
#include "ui/view_registry.h"
#include "views/chat/chat_cells.h"

namespace tarvo::chat {

void registerViews(ViewRegistry&) {
  registerChatCells();
  declareFeature("chat", chatFeature());
}

}  // namespace tarvo::chat
