// The player's system mail: pages of it on the chat connection, the unread count, and the claim of a mail's items.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/calendar.h"
#include "frame/facade.h"
#include "models/mail/system_msg_data.h"

namespace TarvoProto::timemsg {
class FetchRsp;
}

namespace tarvo {

class MsgSystemProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.MsgSystemProxy";
  static constexpr int FETCH_SYSMSG_EACH_NUMBER = 10;
  // How long a page held is good for, by the device's clock.
  static constexpr TimeStamp FETCH_AGAIN_AFTER = 60;

  // In display order: the oldest at the top.
  const std::vector<SystemMsgData>& listSysMsg() const { return sysmsgs_; }
  int numberUnreadMsg() const { return unread_num_; }
  const SystemMsgData* find(std::int64_t key) const;

  void reqFetchUnread();
  void reqFetchMsg();
  void reqFetchMoreMsg();
  void reqAward(std::int64_t key);

  // The first page, when none is held, the one held is old, or something is unread. True when it asked.
  bool reqFetchMsgIfNeed();
  // A further page, while the mails held fill whole pages. True when it asked.
  bool reqFetchMoreMsgIfNeed();
  // The chat server's word that a mail came.
  void onReceiveSysMsg();

 private:
  void onCreate() override;
  void onPage(const TarvoProto::timemsg::FetchRsp& reply, bool further);
  void onClaimed(std::int64_t key);
  void setUnread(int count, bool after_claim);

  std::vector<SystemMsgData> sysmsgs_;
  int unread_num_ = 0;
  std::optional<TimeStamp> fetch_stamp_;
};

inline MsgSystemProxy& retrieveMsgSystemProxy() { return retrieveProxy<MsgSystemProxy>(); }

}  // namespace tarvo
