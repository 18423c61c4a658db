// The chat's screens: its window, the town's strip, the cells of its lines and the duel's dialogs.
#include "models/chat/chat_feature.h"
#include "models/chat/msg_center_proxy.h"
#include "models/chat/routes.h"
#include "proto/msgcenter.h"
#include "ui/view_registry.h"
#include "views/chat/chat_cells.h"
#include "views/chat/chat_layer.h"
#include "views/chat/chat_menus.h"
#include "views/chat/friend_chat_layer.h"
#include "views/chat/home_chat_layer.h"

namespace tarvo::chat {
namespace {

// For the gallery, while nobody has spoken: world chat of three players, one of a ranked stage with its badge.
ChatLayerArgs sampleChat() {
  MsgCenterProxy& chat = retrieveMsgCenterProxy();
  if (!chat.listWordMsg().empty()) return {};
  const struct {
    std::int64_t uid;
    const char* name;
    int level;
    int stage;
    const char* text;
  } lines[] = {
      {200101, "Brannoc", 32, 5, "Anyone for the lumber camp tonight? Bring spears, the riders there hit hard."},
      {200102, "Sefa", 18, 0, "Count me in!"},
      {200103, "Oswin", 9, 0, "Good luck, both of you"},
  };
  for (const auto& line : lines) {
    pb::msgcenter::DistributionRsp said;
    said.set_type(static_cast<int>(CHAT_TYPE::WORLD));
    auto& role = *said.mutable_param()->mutable_roleinfo();
    role.set_uid(line.uid);
    role.set_name(line.name);
    role.set_lv(line.level);
    role.set_image(2);
    role.set_stage(line.stage);
    said.mutable_param()->set_msg(line.text);
    chat.onLineSaid(said);
  }
  return {};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  registerChatCells();
  registerFriendCells();
  views.add<ChatLayer>(CHAT_LAYER, sampleChat);
  registerSoloViews(views);
  FeatureDeclaration feature = chatFeature();
  feature.town_panel = addHomeChatLayer;
  feature.map_panel = addMapChatLayer;
  declareFeature("chat", std::move(feature));
}

}  // namespace tarvo::chat
