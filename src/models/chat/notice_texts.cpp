/*
 * Turns the server's coded notices and mails into marked-up text, with templates from the config
 * tables. There are three separate paths: readServerNotice makes scrolling broadcasts, mailText a
 * mail's sender, icon and body, and unionNoticeLine a line for the union chat. The kind picks the
 * row with the template, and the numbers and texts that came along are looked up, coloured and put
 * in place of the template's tokens. Missing data may leave a blank, show a placeholder or drop
 * the whole notice, as the case at hand decides. Nothing is kept between calls.
 */
#include "models/chat/notice_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "base/format.h"
#include "base/log.h"
#include "base/markup.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/economy_lookups.h"
#include "config/tables/drop_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/mail_config.h"
#include "config/tables/notice_info_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/union_box_task_config.h"
#include "config/tables/union_challenge_boss_config.h"
#include "config/tables/union_level_config.h"
#include "config/tables/union_notice_config.h"
#include "config/tables/unit_info_config.h"
#include "models/player/game_data.h"

namespace tarvo {
namespace {

constexpr Color MAIL_GREEN{0, 204, 0};
constexpr Color POST_PINK{255, 102, 204};
constexpr std::string_view MAIL_UNION_LEVEL_STYLE = "<outLine 2><font characters/main_bold.TTF>";
// A system announcement scrolls as often as the server asks, up to this: the count comes from outside.
constexpr int MOST_SYSTEM_REPEATS = 100;

// The kinds of notice, as the server numbers them.
enum CSNoticeType : int {
  CSNoticeType_BarCard = 1,
  // The rest count up by position, which makes System 14 and FirstRecharge 29, so a kind inserted
  // in the middle would shift those after it away from the server's numbers.
  CSNoticeType_Equip,
  CSNoticeType_CardStar,
  CSNoticeType_HeroTrail,
  CSNoticeType_QualifyingStraight,
  CSNoticeType_QualifyingStage,
  CSNoticeType_Arena,
  CSNoticeType_CreateLM,
  CSNoticeType_InterruptStraight,
  CSNoticeType_ActiveOrangeCard,
  CSNoticeType_HeroUpStep,
  CSNoticeType_MasterArenaRank,
  CSNoticeType_CrossMasterArenaRank,
  CSNoticeType_System,
  CSNoticeType_GrowFund,
  CSNoticeType_LordStarUp,
  CSNoticeType_LordActive,
  CSNoticeType_AstrologyOrange,
  CSNoticeType_TreasureActive,
  CSNoticeType_TreasurePromote,
  CSNoticeType_PowerRank,
  CSNoticeType_ChooseCardWinMore,
  CSNoticeType_Morvath,
  CSNoticeType_DrawPacket,
  CSNoticeType_DrawAward,
  CSNoticeType_SendPacket,
  CSNoticeType_FightToEnd,
  CSNoticeType_PowerFirst,
  CSNoticeType_FirstRecharge,
};

// A token of a template and the texts that its occurrences take in turn. Occurrences beyond them stay as they are.
struct InTurn {
  std::string token;
  std::vector<std::string> texts;
};

// Walks the template once, taking at each place the first token that matches and still has a text.
// Texts go straight to the result and are not scanned again, so a player name that contains
// "{hero}" is not filled. With the texts A and B, "{name} beats {name}, {name}" becomes "A beats
// B, {name}".
std::string fillInTurn(std::string_view pattern, std::span<const InTurn> tokens) {
  std::vector<size_t> used(tokens.size());
  std::string result;
  while (!pattern.empty()) {
    const auto found = std::ranges::find_if(tokens, [&](const InTurn& each) {
      return pattern.starts_with(each.token) && used[&each - tokens.data()] < each.texts.size();
    });
    if (found == tokens.end()) {
      result += pattern.front();
      pattern.remove_prefix(1);
      continue;
    }
    result += found->texts[used[found - tokens.begin()]++];
    pattern.remove_prefix(found->token.size());
  }
  return result;
}

std::string upperHexColor(Color color) { return fmt::format("<#{:02X}{:02X}{:02X}>", color.r, color.g, color.b); }

std::string oneLine(std::string_view text) {
  std::string line(text);
  std::erase_if(line, [](char each) { return each == '\n' || each == '\r'; });
  return line;
}

// Mails and the union chat write an item's colour in capitals.
std::string chatItemName(const ItemInfoRow& item) {
  return upperHexColor(itemQualityColor(item.item_quality).value_or(colors::WHITE)) +
         literalMarkup(oneLine(item.item_name)) + "<!>";
}

std::string shown(std::string_view text, Color color = colors::RED) {
  return coloredMarkup(literalMarkup(oneLine(text)), color);
}
std::string shown(int number) { return shown(std::to_string(number)); }
std::string playerName(std::string_view name) { return "<font Arial>" + shown(name, colors::GREEN); }

std::string rankName(int rank) {
  const RankBattleRow* row = configReader().read(RANK_BATTLE_CONFIG, rank);
  return row ? row->rank_name : "error";
}

std::string gradeName(int gradation) {
  const std::optional<GradationColor> grade = gradationColor(gradation);
  return grade ? shown(grade->name, grade->color) : "";
}

// The fills of a notice, or nothing when it is dropped.
using Fills = std::optional<std::vector<InTurn>>;

Fills heroFills(const ServerNotice& notice, int hero_id, std::vector<InTurn> more = {}) {
  if (notice.name.empty() || hero_id == 0) return std::nullopt;
  const UnitInfoRow* unit = utils::getUnitInfo(hero_id);
  if (!unit) {
    logWarn("not foud unit config by hero id:{}", hero_id);
    return std::nullopt;
  }
  const std::string hero = shown(unit->name, heroQualityColor(unit->quality).value_or(colors::WHITE));
  more.insert(more.begin(), {{"{name}", {playerName(notice.name)}}, {"{hero}", {hero}}});
  return more;
}

// A lord without a unit row is not told of.
Fills lordFills(const ServerNotice& notice, std::vector<InTurn> more = {}) {
  // Differs from heroFills: an empty player name does not drop the notice, an id of 0 goes through
  // the lookup, and the lord's name has the default red instead of a quality colour.
  const int hero_id = notice.param.value_or(0);
  const UnitInfoRow* unit = utils::getUnitInfo(hero_id);
  if (!unit) {
    logWarn("not foud unit config by hero id:{}", hero_id);
    return std::nullopt;
  }
  more.insert(more.begin(), {{"{name}", {playerName(notice.name)}}, {"{laird}", {shown(unit->name)}}});
  return more;
}

std::string itemName(const ItemInfoRow& item, Color without_quality) {
  return shown(item.item_name, itemQualityColor(item.item_quality).value_or(without_quality));
}

std::string treasureName(int treasure_id) {
  const TreasureInfoRow* treasure = configReader().read(TREASURE_INFO_CONFIG, treasure_id);
  return treasure ? shown(treasure->name, itemQualityColor(treasure->quality).value_or(colors::RED)) : "";
}

// The templates' tokens, by kind. Values of a notice that it may leave out read as 0.
Fills fillsOf(const ServerNotice& notice) {
  const ConfigReader& config = configReader();
  const int param = notice.param.value_or(0);
  const int param2 = notice.param2.value_or(0);
  const InTurn name{"{name}", {playerName(notice.name)}};
  switch (notice.kind) {
    case CSNoticeType_BarCard:
    case CSNoticeType_ActiveOrangeCard:
      return heroFills(notice, param);
    case CSNoticeType_Equip:
    case CSNoticeType_CardStar:
      if (param2 <= 0) return std::nullopt;
      return heroFills(notice, param, {{notice.kind == CSNoticeType_Equip ? "{equip}" : "{star}", {shown(param2)}}});
    case CSNoticeType_HeroUpStep:
      if (!gradationColor(param2)) return std::nullopt;
      // The first {colour} takes the grade before the step and the second the grade reached: a
      // param2 of 3 gives the names of grades 2 and 3. The lower bound keeps a param2 of 0 from
      // asking for grade -1.
      return heroFills(notice, param, {{"{colour}", {gradeName(std::max(param2 - 1, 0)), gradeName(param2)}}});
    case CSNoticeType_Morvath: {
      // The notice carries an item here, and the item's value1 is the hero id. An unknown item
      // gives 0, which heroFills drops.
      const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, param);
      return heroFills(notice, item ? item->value1 : 0);
    }
    case CSNoticeType_QualifyingStraight:
      // An absent rank reads as 1 in this kind, not as 0.
      return {{name, {"{X}", {shown(param2)}}, {"{stage}", {shown(rankName(notice.param.value_or(1)))}}}};
    case CSNoticeType_QualifyingStage:
      return {{name, {"{stage}", {shown(rankName(param))}}}};
    case CSNoticeType_Arena:
    case CSNoticeType_MasterArenaRank:
    case CSNoticeType_CrossMasterArenaRank:
    case CSNoticeType_PowerRank:
      return {{name, {"{rank}", {shown(param)}}}};
    case CSNoticeType_CreateLM:
      return {{name, {"{union}", {shown(notice.str_param3, colors::GREEN)}}}};
    case CSNoticeType_InterruptStraight:
      // The name in str_param3 takes the first {name} and the notice's own player the second, so
      // the order of the two must match the template.
      return {{{"{name}", {playerName(notice.str_param3), playerName(notice.name)}}, {"{X}", {shown(param)}}}};
    case CSNoticeType_LordStarUp:
      return lordFills(notice, {{"{star}", {shown(param2)}}});
    case CSNoticeType_LordActive:
      return lordFills(notice);
    case CSNoticeType_AstrologyOrange: {
      const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, param);
      return {{name, {"{parts}", {item ? itemName(*item, colors::RED) : ""}}}};
    }
    case CSNoticeType_TreasureActive:
      return {{name, {"{treasure}", {treasureName(param)}}}};
    case CSNoticeType_TreasurePromote:
      return {{name, {"{treasure}", {treasureName(param)}}, {"{colour}", {shown(param2)}}}};
    case CSNoticeType_ChooseCardWinMore:
      return {{name, {"{X}", {shown(param)}}}};
    case CSNoticeType_DrawPacket: {
      const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, param);
      if (!item) {
        logWarn("not found item config:{}", param);
        return std::nullopt;
      }
      return {{name, {"{item}", {itemName(*item, colors::WHITE)}}, {"{num}", {shown(param2)}}}};
    }
    case CSNoticeType_DrawAward:
      return {{name, {"{box}", {shown(notice.str_param3)}}}};
    case CSNoticeType_SendPacket:
      return {{name, {"{packet}", {shown(notice.str_param3)}}}};
    case CSNoticeType_FightToEnd:
      return {{name, {"{wave}", {shown(param)}}}};
    default:
      // Kinds without a case of their own, such as HeroTrail and PowerFirst, fill the player's
      // name alone; another token in their template would be shown as written.
      return {{name}};
  }
}

}  // namespace

