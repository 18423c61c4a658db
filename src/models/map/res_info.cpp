/*
 * Works out which heroes may stand on which defence line, lets a line-up be edited under those
 * limits, and sends the castle's line-up to the server. Level and cost rules are read from the
 * config tables when a ResInfoData is built, and the offered cards that may defend form its
 * library. From then on a card moves between library and line through add and remove, so the two
 * stay complementary. ResInfoProxy holds only card ids and a lord id, which homeArgs turns into
 * the arguments of the line-up screens.
 */
#include "models/map/res_info.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/res_grow_config.h"
#include "frame/error_display.h"
#include "frame/request.h"
#include "models/deck/card_marks.h"
#include "models/deck/deck_proxy.h"
#include "models/map/notifications.h"
#include "models/player/player_proxy.h"
#include "proto/set_defence.h"

namespace tarvo {

// The order of the tests decides which message the player sees: a locked line is reported before a
// full one, and a full one before the cost. The cost cap is inclusive: with a cap of 20 and 17
// already used, a card of power 3 is accepted and one of power 4 is refused.
Verdict ResInfoDeckVO::addCardCheck(const UnitData& unit) const {
  if (isLock()) return refuse("DECK_LEVEL_NOT_MATCH");
  if (std::ssize(unit_list) >= rule_.require_popl) return refuse("DECK_CARD_TOO_MUCH");
  if (totalCost() + unit.baseProperty().power > rule_.require_cost) return refuse("DECK_POWER_TOO_MUCH");
  return ALLOWED;
}

// Only the cost is tested, on the total as it would be after the swap: with a cap of 20 and a
// total of 18, changing a 5 for a 7 gives 20 and passes.
Verdict ResInfoDeckVO::replaceCardCheck(const UnitData& old_unit, const UnitData& new_unit) const {
  if (totalCost() + new_unit.baseProperty().power - old_unit.baseProperty().power > rule_.require_cost) {
    return refuse("DECK_POWER_TOO_MUCH");
  }
  return ALLOWED;
}

std::array<int, DEFENCE_LINES> resPointOpenList() {
  std::array<int, DEFENCE_LINES> open{};
  std::array<bool, DEFENCE_LINES> set{};
  int most = 0;
  for (const ResGrowRow& row : configReader().rows(RES_GROW_CONFIG)) {
    // Only a row that raises the highest count so far matters, so the first row in table order
    // that reaches a count sets its level.
    if (row.def_num <= most) continue;
    most = row.def_num;
    if (most <= DEFENCE_LINES) open[most - 1] = row.res_lv, set[most - 1] = true;
  }
  // A line that no row opens opens with the one before it.
  for (int line = 0; line < std::min(most, DEFENCE_LINES); ++line) {
    if (!set[line]) open[line] = line == 0 ? 0 : open[line - 1];
  }
  // Lines beyond every row's count never open.
  for (int line = most; line < DEFENCE_LINES; ++line) open[line] = std::numeric_limits<int>::max();
  return open;
}

std::array<DefenceLineRule, DEFENCE_LINES> defenceLineRules(int restype) {
  const ConfigReader& config = configReader();
  const int cards = config.param(Param::DEFENCE_LINE_CARDS, 4);
  const std::array<int, DEFENCE_LINES> point_open = resPointOpenList();
  std::array<DefenceLineRule, DEFENCE_LINES> rules;
  for (int line = 0; line < DEFENCE_LINES; ++line) {
    // The castle's levels, like the cost caps below, are read by adding the line to the first
    // parameter, so the four parameters must stay consecutive in the enum.
    const int level = restype == RES_TYPE_POINT ? point_open[line] : config.param(Param::DEFENCE_LINE_1_LEVEL + line);
    rules[line] = {.require_lv = level,
                   .require_cost = config.param(Param::DEFENCE_LINE_1_COST_CAP + line),
                   .require_popl = cards > 0 ? cards : 4};
  }
  return rules;
}

// The hero row must also agree with the card on its unit id; a card whose id has no row is turned
// down.
bool canDefend(const UnitData& card) {
  if (card.unit_id <= 1 || !utils::isHeroIdRange(card.id) || utils::isLairdIdRange(card.id)) return false;
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, card.id);
  return hero && hero->unit_id == card.unit_id && hero->visible > 0;
}

