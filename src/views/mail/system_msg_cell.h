// A system mail on the chat window's system page: its text, its items and the link that claims them.
#pragma once

#include <map>
#include <memory>

#include "models/bag/bag_item.h"
#include "ui/chat/chat_base_cell.h"

namespace tarvo {
class ItemCell;
struct SystemMsgData;
}  // namespace tarvo

namespace tarvo::mail {

class SystemMsgCell final : public ChatBaseCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "mail/SysMsgCell.csb"};

  // A mail is no chat line: the chat window draws it by its key, with the other setData.
  void setData(const ChatDataVO& line, CHANNEL_TYPE channel) override;
  void setData(const SystemMsgData& mail);

 private:
  std::string markupOf(const SystemMsgData& mail) const;
  NodePtr itemNode(std::string_view tag);
  void onLinkTouched(const std::string& link, const Touch& touch, TouchPhase phase);
  void showClaimLine(const SystemMsgData& mail);
  void doCellSize();

  std::int64_t key_ = 0;
  ItemList items_;
  std::map<int, std::weak_ptr<ItemCell>> item_cells_;  // by the attachment's number, from 1
};

}  // namespace tarvo::mail