NoticeOutcome readServerNotice(const ServerNotice& notice) {
  if (notice.kind == CSNoticeType_GrowFund) return {.grow_fund_news = true};
  if (notice.kind == CSNoticeType_System) {
    // The clamp runs before the cast to size_t, where a negative count would turn huge. An absent
    // count gives 1 broadcast, -5 gives none and 500 gives 100. The text is the server's own and
    // needs no template row.
    const int times = std::clamp(notice.param.value_or(1), 0, MOST_SYSTEM_REPEATS);
    return {.broadcasts = std::vector(static_cast<size_t>(times), literalMarkup(notice.str_param3))};
  }
  const NoticeInfoRow* row = configReader().read(NOTICE_INFO_CONFIG, notice.kind);
  if (!row) {
    logWarn(" not found notice_info_config:{}", notice.kind);
    return {};
  }
  const Fills fills = fillsOf(notice);
  if (!fills) return {};
  return {.broadcasts = {fillInTurn(row->notice_words, *fills)}};
}

namespace {

std::string unionLevelBody(const MailRow& row, const SystemMail& mail) {
  std::vector<Token> tokens{{"{name}", shown(mail.text)}};
  if (const UnionLevelRow* level = configReader().read(UNION_LEVEL_CONFIG, mail.number)) {
    // The level's title is the table's own markup, coloured and outlined.
    tokens.push_back({"{rank}", fmt::format("{}{}<!>", MAIL_UNION_LEVEL_STYLE, level->union_name)});
    tokens.push_back({"{X}", shown(mail.number)});
    tokens.push_back({"{number}", shown(level->player_num)});
    tokens.push_back({"{shop}", shown(level->shop_num)});
    tokens.push_back({"{gift}", shown(level->daily_present)});
  }
  return fillTokens(row.mail_des, tokens);
}

std::string spoilsBody(const MailRow& row, const SystemMail& mail) {
  // The mail's number is the post here: 2 looks up the text UNION_POST_NAMES_2. A post without a
  // text, or an item without a row, leaves its place empty.
  const std::string post = "UNION_POST_NAMES_" + std::to_string(mail.number);
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, mail.first_item.value_or(0));
  const std::string item_name = item ? chatItemName(*item) : "";
  const Token tokens[] = {{"{class}", upperHexColor(POST_PINK) + (hasText(post) ? tr(post) : "") + "<!>"},
                          {"{name}", upperHexColor(MAIL_GREEN) + literalMarkup(oneLine(mail.text)) + "<!>"},
                          {"{item}", item_name}};
  return fillTokens(row.mail_des, tokens);
}

