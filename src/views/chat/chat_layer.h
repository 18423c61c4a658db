// The chat window and its own busy layer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/text_field.h"
#include "models/chat/routes.h"
#include "ui/bound.h"
#include "ui/chat/chat_base_cell.h"
#include "ui/dialogs/net_loading_layer.h"
#include "ui/lists/custom_table_view.h"
#include "ui/view.h"

namespace tarvo::chat {

class FriendChatLayer;
class ChatSoloWaitCell;

// The busy layer of requests on the chat connection, over the chat window only.
class LoadingCell final : public NetLoadingLayer {
 public:
  using NetLoadingLayer::startView;
  // An overload with a parent node. Without the using-declaration above, it would hide the base
  // class's startView().
  void startView(Node& parent);
};

class ChatLayer final : public View<ChatLayerArgs>, public ChatCellHost {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/ChatLayer.csb", .singleton = true, .full_screen = true};
  // The values are also the suffixes of the tab nodes in the layout, and world and union are cast
  // to CHANNEL_TYPE.
  enum class PAGE { WORLD = 1, UNION = 2, FRIEND = 3, SYSTEM = 4 };
  static constexpr int PAGES = 4;
  static constexpr std::string_view CHAT_CELL_NAME = "chat_cell_name";

  void showCellMenu(ChatBaseCell& cell) override;
  void showSoloLayer(int type);
  void closeSoloLayer();

 private:
  void onCreate() override;
  void startView(const ChatLayerArgs& args) override;
  void onExit() override;
  void bindMediator();
  void closeWindow();
  void updateTabToIndex(PAGE page);
  void updateCurrentPage();
  void placeLists();
  bool cellAtIndex(TableViewCell& cell, int index);
  void onScroll();
  void updateMoreSystemMsg(int count);
  void updateSystemMsg(std::optional<std::int64_t> key);
  void updateFriendRemind();
  void updateSystemRemind(bool after_claim);
  void editClick();
  void sendMsg();
  void onSendMsgSucceed();
  void onLoadingShow(const std::string& reason);
  void onLoadingHide(const std::string& reason);

  // Empty until a first tab has been set; page updates that come earlier are ignored.
  std::optional<int> cur_tab_;
  // The lines of world or union chat as last drawn, never the mails.
  std::vector<ChatDataVO> data_;
  Bound<CustomTableView> ctv_{this, "ListView_chat"};
  Bound<Node> content_{this, "Panel_content"};
  Bound<TextField> edit_{this, "Text_edit"};
  // A child of content_, null until the friend tab is first opened.
  FriendChatLayer* friend_layer_ = nullptr;
  std::shared_ptr<LoadingCell> loading_layer_;
  // A child of Node_solo_info, null while no duel is waited for.
  ChatSoloWaitCell* solo_chat_cell_ = nullptr;
  // True only between the end of the enter animation and the start of the exit one.
  bool finish_ = false;
  // Whether the list was touched at the last scroll call, so that a release can be noticed.
  bool last_scroll_touch_ = false;
};

}  // namespace tarvo::chat
