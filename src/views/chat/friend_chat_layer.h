// The chat window's friend page: friends and applications in one list, where a friend's row opens into the
// conversation with that friend, which the window's input writes to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/table_view.h"
#include "models/chat/friend_data.h"
#include "ui/bound.h"
#include "ui/view_base.h"

namespace tarvo::chat {

// The bubbles of private lines, for ChatBaseCell::makeMsgCell().
void registerFriendCells();

class FriendChatLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/FriendChatLayer.csb"};

  void show();
  void hide();
  void updateLayer(bool force = false);
  void chatTo(std::int64_t uid);
  void onSendMsg(const std::string& text);
  void updateChatInfoByUID(std::int64_t uid);
  // The friend menu of a row, anchored at its right edge.
  void enterFocuse(int index);
  void loseFocuse();
  void onRowTouched(int index);
  bool isShown() const { return is_show_; }

 private:
  void onCreate() override;
  void fill(TableViewCell& cell, int index);
  double rowHeight(int index) const;
  void updateCurChat();
  void keepInView();

  std::vector<FriendData> data_;
  std::optional<std::int64_t> cur_chat_;
  std::optional<int> cur_chat_index_;
  std::optional<int> cur_focuse_;
  bool is_show_ = false;
  Bound<TableView> table_{this, "Panel_tab"};
};

}  // namespace tarvo::chat
