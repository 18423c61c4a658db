// The feedback service: it keeps each player's messages and answers with a code in a JSON array.
#include <vector>

#include "base/json.h"
#include "devserver/feature.h"

namespace tarvo::devserver {
namespace {

constexpr std::string_view WEB_PATH = "/Back/Tease/tease";
enum Answer { EMPTY = 0, UNKNOWN_ERROR = 2, KEPT = 3 };

constexpr std::size_t FIELDS = 5;  // uid, message, LINE, WeChat, e-mail: a contact left out is 0

}  // namespace

void installFeedback(DevServer& server) {
  auto kept = std::make_shared<std::vector<Json>>();
  server.onWeb(std::string(WEB_PATH), [kept](const WebRequest& request) {
    const auto answer = [](Answer code) { return WebReply{.body = Json::array({code}).dump()}; };
    const auto form = parseJson(request.body);
    if (!form || !form->is_array() || form->size() != FIELDS || !(*form)[0].is_number_integer() ||
        !(*form)[1].is_string())
      return answer(UNKNOWN_ERROR);
    if ((*form)[1].get<std::string>().empty()) return answer(EMPTY);
    kept->push_back(*form);
    return answer(KEPT);
  });
}

}  // namespace tarvo::devserver
