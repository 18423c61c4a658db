// Rules that the readers of a table rely on and that hold over all of its rows, where the rows themselves are content.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <regex>
#include <set>

#include "tools/check/checks.h"

namespace tarvo::check {
namespace {

int number(const Json& value) { return value.is_number() ? value.get<int>() : 0; }
std::string text(const Json& value) { return value.is_string() ? value.get<std::string>() : ""; }

// The words in braces of a template, in order.
std::vector<std::string> tokensOf(const std::string& words) {
  static const std::regex token(R"(\{[^}]*\})");
  std::vector<std::string> tokens;
  for (auto match = std::sregex_iterator(words.begin(), words.end(), token); match != std::sregex_iterator(); ++match) {
    tokens.push_back(match->str());
  }
  return tokens;
}

// A broadcast fills only these tokens, so any other would reach the screen in braces.
void checkBroadcastTokens(const Content& content, Problems& problems) {
  static const std::set<std::string> filled{"{name}", "{hero}",  "{equip}",  "{star}",   "{stage}", "{rank}",
                                            "{X}",    "{union}", "{colour}", "{laird}",  "{parts}", "{treasure}",
                                            "{item}", "{num}",   "{box}",    "{packet}", "{wave}"};
  for (const auto& [key, row] : content.rows("NoticeInfoConfig").items()) {
    for (const std::string& token : tokensOf(text(member(row, "notice_words")))) {
      if (!filled.contains(token)) {
        problems.push_back({"NoticeInfoConfig", key, "notice_words", token + " is a token that no broadcast fills"});
      }
    }
  }
}

// The first sixty servers are written "S1.Name", the later ones "s61. Name".
void checkServerNames(const Content& content, Problems& problems) {
  for (const auto& [key, row] : content.rows("ServerNameConfig").items()) {
    const int id = number(member(row, "server_id"));
    const std::string lead = id <= 60 ? fmt::format("S{}.", id) : fmt::format("s{}. ", id);
    const std::string name = text(member(row, "server_name"));
    if (!name.starts_with(lead) || name.size() == lead.size() || name[lead.size()] == ' ') {
      problems.push_back({"ServerNameConfig", key, "server_name", fmt::format("is not \"{}\" and a name", lead)});
    }
  }
}

// Success and the general system error are confirmed in a dialog; every other result floats.
void checkResultDisplay(const Content& content, Problems& problems) {
  for (const auto& [key, row] : content.rows("ErrorInfoConfig").items()) {
    const int wanted = key == "0" || key == "1000101" ? 1 : 2;
    if (number(member(row, "error_type")) != wanted) {
      problems.push_back({"ErrorInfoConfig", key, "error_type", fmt::format("is not {}", wanted)});
    }
  }
}

// A union notice's token is filled by what it names, or by a text when it begins "{name"; any other stays in braces.
bool isFilledUnionToken(const std::string& token) {
  static constexpr std::array<std::string_view, 6> NAMES{"class", "item", "number", "X", "box", "boss_name"};
  return token.starts_with("{name") ||
         std::ranges::any_of(NAMES, [&](std::string_view name) { return token.find(name) != std::string::npos; });
}

// The union chat finds a notice by its family and sub type, and the quiz by the answer's number.
void checkNoticeKeysAndAnswers(const Content& content, Problems& problems) {
  std::set<std::pair<int, int>> seen;
  for (const auto& [key, row] : content.rows("UnionNoticeConfig").items()) {
    if (!seen.emplace(number(member(row, "notice_type")), number(member(row, "sub_type"))).second) {
      problems.push_back({"UnionNoticeConfig", key, "sub_type", "repeats the family and sub type of another notice"});
    }
    for (const std::string& token : tokensOf(text(member(row, "notice_content")))) {
      if (!isFilledUnionToken(token)) {
        problems.push_back(
            {"UnionNoticeConfig", key, "notice_content", token + " is a token that no union notice fills"});
      }
    }
  }
  for (const auto& [key, row] : content.rows("QuestionInfoConfig").items()) {
    const Json& answer = member(row, "right_ans");
    if (!answer.is_null() && (number(answer) < 1 || number(answer) > 3)) {
      problems.push_back({"QuestionInfoConfig", key, "right_ans", "is not an answer from 1 to 3"});
    }
  }
}

// A month of sign-in days is read from day 1 until the first missing day, and has at least 28; a day doubled from a
// VIP level is marked twice its reward.
void checkSignInMonths(const Content& content, Problems& problems) {
  std::map<int, std::set<int>> months;
  for (const auto& [key, row] : content.rows("ActivitySignInfoConfig").items()) {
    const int date = std::stoi(key) - 10000;
    months[date / 100].insert(date % 100);
    const bool doubled = number(member(row, "vip_level")) > 0;
    if ((number(member(row, "reward_multiple")) == 2) != doubled) {
      problems.push_back(
          {"ActivitySignInfoConfig", key, "reward_multiple",
           doubled ? "is not 2 on a day doubled from a VIP level" : "is 2 on a day without a VIP level"});
    }
  }
  for (const auto& [month, days] : months) {
    int read = 0;
    while (days.contains(read + 1)) ++read;
    if (read < 28 || read != static_cast<int>(days.size())) {
      problems.push_back({"ActivitySignInfoConfig", std::to_string(10000 + month * 100 + 1), "",
                          fmt::format("month {} reads {} days from day 1 of its {}", month, read, days.size())});
    }
  }
}

// Every reader of the tuning list converts its entry as a whole decimal number, with no sign, fraction or list.
void checkTuningList(const Content& content, Problems& problems) {
  for (const auto& [key, value] : content.rows("ParamBaseConfig").items()) {
    const std::string entry = text(value);
    if (entry.empty() || !std::ranges::all_of(entry, [](char c) { return c >= '0' && c <= '9'; })) {
      problems.push_back({"ParamBaseConfig", key, "", "is not a whole decimal number"});
    }
  }
}

}  // namespace

void checkRowRules(const Content& content, Problems& problems) {
  checkBroadcastTokens(content, problems);
  checkServerNames(content, problems);
  checkResultDisplay(content, problems);
  checkNoticeKeysAndAnswers(content, problems);
  checkSignInMonths(content, problems);
  checkTuningList(content, problems);
}

}  // namespace tarvo::check