std::string mailBody(const MailRow& row, const SystemMail& mail, std::string_view reader_name) {
  const std::string number = shown(mail.number);
  const auto fill = [&](std::initializer_list<Token> tokens) {
    return fillTokens(row.mail_des, std::span(tokens.begin(), tokens.size()));
  };
  // The switch goes by the row's mail_type, not by the mail's kind, which merely chose the row.
  // mail.number changes its meaning with the type: a rank id in 5, a union level in 15, a post in
  // 17, a level id for the boss in 21. A type without a case, such as 19, has an empty body.
  switch (row.mail_type) {
    case 1:
    case 2:
      // The shorter token is also the start of the longer one, so "xxxx" is listed, and blanked,
      // ahead of "xx".
      return fill({{"xxxx", shown("")}, {"xx", number}});
    case 3:
    case 4:
    case 9:
    case 23:
      return literalMarkup(mail.own_text);
    case 5: {
      const RankBattleRow* rank = configReader().read(RANK_BATTLE_CONFIG, mail.number);
      return fill({{"xxxx", shown(rank ? rank->rank_name : "")}});
    }
    case 6:
    case 7:
    case 8:
      return fill({{"X", number}});
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
      return fill({{"xx", number}});
    case 14:
      return fill({{"{name}", shown(mail.text)}});
    case 15:
      return unionLevelBody(row, mail);
    case 17:
      return spoilsBody(row, mail);
    case 18:
      return fill({{"{name}", shown(mail.text)}, {"{time}", number}});
    case 20:
      return fill({{"{name}", shown(reader_name)}, {"{X}", number}});
    case 21:
      return fill({{"{name}", shown(utils::getBossNameByLevelID(mail.number))}});
    case 22:
      return fill({{"{X}", number}});
    default:
      return "";
  }
}

}  // namespace

