// The feedback service: it keeps each player's latest messages, and answers with a code in a JSON array.
#include <algorithm>
#include <deque>

#include "base/json.h"
#include "base/utf8.h"
#include "devserver/feature.h"

namespace tarvo::devserver {
namespace {

constexpr std::string_view WEB_PATH = "/Back/Tease/tease";
enum Answer { EMPTY = 0, UNKNOWN_ERROR = 2, KEPT = 3 };
constexpr int FORBIDDEN = 403;  // a message in the name of a player whose session it does not carry

constexpr std::size_t FIELDS = 5;      // uid, message, LINE, WeChat, e-mail: a contact left out is 0
constexpr int LONGEST_MESSAGE = 1000;  // characters
constexpr int LONGEST_CONTACT = 100;
constexpr std::ptrdiff_t KEPT_OF_A_PLAYER = 20;
constexpr std::size_t KEPT_OF_ALL = 1000;

bool isText(const Json& field, int longest) {
  return field.is_string() && utils::utfStrLen(field.get_ref<const std::string&>()) <= longest;
}

bool isForm(const Json& form) {
  if (!form.is_array() || form.size() != FIELDS || !form[0].is_number_integer()) return false;
  return isText(form[1], LONGEST_MESSAGE) && std::all_of(form.begin() + 2, form.end(), [](const Json& contact) {
           return contact == 0 || isText(contact, LONGEST_CONTACT);
         });
}

// The latest messages of each player, and of all, the oldest first.
void keep(std::deque<Json>& kept, Json form) {
  const auto of_sender = [&form](const Json& each) { return each[0] == form[0]; };
  if (std::ranges::count_if(kept, of_sender) >= KEPT_OF_A_PLAYER) kept.erase(std::ranges::find_if(kept, of_sender));
  kept.push_back(std::move(form));
  if (kept.size() > KEPT_OF_ALL) kept.pop_front();
}

}  // namespace

void installFeedback(DevServer& server) {
  auto kept = std::make_shared<std::deque<Json>>();
  server.onWeb(std::string(WEB_PATH), [&server, kept](const WebRequest& request) {
    const auto answer = [](Answer code) { return WebReply{.body = Json::array({code}).dump()}; };
    auto form = parseJson(request.body);
    if (!form || !isForm(*form)) return answer(UNKNOWN_ERROR);
    if (!server.speaksFor(request, (*form)[0].get<Uid>())) return WebReply{.status = FORBIDDEN};
    if ((*form)[1].get_ref<const std::string&>().empty()) return answer(EMPTY);
    keep(*kept, std::move(*form));
    return answer(KEPT);
  });
}

}  // namespace tarvo::devserver