namespace {

int lineLevelFor(int restype, std::optional<int> map_lv) {
  if (restype == RES_TYPE_HOME) return map_lv.value_or(retrievePlayerProxy().playerLevel());
  return map_lv.value_or(1);
}

}  // namespace

ResInfoData::ResInfoData(int restype, std::vector<CardPtr> offered, const std::vector<int>& card_ids,
                         std::optional<int> map_lv, int laird, std::vector<CardPtr> lairds)
    : laird_id(laird),
      laird_list(std::move(lairds)),
      itype_(restype),
      unit_library_(std::move(offered)),
      line_level_(lineLevelFor(restype, map_lv)) {
  for (const DefenceLineRule& rule : defenceLineRules(restype)) lines_.emplace_back(rule, line_level_);
  // Must come before the loop, since getUnitData searches the library that this fills.
  prepare();
  for (int slot = 0; slot < std::ssize(card_ids); ++slot) {
    const int id = card_ids[slot];
    if (id <= 0) continue;
    const CardPtr card = getUnitData(id);
    if (!card) {
      logDebug("defence card {} is not offered", id);
      continue;
    }
    if (slot / 4 < DEFENCE_LINES) (void)addUnitToDeck(slot / 4 + 1, card);
  }
}

int ResInfoData::openLines() const {
  int open = 0;
  while (open < DEFENCE_LINES && !lines_[open].isLock()) ++open;
  return open;
}

CardPtr ResInfoData::getUnitData(int card_id) const {
  const auto found = std::ranges::find(sort_library_, card_id, &DefenceLibraryEntry::id);
  return found == sort_library_.end() ? nullptr : found->unit;
}

// The cards of a line are packed to its front and the rest of its four slots are 0, so a gap in
// the ids given to the constructor is not kept.
std::vector<int> ResInfoData::getCardIds() const {
  std::vector<int> ids(DEFENCE_SLOTS, 0);
  for (int line = 0; line < DEFENCE_LINES; ++line) {
    const auto& cards = lines_[line].unit_list;
    for (int slot = 0; slot < std::min<int>(4, std::ssize(cards)); ++slot) ids[line * 4 + slot] = cards[slot]->id;
  }
  return ids;
}

std::optional<int> ResInfoData::foundCardFromDeck(const CardPtr& card) const {
  for (int line = 0; line < DEFENCE_LINES; ++line) {
    if (lines_[line].hasCardInstance(card)) return line + 1;
  }
  return std::nullopt;
}

DefenceLibraryEntry ResInfoData::entryOf(const CardPtr& card) const {
  const DeckProxy& decks = retrieveDeckProxy();
  return {.id = card->id,
          .pick = decks.hasPickDeck(card->id),
          .arena = hasCardMark(CardMark::ARENA, card->id),
          .power = card->baseProperty().power,
          .unit = card};
}

void ResInfoData::prepare() {
  sort_library_.clear();
  for (const CardPtr& card : unit_library_) {
    if (card && canDefend(*card)) sort_library_.push_back(entryOf(card));
  }
  onSort();
}

// Cards in a saved deck come first, then those with the arena mark, then the higher score. One
// point of power weighs as much as 100 of id: power 5 with id 20 scores 520 and precedes power 4
// with id 90, at 490.
void ResInfoData::onSort() {
  std::ranges::stable_sort(sort_library_, [](const DefenceLibraryEntry& a, const DefenceLibraryEntry& b) {
    if (a.pick != b.pick) return a.pick;
    if (a.arena != b.arena) return a.arena;
    return a.power * 100 + a.id > b.power * 100 + b.id;
  });
}

Verdict ResInfoData::addUnitToDeck(int line, const CardPtr& card) {
  if (line < 1 || line > DEFENCE_LINES || !card) return refuse("DECK_LEVEL_NOT_MATCH");
  ResInfoDeckVO& deck = lines_[line - 1];
  if (Verdict checked = deck.addCardCheck(*card); !checked) return checked;
  deck.unit_list.push_back(card);
  deck.modify = true;
  const auto found = std::ranges::find(sort_library_ | std::views::reverse, card, &DefenceLibraryEntry::unit);
  // A reverse iterator's base lies one element past the one it refers to, hence the step before
  // converting it for erase.
  if (found != sort_library_.rend()) sort_library_.erase(std::next(found).base());
  return ALLOWED;
}

