// System mail: pages from the newest, the unread count, and the claim of a mail's items.
#include <algorithm>
#include <stdexcept>

#include "config/tables/mail_config.h"
#include "devserver/feature.h"
#include "devserver/mailbox.h"
#include "proto/chat_ntf.h"
#include "proto/timemsg.h"

namespace tarvo::devserver {
namespace {

using namespace pb::timemsg;

constexpr int PAGE_SIZE = 10;
// A key packs the second of posting and the box's running mail number: the third mail, posted at
// second 1000, gets 1000000003, and numberOf takes the 3 back out.
constexpr std::int64_t KEYS_PER_SECOND = 1'000'000;
constexpr int NEW_MAIL_TIP = 5;
constexpr int FREE_TEXT_MAIL = 4;
constexpr int ARENA_PLACE_MAIL = 1;

// SHOWN lists items for the record that can't be claimed, since claim accepts TO_CLAIM alone.
enum AwardFlag { NO_ITEMS = 0, TO_CLAIM = 1, CLAIMED = 2, SHOWN = 3 };

int numberOf(std::int64_t key) { return static_cast<int>(key % KEYS_PER_SECOND); }

void fetchPage(Call& call, const FetchReq& request, FetchRsp& reply) {
  Mailbox& box = call.state<Mailbox>();
  // With 25 mails and 20 already held, the page starts at the fifth oldest and has 5 mails. The
  // clamp keeps a count below 0 or above the box's size from moving the iterators out of range;
  // holding them all gives an empty page.
  const int held = std::clamp(request.hadreadnum(), 0, static_cast<int>(box.mails.size()));
  const auto newest = box.mails.rbegin() + held;
  const auto end = newest + std::min<std::ptrdiff_t>(PAGE_SIZE, box.mails.rend() - newest);
  for (auto mail = newest; mail != end; ++mail) *reply.add_timemsgs() = *mail;
  // What a page shows counts as read.
  box.unread = std::max(0, box.unread - static_cast<int>(end - newest));
  reply.set_unreadnum(box.unread);
}

void claim(Call& call, const AwardReq& request, AwardRsp& reply) {
  Mailbox& box = call.state<Mailbox>();
  const auto mail =
      std::ranges::find_if(box.mails, [&request](const TimeMsg& held) { return held.msgkey() == request.msgkey(); });
  require(mail != box.mails.end(), ERR_ILLEGAL_REQ);
  // The claim is entered under the mail's number, and the flag in the stored mail changes as well,
  // so that later pages show it as claimed.
  box.claims.claim(numberOf(mail->msgkey()), mail->awardflag() == TO_CLAIM);
  mail->set_awardflag(CLAIMED);
  Items items;
  for (const auto& item : mail->iteminfolist().iteminfo()) items.push_back({item.id(), item.num()});
  give(call, items);
  box.unread = std::max(0, box.unread - 1);
  reply.set_msgkey(mail->msgkey());
}

// mail TEMPLATE PARAM [ITEM COUNT]...: a mail for the acting player, its items to claim.
Mail mailFromWords(DevServer::Words words) {
  // The template and param come first and then pairs, so the count must be even: 3 120 7 50 makes
  // a mail of template 3 and param 120 with 50 of item 7.
  if (words.empty() || words.size() % 2 != 0) throw std::invalid_argument("usage: mail TEMPLATE PARAM [ITEM COUNT]...");
  const auto number = [](const std::string& word) { return std::stoi(word); };
  Mail mail{.template_id = number(words[0]), .param = number(words[1])};
  for (std::size_t at = 2; at + 1 < words.size(); at += 2)
    mail.items.push_back({number(words[at]), number(words[at + 1])});
  return mail;
}

void post(Mailbox& box, const Player& player, const Mail& mail) {
  TimeMsg held;
  held.set_msgkey(player.now() * KEYS_PER_SECOND + ++box.sent % KEYS_PER_SECOND);
  held.set_msgid(mail.template_id);
  held.set_param(mail.param);
  held.set_strparam(mail.str_param);
  held.set_mail(mail.text);
  *held.mutable_iteminfolist() = packItems(mail.items);
  held.set_awardflag(mail.items.empty() ? NO_ITEMS : mail.only_shown ? SHOWN : TO_CLAIM);
  // Mails are kept oldest first, which fetchPage relies on when it reads from the back.
  box.mails.push_back(std::move(held));
  ++box.unread;
}

}  // namespace

// Both letters are posted without a tip or a look at the mail table. The welcome goes in last, so
// it heads the first page.
void Mailbox::start(const Player& player) {
  // A new player finds last night's arena reward, shown for the record, and a letter of welcome with a gift.
  post(*this, player,
       {.template_id = ARENA_PLACE_MAIL, .param = 120, .items = {{ITEM_ID_GOLD, 500}}, .only_shown = true});
  post(*this, player,
       {.template_id = FREE_TEXT_MAIL,
        .text = "Welcome to the realm, commander! Take these supplies for the road ahead.",
        .items = {{ITEM_ID_DIAMOND, 50}, {ITEM_ID_GOLD, 2000}}});
}

void sendMail(const Player& player, const Mail& mail) {
  // The template is looked up first, so that an unknown one leaves the box unchanged. The mail is
  // stored before the tip goes out, so that a fetch prompted by the tip finds it.
  required(player.config().read(MAIL_CONFIG, mail.template_id));
  post(player.state<Mailbox>(), player, mail);
  pb::chat_ntf::Ntf tip;
  tip.set_cmd(pb::chat_ntf::Ntf::CSChatNtfCmd_tip);
  tip.mutable_ntfparam()->mutable_chatmsg()->set_type(NEW_MAIL_TIP);
  player.push(pb::CS_MSGID_CHAT_NTF, tip);
}

void installSystemMail(DevServer& server) {
  server.on(pb::CSTimeMsgCmd_FetchUnread,
            [](Call& call, const auto&, FetchUnreadRsp& reply) { reply.set_unreadnum(call.state<Mailbox>().unread); });
  server.on(pb::CSTimeMsgCmd_Fetch, fetchPage);
  server.on(pb::CSTimeMsgCmd_Award, claim);
  server.onControl("mail", [&server](DevServer::Words words) {
    const Mail mail = mailFromWords(words);
    server.actForControl([&mail](const Player& player) { sendMail(player, mail); });
  });
}

}  // namespace tarvo::devserver
