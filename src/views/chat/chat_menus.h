// What opens over the chat window: the menu of a line's sender, the friend menu, the wait for a duel's answer, and a
// friend's invitation to a duel.
#pragma once

#include <cstdint>
#include <string>

#include "models/chat/chat_data_vo.h"
#include "models/chat/friend_data.h"
#include "models/chat/routes.h"
#include "ui/bound.h"
#include "ui/view.h"

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::chat {

class FriendChatLayer;

// The invitation dialog.
void registerSoloViews(ViewRegistry& views);

// Add friend, mute and report, for the sender of a line.
class ChatCellMenuNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/ChatCellMenuNode.csb"};
  static ChatCellMenuNode& create(Node& parent, Vec2 position, const ChatDataVO& line);

 private:
  void onCreate() override;
  void place(Vec2 position);
  void addFriend();
  void disableSpeak();
  void inform();

  ChatDataVO line_;
  Bound<Widget> menu_{this, "Panel_menu"};
};

// The friend's figures and the actions chat, delete, duel and info.
class FriendCellMenuNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/FriendCellMenuNode.csb"};
  static FriendCellMenuNode& create(Vec2 anchor, const FriendData& data, bool chat_enabled, FriendChatLayer& page);

 private:
  void onCreate() override;
  void setData(Vec2 anchor, const FriendData& data, bool chat_enabled, FriendChatLayer& page);
  // The cups, the arena's place and the ranked stage, once the rankings have the friend's card.
  void showFigures();
  void closeMe();

  std::int64_t uid_ = 0;
  FriendChatLayer* page_ = nullptr;
  Bound<Widget> menu_{this, "Panel_menu"};
};

// Counts down the two minutes that the player's invitation waits for an answer.
class ChatSoloWaitCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/ChatSoloWaitNode.csb"};
  static constexpr int WAIT_SECONDS = 120;
  explicit ChatSoloWaitCell(int type) : type_(type) {}

 private:
  void onCreate() override;
  void tick();
  void cancel();

  int type_;
  int count_ = WAIT_SECONDS;
  bool cancelled_ = false;
  Bound<Text> time_{this, "Text_time_solo"};
};

}  // namespace tarvo::chat