void ResInfoData::removeCardFromDeck(int line, const CardPtr& card) {
  if (line < 1 || line > DEFENCE_LINES) return;
  ResInfoDeckVO& deck = lines_[line - 1];
  // A card that is not in the line must not reach the library below, or it would be listed there
  // twice.
  if (std::erase(deck.unit_list, card) == 0) return;
  deck.modify = true;
  sort_library_.push_back(entryOf(card));
  onSort();
}

// The cost is checked before anything moves, so a newcomer that is too expensive leaves the old
// card in place. The removal then frees the slot that addUnitToDeck needs in a full line.
Verdict ResInfoData::replaceCardFromDeck(int line, const CardPtr& old_card, const CardPtr& new_card) {
  if (line < 1 || line > DEFENCE_LINES || !old_card || !new_card) return refuse("DECK_LEVEL_NOT_MATCH");
  if (Verdict checked = lines_[line - 1].replaceCardCheck(*old_card, *new_card); !checked) return checked;
  removeCardFromDeck(line, old_card);
  return addUnitToDeck(line, new_card);
}

void ResInfoData::drawBackAll() {
  for (ResInfoDeckVO& deck : lines_) deck.cleanDeck();
  // Rebuilding from all offered cards brings back those that stood in the lines, with their deck
  // and arena marks read afresh.
  prepare();
}

// The list must already be in this order, because the place is found by binary search; a card
// equal in cost and race goes after those present.
void ResInfoData::sortInsert(std::vector<CardPtr>& list, const CardPtr& card) {
  if (!card || std::ranges::find(list, card) != list.end()) return;
  const auto order = [](const CardPtr& card) { return std::pair(card->baseProperty().power, card->info->race); };
  list.insert(std::ranges::upper_bound(list, order(card), {}, order), card);
}

// ---- The castle's line-up

void ResInfoProxy::requestInfo() {
  request(*this, pb::CSSetDefenceCmd_info).send([this](const pb::set_defence::InfoRsp& reply) {
    card_list_.assign(reply.defence().cards().begin(), reply.defence().cards().end());
    laird_id_ = reply.defence().lordid();
  });
}

void ResInfoProxy::save(std::vector<int> cards, int laird_id) {
  // Copied before the members are overwritten, and captured by value below because the reply
  // arrives after this method has returned.
  const std::vector<int> before = card_list_;
  const std::optional<int> laird_before = laird_id_;
  card_list_ = std::move(cards);
  laird_id_ = laird_id;
  auto saving = request(*this, pb::CSSetDefenceCmd_saveInfo);
  auto& defence = *saving->mutable_defence();
  for (const int id : card_list_) defence.add_cards(id);
  defence.set_defencenum(DEFENCE_LINES);
  defence.set_lordid(laird_id);
  const auto restore = [this, before, laird_before] {
    card_list_ = before;
    laird_id_ = laird_before;
    announce();
  };
  // A refusal can come as a failed request or as a reply with a non-zero result; both show the
  // error and restore the earlier line-up.
  saving
      .onFailure([restore](int result) {
        showErrorInfo(result);
        restore();
      })
      .send([restore](const pb::set_defence::SaveInfoRsp& reply) {
        if (reply.result() == 0) return;
        showErrorInfo(reply.result());
        restore();
      });
  announce();
}

void ResInfoProxy::announce() const { sendNotification(NOTI_BIG_MAP_DEFENCE_CHANGED, homeArgs()); }

bool ResInfoProxy::hasDeck(int card_id) const { return std::ranges::find(card_list_, card_id) != card_list_.end(); }

DefenceViewArgs ResInfoProxy::homeArgs(bool with_lords) const {
  const DeckProxy& decks = retrieveDeckProxy();
  DefenceViewArgs args{.restype = RES_TYPE_HOME, .unit_list = decks.getLibraryUnitList(), .card_list = card_list_};
  // Pads the copy with zeros to 16 slots, or cuts a longer list; the stored list keeps its length.
  args.card_list.resize(DEFENCE_SLOTS, 0);
  if (!with_lords) return args;
  args.map_lv = retrievePlayerProxy().playerLevel();
  args.laird_id = getLairdID();
  args.laird_list = decks.getLibraryLairdList();
  return args;
}

}  // namespace tarvo