MailText mailText(const SystemMail& mail, std::string_view reader_name) {
  const MailRow* row = configReader().read(MAIL_CONFIG, mail.kind);
  if (!row) {
    logWarn("Can't found config {}", mail.kind);
    return {};
  }
  return {.sender = row->name, .icon = row->mail_icon, .body = mailBody(*row, mail, reader_name)};
}

namespace {

enum UnionNoticeSubType : int {
  UNION_BATTLE_RESULT = 24,
  UNION_BATTLE_DRAW = 28,
  UNION_WIN_GIFT = 42,
  UNION_BOSS_KILLED = 52,
  UNION_BOSS_FIGHT_BEGAN = 56,
  UNION_BOSS_FIGHT_ENDED = 57,
};
constexpr int RAID_NOTICE = 5;
constexpr int WIN_GIFT_TASK = 2001;
constexpr size_t FIRST_VALUE = 2;  // after the type and sub type
constexpr size_t TOP_NAMES = 3;
constexpr int SPEAKER_LEVEL = 60;

std::optional<int> firstDropItem(int drop_id) {
  const DropRow* drop = configReader().read(DROP_CONFIG, drop_id);
  if (!drop) return std::nullopt;
  // Ids of 0 or less are passed over: 0, 0, 5012, 7 gives 5012.
  const auto found = std::ranges::find_if(drop->item_id, [](int item) { return item > 0; });
  return found == drop->item_id.end() ? std::nullopt : std::optional(*found);
}

// A union battle names only the winner, and each side's best three, blanks included.
std::vector<std::string> battleResultTexts(const std::vector<int>& numbers, const std::vector<std::string>& texts) {
  // The scores stand at 2 and 3 and the sides' player counts at 4 and 5; the texts are both
  // unions' names, then the first side's players, then the second's. Scores 2 and 1 with counts 1
  // and 2 and texts A, B, p, q, r give A, p, two blanks, q, r and one blank. Places beyond the
  // input read as 0 or empty.
  const auto at = [&](size_t place) { return place < numbers.size() ? numbers[place] : 0; };
  const auto text = [&](size_t place) { return place < texts.size() ? texts[place] : std::string(); };
  std::vector<std::string> rebuilt{at(2) > at(3) ? text(0) : text(1)};
  size_t next = 2;
  for (const int length : {at(4), at(5)}) {
    // The counts come from the server: a side names no more players than the texts hold.
    const size_t remaining = next < texts.size() ? texts.size() - next : 0;
    // A negative count becomes 0 before the cast, which would make it huge.
    const size_t given = std::min(static_cast<size_t>(std::max(length, 0)), remaining);
    // The blanks hold the second side's names to their places in the template: without them q in
    // the example would move up into the first side's. Afterwards next moves by the names taken,
    // not by the blanks.
    for (size_t place = 0; place < std::max(given, TOP_NAMES); ++place)
      rebuilt.push_back(place < given ? text(next + place) : "");
    next += given;
  }
  return rebuilt;
}

// What a brace token of a union notice makes of a number; nothing when the whole notice is dropped. Tokens that
// take no number stay as they are.
struct NumberFill {
  std::optional<std::string> text;
  bool takes_number = true;
};

NumberFill fillNumber(std::string_view token, int number, int notice_type, const PlayerNames& player_name) {
  const ConfigReader& config = configReader();
  // The order of these tests is part of the meaning, since they look for a word anywhere in the
  // token. "{boss_name}" has to be tried before "name", or a raid notice would read its number as
  // a player. Case counts, so "{box}" does not match 'X'.
  if (token.find("class") != token.npos) {
    const std::string post = "UNION_POST_NAMES_" + std::to_string(number);
    return {hasText(post) ? tr(post) : "--"};
  }
  if (token.find("item") != token.npos) {
    const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, number);
    if (!item) return {"--"};
    return {chatItemName(*item)};
  }
  if (token.find("number") != token.npos || token.find('X') != token.npos) return {std::to_string(number)};
  if (token.find("box") != token.npos) {
    const UnionBoxTaskRow* task = config.read(UNION_BOX_TASK_CONFIG, number);
    // Unlike an unknown post or item, which shows as "--", a missing task or one whose
    // notice_judge is not 1 drops the whole notice.
    if (!task || task->notice_judge != 1) return {std::nullopt};
    return {literalMarkup(task->task_title)};
  }
  if (token.find("boss_name") != token.npos) return {literalMarkup(utils::getBossNameByLevelID(number))};
  // In a raid notice a name is a player's number, to be resolved by the caller's function, if one
  // is given. In other notices the token is handed back and fillNotice gives it a text.
  if (notice_type == RAID_NOTICE && token.find("name") != token.npos) {
    return {literalMarkup(oneLine(player_name ? player_name(number) : ""))};
  }
  return {std::string(token), false};
}

