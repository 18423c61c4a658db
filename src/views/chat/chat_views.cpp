// The chat's link follows the player; its screens come with the chat window.
#include "models/chat/chat_feature.h"
#include "ui/view_registry.h"

namespace tarvo::chat {

void registerViews(ViewRegistry&) { declareFeature("chat", chatFeature()); }

}  // namespace tarvo::chat
