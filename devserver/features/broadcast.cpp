// The broadcasts that the chat server pushes to everyone on it. The system's announcements are also kept for those who
// log in later, in the chat login's reply.
#include <fmt/ranges.h>

#include <stdexcept>

#include "devserver/broadcasts.h"
#include "devserver/feature.h"
#include "proto/notice_ntf.h"

namespace tarvo::devserver {
namespace {

constexpr int SYSTEM_NOTICE = 14;
constexpr std::size_t KEPT_ANNOUNCEMENTS = 5;

struct KeptAnnouncements {
  std::vector<pb::msgcenter::NoticeEntry> notices;
  TARVO_STORED(KeptAnnouncements, notices)
};

int numberIn(const std::string& word) {
  std::size_t used = 0;
  const int number = std::stoi(word, &used);
  if (used != word.size()) throw std::invalid_argument("not a number: " + word);
  return number;
}

}  // namespace

void broadcast(const Player& anyone, const pb::msgcenter::NoticeEntry& notice) {
  pb::notice_ntf::Ntf push;
  push.set_cmd(pb::notice_ntf::Ntf::CSNoticeNtfCmd_Notice);
  *push.mutable_ntfparam()->mutable_noticentfmsg() = notice;
  for (const Uid uid : anyone.server().playersOnline(CHATSVR_NAME))
    anyone.other(uid).push(pb::CS_MSGID_NOTICE_NTF, push);
  if (notice.type() != SYSTEM_NOTICE) return;
  auto& kept = anyone.shared<KeptAnnouncements>().notices;
  kept.push_back(notice);
  if (kept.size() > KEPT_ANNOUNCEMENTS) kept.erase(kept.begin());
}

void addKeptNotices(const Player& player, pb::msgcenter::LoginRsp::Notices& notices) {
  for (const auto& notice : player.shared<KeptAnnouncements>().notices) *notices.add_msgs() = notice;
}

void installBroadcast(DevServer& server) {
  // broadcast KIND NAME [PARAM [PARAM2 [TEXT...]]]: a notice about a player's deed.
  server.onControl("broadcast", [&server](DevServer::Words words) {
    if (words.size() < 2) throw std::invalid_argument("usage: broadcast KIND NAME [PARAM [PARAM2 [TEXT...]]]");
    pb::msgcenter::NoticeEntry notice;
    notice.set_type(numberIn(words[0]));
    notice.mutable_arg()->set_name(words[1]);
    if (words.size() > 2) notice.mutable_arg()->set_param(numberIn(words[2]));
    if (words.size() > 3) notice.mutable_arg()->set_param2(numberIn(words[3]));
    if (words.size() > 4) notice.mutable_arg()->set_strparam3(fmt::format("{}", fmt::join(words.subspan(4), " ")));
    server.actAs(0, [&notice](const Player& anyone) { broadcast(anyone, notice); });
  });
  // announce TIMES TEXT...: the system's announcement, scrolled that many times.
  server.onControl("announce", [&server](DevServer::Words words) {
    if (words.size() < 2) throw std::invalid_argument("usage: announce TIMES TEXT...");
    pb::msgcenter::NoticeEntry notice;
    notice.set_type(SYSTEM_NOTICE);
    notice.mutable_arg()->set_param(numberIn(words[0]));
    notice.mutable_arg()->set_strparam3(fmt::format("{}", fmt::join(words.subspan(1), " ")));
    server.actAs(0, [&notice](const Player& anyone) { broadcast(anyone, notice); });
  });
}

}  // namespace tarvo::devserver
