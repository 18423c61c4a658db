// The chat strip of the town and of the realm's map.
#pragma once

#include <optional>
#include <vector>

#include "engine/widgets/text.h"
#include "models/chat/chat_data_vo.h"
#include "ui/bound.h"
#include "ui/view_base.h"

namespace tarvo::chat {

class HomeChatLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/HomeChatLayer.csb"};
  // The width that a shortened line keeps: 1 a narrow character, 2 a wide one.
  static constexpr int CHAT_CELL_MAX_NUM = 26;

  void updateLayer();
  void updateFriendRemind();
  void updateSystemMsgRemind();
  void updateFratRemind();

 private:
  void onCreate() override;
  void showUnionLine(const std::vector<ChatDataVO>& lines);
  void showWorldLine(const std::vector<ChatDataVO>& lines);
  // A line is redrawn only when the newest is another line; a duel's rewritten text is the same line.
  static bool sameLine(const ChatDataVO& shown, const ChatDataVO& newest);
  // The width, on the strip's own scale, by which what stands to its right on its panel overlaps the strip's box.
  double overlapOnTheRight();
  // The lines give up that width, and the buttons move left by it, so that nothing covers them.
  void keepClear();

  std::optional<ChatDataVO> union_msg_;
  std::optional<ChatDataVO> world_msg_;
  Bound<Text> union_{this, "Text_union"};
  Bound<Text> word_{this, "Text_word"};
  Bound<Text> empty_{this, "Text_empty"};  // what the strip says before anybody speaks
  double given_up_ = 0;                    // by the lines, to keep clear of the menu
};

void addHomeChatLayer(Node& panel);
void addMapChatLayer(Node& panel);

}  // namespace tarvo::chat
