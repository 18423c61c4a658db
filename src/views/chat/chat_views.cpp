// The chat's screens: its window, the town's strip, the cells of its lines and the duel's dialogs.
#include "models/chat/chat_feature.h"
#include "models/chat/routes.h"
#include "ui/view_registry.h"
#include "views/chat/chat_cells.h"
#include "views/chat/chat_layer.h"
#include "views/chat/chat_menus.h"
#include "views/chat/friend_chat_layer.h"
#include "views/chat/home_chat_layer.h"

namespace tarvo::chat {

void registerViews(ViewRegistry& views) {
  registerChatCells();
  registerFriendCells();
  views.add<ChatLayer>(CHAT_LAYER, [] { return ChatLayerArgs{}; });
  registerSoloViews(views);
  FeatureDeclaration feature = chatFeature();
  feature.town_panel = addHomeChatLayer;
  feature.map_panel = addMapChatLayer;
  declareFeature("chat", std::move(feature));
}

}  // namespace tarvo::chat