// Brace tokens take the values after the type and sub type in turn; those that take no value and begin "{name" take
// the texts in turn. One walk over the template, so that nothing filled in is read as a token. Nothing when the notice
// is dropped.
std::optional<std::string> fillNotice(std::string_view pattern, const std::vector<int>& numbers,
                                      const std::vector<std::string>& texts, const PlayerNames& player_name) {
  std::string result;
  size_t next_number = FIRST_VALUE;
  size_t next_text = 0;
  while (!pattern.empty()) {
    const size_t open = pattern.find('{');
    // Searched from the opening brace, so a stray "}" ahead of it stays plain text. When either is
    // missing, the loop ends and the rest is added as it is.
    const size_t close = pattern.find('}', open);
    if (open == pattern.npos || close == pattern.npos) break;
    result += pattern.substr(0, open);
    const std::string_view token = pattern.substr(open, close + 1 - open);
    pattern.remove_prefix(close + 1);
    // A notice that carries fewer values than its template asks for fills 0.
    const int number = next_number < numbers.size() ? numbers[next_number] : 0;
    NumberFill fill = fillNumber(token, number, numbers[0], player_name);
    if (!fill.text) return std::nullopt;
    next_number += fill.takes_number ? 1 : 0;
    // Texts and numbers advance separately. In a notice of type 1 with the further number 30 and
    // the text Mira, "{name} gave {number}" becomes "Mira gave 30". Once the texts run out, the
    // token remains.
    if (!fill.takes_number && token.starts_with("{name") && next_text < texts.size()) {
      fill.text = literalMarkup(oneLine(texts[next_text++]));
    }
    result += *fill.text;
  }
  return result + std::string(pattern);
}

}  // namespace

