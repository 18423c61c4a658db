// The texts of what the servers announce by a kind and a few values: broadcasts and system mails. Whatever a player
// or a server wrote enters them as literal text, and a value is never read as a token of the template.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct ServerNotice {
  int kind = 0;      // a row of the broadcast templates
  std::string name;  // the player it is about
  std::optional<int> param;
  std::optional<int> param2;
  std::string str_param3;
};

// What a notice comes to: broadcasts to scroll, in turn, and whether it brings the growth fund's news.
struct NoticeOutcome {
  std::vector<std::string> broadcasts;  // markup
  bool grow_fund_news = false;
};

// A notice that cannot be told is logged and comes to nothing.
NoticeOutcome readServerNotice(const ServerNotice& notice);

struct SystemMail {
  int kind = 0;  // a row of the mail templates
  int number = 0;
  std::string text;               // the text parameter
  std::string own_text;           // what the server wrote itself
  std::optional<int> first_item;  // the item of the first attachment
};

struct MailText {
  std::string sender;
  int icon = 1;      // a hero id
  std::string body;  // markup
};

// `reader_name` is the player's own name, which some mails address.
MailText mailText(const SystemMail& mail, std::string_view reader_name);

// A notice of the union chat: `numbers` starts with its type and sub type, then come its values.
struct UnionNotice {
  std::vector<int> numbers;
  std::vector<std::string> texts;
  std::vector<int> more_numbers;  // of a raid notice, which go after `numbers`
};

struct UnionNoticeLine {
  std::string speaker;  // empty for a notice without a template
  int hero_id = 0;      // the speaker's portrait
  int level = 0;        // the speaker's, a hero of the table's
  std::string markup;
};

// The name of a player by id, or "" for one not met yet.
using PlayerNames = std::function<std::string(int uid)>;

// Nothing for a notice that is never shown.
std::optional<UnionNoticeLine> unionNoticeLine(const UnionNotice& notice, const PlayerNames& player_name);

}  // namespace tarvo
