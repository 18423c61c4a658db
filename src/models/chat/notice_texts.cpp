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
#include "config/tables/item_info_config.h"
#include "config/tables/mail_config.h"
#include "config/tables/notice_info_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/union_level_config.h"
#include "config/tables/unit_info_config.h"
#include "models/player/game_data.h"

namespace tarvo {
namespace {

constexpr Color MAIL_GREEN{0, 204, 0};
constexpr Color POST_PINK{255, 102, 204};
constexpr std::string_view MAIL_UNION_LEVEL_STYLE = "<outLine 2><font characters/main_bold.TTF>";

enum NoticeKind : int {
  NOTICE_BAR_CARD = 1,
  NOTICE_EQUIP,
  NOTICE_CARD_STAR,
  NOTICE_HERO_TRAIL,
  NOTICE_QUALIFYING_STRAIGHT,
  NOTICE_QUALIFYING_STAGE,
  NOTICE_ARENA,
  NOTICE_CREATE_UNION,
  NOTICE_INTERRUPT_STRAIGHT,
  NOTICE_ACTIVE_ORANGE_CARD,
  NOTICE_HERO_UP_STEP,
  NOTICE_MASTER_ARENA_RANK,
  NOTICE_CROSS_MASTER_ARENA_RANK,
  NOTICE_SYSTEM,
  NOTICE_GROW_FUND,
  NOTICE_LORD_STAR_UP,
  NOTICE_LORD_ACTIVE,
  NOTICE_ASTROLOGY_ORANGE,
  NOTICE_TREASURE_ACTIVE,
  NOTICE_TREASURE_PROMOTE,
  NOTICE_POWER_RANK,
  NOTICE_CHOOSE_CARD_WIN_MORE,
  NOTICE_TEMPLE_HERO,
  NOTICE_DRAW_PACKET,
  NOTICE_DRAW_AWARD,
  NOTICE_SEND_PACKET,
  NOTICE_FIGHT_TO_END,
  NOTICE_POWER_FIRST,
  NOTICE_FIRST_RECHARGE,
};

// A token of a template and the texts that its occurrences take in turn. Occurrences beyond them stay as they are.
struct InTurn {
  std::string token;
  std::vector<std::string> texts;
};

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

Fills lordFills(const ServerNotice& notice, std::vector<InTurn> more = {}) {
  const UnitInfoRow* unit = utils::getUnitInfo(notice.param.value_or(0));
  if (!unit) return std::nullopt;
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
    case NOTICE_BAR_CARD:
    case NOTICE_ACTIVE_ORANGE_CARD:
      return heroFills(notice, param);
    case NOTICE_EQUIP:
    case NOTICE_CARD_STAR:
      if (param2 == 0) return std::nullopt;
      return heroFills(notice, param, {{notice.kind == NOTICE_EQUIP ? "{equip}" : "{star}", {shown(param2)}}});
    case NOTICE_HERO_UP_STEP:
      return heroFills(notice, param, {{"{colour}", {gradeName(std::max(param2 - 1, 0)), gradeName(param2)}}});
    case NOTICE_TEMPLE_HERO: {
      const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, param);
      return heroFills(notice, item ? item->value1 : 0);
    }
    case NOTICE_QUALIFYING_STRAIGHT:
      return {{name, {"{X}", {shown(param2)}}, {"{stage}", {shown(rankName(notice.param.value_or(1)))}}}};
    case NOTICE_QUALIFYING_STAGE:
      return {{name, {"{stage}", {shown(rankName(param))}}}};
    case NOTICE_ARENA:
    case NOTICE_MASTER_ARENA_RANK:
    case NOTICE_CROSS_MASTER_ARENA_RANK:
    case NOTICE_POWER_RANK:
      return {{name, {"{rank}", {shown(param)}}}};
    case NOTICE_CREATE_UNION:
      return {{name, {"{union}", {shown(notice.str_param3, colors::GREEN)}}}};
    case NOTICE_INTERRUPT_STRAIGHT:
      return {{{"{name}", {playerName(notice.str_param3), playerName(notice.name)}}, {"{X}", {shown(param)}}}};
    case NOTICE_LORD_STAR_UP:
      return lordFills(notice, {{"{star}", {shown(param2)}}});
    case NOTICE_LORD_ACTIVE:
      return lordFills(notice);
    case NOTICE_ASTROLOGY_ORANGE: {
      const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, param);
      return {{name, {"{parts}", {item ? itemName(*item, colors::RED) : ""}}}};
    }
    case NOTICE_TREASURE_ACTIVE:
      return {{name, {"{treasure}", {treasureName(param)}}}};
    case NOTICE_TREASURE_PROMOTE:
      return {{name, {"{treasure}", {treasureName(param)}}, {"{colour}", {shown(param2)}}}};
    case NOTICE_CHOOSE_CARD_WIN_MORE:
      return {{name, {"{X}", {shown(param)}}}};
    case NOTICE_DRAW_PACKET: {
      const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, param);
      if (!item) {
        logWarn("not found item config:{}", param);
        return std::nullopt;
      }
      return {{name, {"{item}", {itemName(*item, colors::WHITE)}}, {"{num}", {shown(param2)}}}};
    }
    case NOTICE_DRAW_AWARD:
      return {{name, {"{box}", {shown(notice.str_param3)}}}};
    case NOTICE_SEND_PACKET:
      return {{name, {"{packet}", {shown(notice.str_param3)}}}};
    case NOTICE_FIGHT_TO_END:
      return {{name, {"{wave}", {shown(param)}}}};
    default:
      return {{name}};
  }
}

}  // namespace

NoticeOutcome readServerNotice(const ServerNotice& notice) {
  if (notice.kind == NOTICE_GROW_FUND) return {.grow_fund_news = true};
  if (notice.kind == NOTICE_SYSTEM) {
    const int times = std::max(notice.param.value_or(1), 0);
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
    tokens.push_back({"{rank}", fmt::format("{}{}<!>", MAIL_UNION_LEVEL_STYLE, literalMarkup(level->union_name))});
    tokens.push_back({"{X}", shown(mail.number)});
    tokens.push_back({"{number}", shown(level->player_num)});
    tokens.push_back({"{shop}", shown(level->shop_num)});
    tokens.push_back({"{gift}", shown(level->daily_present)});
  }
  return fillTokens(row.mail_des, tokens);
}

std::string spoilsBody(const MailRow& row, const SystemMail& mail) {
  const std::string post = "UNION_POST_NAMES_" + std::to_string(mail.number);
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, mail.first_item.value_or(0));
  const std::string item_name = item ? upperHexColor(itemQualityColor(item->item_quality).value_or(colors::WHITE)) +
                                           literalMarkup(oneLine(item->item_name)) + "<!>"
                                     : "";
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
  switch (row.mail_type) {
    case 1:
    case 2:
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

}  // namespace tarvo
