// One system mail, with its text made from the mail table's template.
#pragma once

#include <cstdint>
#include <string>

#include "base/calendar.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::timemsg {
class TimeMsg;
}

namespace tarvo {

// The state of a mail's items.
enum class MailAward { NONE = 0, CLAIMABLE = 1, CLAIMED = 2, SHOWN = 3 };

struct SystemMsgData {
  std::int64_t msg_key = 0;
  TimeStamp time = 0;  // when it was sent
  int msg_id = 0;      // its row of the mail table
  int param = 0;
  int flag_award = 0;  // a MailAward, or what the server said
  std::string strParam;
  ItemList award_list;  // diamonds first
  std::string sender;   // "" without a row
  int icon = 1;         // the sender's head
  std::string msg;      // markup; empty for a kind without a text

  // `reader_name` is the player's own, which some mails name.
  static SystemMsgData createWithCSCode(const TarvoProto::timemsg::TimeMsg& mail, const std::string& reader_name);

  bool isHaveAward() const { return flag_award != static_cast<int>(MailAward::NONE); }
  bool isCanReceive() const { return flag_award == static_cast<int>(MailAward::CLAIMABLE); }
  bool isDisplay() const { return flag_award == static_cast<int>(MailAward::SHOWN); }
};

}  // namespace tarvo
