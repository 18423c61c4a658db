/*
 * Turns one mail message of the server into the record that the screens show. Plain fields are
 * copied, the sending time is worked out from the key, the items become stacks, and mailText
 * supplies sender, icon and body.
 */
#include "models/mail/system_msg_data.h"

#include "config/economy_codes.h"
#include "models/chat/notice_texts.h"
#include "proto/timemsg.pb.h"

namespace tarvo {
namespace {

// A key of 1'700'000'000'123'456 gives the time 1'700'000'000; the rest of the division is
// dropped.
constexpr std::int64_t KEYS_PER_SECOND = 1'000'000;

}  // namespace

SystemMsgData SystemMsgData::createWithCSCode(const TarvoProto::timemsg::TimeMsg& mail,
                                              const std::string& reader_name) {
  SystemMsgData data{.msg_key = mail.msgkey(),
                     .time = mail.msgkey() / KEYS_PER_SECOND,
                     .msg_id = mail.msgid(),
                     .param = mail.param(),
                     .flag_award = mail.awardflag(),
                     .strParam = mail.strparam()};
  for (const auto& item : mail.iteminfolist().iteminfo()) {
    BagItemVO stack = utils::makeItemData(item.id(), item.num());
    if (item.id() == ITEM_ID_DIAMOND) {
      data.award_list.insert(data.award_list.begin(), std::move(stack));
    } else {
      data.award_list.push_back(std::move(stack));
    }
  }
  // Taken from the server's list, since moving diamonds forward may have changed the front of
  // award_list. An empty list has no element 0 to read.
  const std::optional<int> first_item =
      mail.iteminfolist().iteminfo().empty() ? std::nullopt : std::optional(mail.iteminfolist().iteminfo(0).id());
  MailText text = mailText({.kind = mail.msgid(),
                            .number = mail.param(),
                            .text = mail.strparam(),
                            .own_text = mail.mail(),
                            .first_item = first_item},
                           reader_name);
  data.sender = std::move(text.sender);
  data.icon = text.icon;
  data.msg = std::move(text.body);
  return data;
}

}  // namespace tarvo