std::optional<UnionNoticeLine> unionNoticeLine(const UnionNotice& notice, const PlayerNames& player_name) {
  if (notice.numbers.size() < FIRST_VALUE) return std::nullopt;
  // Copies, because the steps below add and replace values before the template is filled. Their
  // order sets which token gets which value.
  std::vector<int> numbers = notice.numbers;
  std::vector<std::string> texts = notice.texts;
  const int notice_type = numbers[0];
  const int sub_type = numbers[1];
  if (sub_type == UNION_BOSS_FIGHT_BEGAN || sub_type == UNION_BOSS_FIGHT_ENDED) return std::nullopt;
  if (notice_type == RAID_NOTICE) std::ranges::copy(notice.more_numbers, std::back_inserter(numbers));

  const ConfigReader& config = configReader();
  if (sub_type == UNION_WIN_GIFT && numbers.size() > FIRST_VALUE) {
    const UnionBoxTaskRow* task = config.read(UNION_BOX_TASK_CONFIG, WIN_GIFT_TASK);
    // The value from the server is overwritten by the param of one fixed task, or by 0 if the task
    // has no row.
    numbers[FIRST_VALUE] = task ? task->task_param : 0;
  }
  if (sub_type == UNION_BOSS_KILLED && notice.more_numbers.size() > 1) {
    const UnionChallengeBossRow* boss = config.read(UNION_CHALLENGE_BOSS_CONFIG, notice.more_numbers[1]);
    // The boss's first drop goes to the end, after the numbers added above. Numbers 5, 52, 10 with
    // further ones 3 and 8 become 5, 52, 10, 3, 8, and the item found for boss 8 follows as the
    // last value a token can take.
    if (const std::optional<int> item = boss ? firstDropItem(boss->kill_drop) : std::nullopt) numbers.push_back(*item);
  }
  if (sub_type == UNION_BATTLE_RESULT || sub_type == UNION_BATTLE_DRAW) texts = battleResultTexts(numbers, texts);

  const UnionNoticeRow* row = UnionNoticeConfig::find(config, notice_type, sub_type);
  // No row gives an empty line, not nothing: nothing is kept for notices that are dropped.
  if (!row) return UnionNoticeLine{};
  std::optional<std::string> filled = fillNotice(row->notice_content, numbers, texts, player_name);
  if (!filled) return std::nullopt;
  return UnionNoticeLine{
      .speaker = row->hero_name, .hero_id = row->hero_id, .level = SPEAKER_LEVEL, .markup = std::move(*filled)};
}

}  // namespace tarvo
