/*
 * Carries one camp's cards and power from set-up to removal. initialize fills the pile,
 * randomizeDeck shuffles it and buildHandList numbers and deals it, in that order, since each
 * works on the pile the step before has left. From then on update regenerates power and draws,
 * while plays, skills and operations move cards between the lists through takeOut and an
 * insertion. The gauge holds the power, and reservations_ the cost of plays not yet echoed.
 * Changes reach the rest of the battle as events.
 */
#include "battle/deck/deck_data.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/core/battle_random.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/battle_param_config.h"
#include "config/tables/laird_attr_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/treasure_lv_config.h"

namespace tarvo {
namespace {

constexpr std::string_view POWER_SOUND = "get_power.mp3";

template <typename Predicate>
CardPtr findCard(const CardList& cards, Predicate matches) {
  const auto found = std::ranges::find_if(cards, [&](const CardPtr& card) { return matches(*card); });
  // The pointer is returned by value, so it stays good after the temporary list that getAllList
  // builds for the finders is gone. No match gives null.
  return found == cards.end() ? nullptr : *found;
}

LordAttrs sumLordPoints(const ConfigReader& config, const std::vector<LordInfo>& lords) {
  LordAttrs points;
  for (const LordInfo& lord : lords) {
    const LairdDataRow* row = config.read(LAIRD_DATA_CONFIG, lairdDataKey(lord.id, lord.star));
    // A lord whose id and star have no row adds no points.
    if (row) points = {points.atk + row->atk, points.def + row->def, points.ap + row->ap, points.apdef + row->apdef};
  }
  return points;
}

}  // namespace

void DeckData::initialize(const CampSetup& setup) {
  const ConfigReader& config = engine_.config();
  for (const UnitData& card : setup.deck) org_deck_list_.push_back(asRecorded(config, card));
  if (setup.laird_unit) lords_.lord = asRecorded(config, *setup.laird_unit);
  lords_.owned = setup.laird_info_list;
  lords_.treasures = setup.treasure_info_list;
  calculateLordsAttrs();

  // The arena returns before readParameters, so actived_ stays false and update does nothing.
  if (engine_.mode() == MODE_ARENA) {
    deck_list_orig_ = org_deck_list_;
    return;
  }
  // The two lists share their cards, so the reset below shows in org_deck_list_ too.
  deck_list_ = org_deck_list_;
  for (const CardPtr& card : deck_list_) card->reset();
  readParameters();
}

// Without a type or its row the limits stay 0 and actived_ false: no hand room, no regeneration
// and no draws.
void DeckData::readParameters() {
  if (!terms_.param_type) return;
  const BattleParamRow* row = BattleParamConfig::getConfigByType(engine_.config(), *terms_.param_type);
  if (!row) return logError("no battle parameters of type {}", static_cast<int>(*terms_.param_type));
  actived_ = true;
  hand_limit_ = row->hand_limit;
  people_limit_ = row->people_limit;
  begin_cards_ = row->begin_cards;
  // The table counts in thousandths: 2500 becomes 2.5. The first scheduled draw comes after one
  // full interval.
  next_card_time_ = card_interval_ = row->card_interval / 1000.0;
  // In resource battles the gauge does not regenerate, and a player level without a row opens with
  // 0 power.
  if (engine_.mode() == MODE_RESOURCE) {
    const auto* level = engine_.config().read(PLAYER_LEVEL_CONFIG, terms_.player_level);
    gauge_ = PowerGauge(*row, level ? level->attack_intial_cost : 0, false);
  } else {
    gauge_ = PowerGauge(*row, row->power, true);
  }
}

// Each bonus is the table's value times the points summed over all owned lords: lords with 30 and
// 20 atk and a row value of 2 give 100. An attribute without a row keeps its present value.
void DeckData::calculateLordsAttrs() {
  if (lords_.owned.empty()) return;
  const LordAttrs points = sumLordPoints(engine_.config(), lords_.owned);
  for (const LairdAttrRow& row : engine_.config().rows(LAIRD_ATTR_CONFIG)) {
    if (row.type == LORD_ATTR_ATK) lords_.attrs.atk = row.value * points.atk;
    if (row.type == LORD_ATTR_DEF) lords_.attrs.def = row.value * points.def;
    if (row.type == LORD_ATTR_AP) lords_.attrs.ap = row.value * points.ap;
    if (row.type == LORD_ATTR_APDEF) lords_.attrs.apdef = row.value * points.apdef;
  }
}

// Draws cards without replacement from the engine's shared sequence. Every card takes one draw,
// even the last, so the number and order of these calls shift whatever is drawn from the sequence
// later.
void DeckData::randomizeDeck() {
  if (terms_.replay) return;
  CardList left = std::exchange(deck_list_, {});
  while (!left.empty()) {
    // mRandom counts places from 1, hence the subtraction before it becomes an offset.
    const auto picked = left.begin() + (engine_.randomSequence().mRandom(1, static_cast<int>(left.size())) - 1);
    deck_list_.push_back(*picked);
    left.erase(picked);
  }
}

void DeckData::buildHandList() {
  deck_list_orig_ = deck_list_;
  // A replay knows the cards in this order only, and skills may pick from the list by place.
  org_deck_list_ = deck_list_;
  cur_deck_index_ = 0;
  // Numbers run from 1, because addCardToHandList takes 0 for a card without a number. Afterwards
  // cur_deck_index_ equals the size of the pile, which the next line relies on.
  for (const CardPtr& card : deck_list_) card->deck_index = ++cur_deck_index_;
  // The smallest of the three bounds the deal: with 4 opening cards, a hand limit of 6 and a pile
  // of 3, all 3 are dealt and the iterator stays within the list.
  const auto dealt = deck_list_.begin() + std::min({begin_cards_, hand_limit_, cur_deck_index_});
  hand_list_.assign(deck_list_.begin(), dealt);
  deck_list_.erase(deck_list_.begin(), dealt);
  engine_.events().fireEvent(EVENT_DRAW_CARD, *this);
}

void DeckData::buildTreasureSkills(BattleUnit& lord) const {
  for (const TreasureInfo& treasure : lords_.treasures) {
    const auto* info = engine_.config().read(TREASURE_INFO_CONFIG, treasure.id);
    // The level takes the last two digits of the key below: treasure 12 at level 7 reads 1207.
    // Level 100 would give 1300 and run into the keys of treasure 13.
    if (!info || treasure.level <= 0 || treasure.level >= 100) continue;
    const auto* level = engine_.config().read(TREASURE_LV_CONFIG, treasure.id * 100 + treasure.level);
    if (!level) continue;
    lord.addSkill(info->skill_ult, treasure.level, true);
    // Bounded by the row's count and by the array's size, so a large skill_num cannot read past
    // the end.
    for (int slot = 0; slot < level->skill_num && slot < std::ssize(info->skill); ++slot) {
      lord.addSkill(info->skill[slot], 1, true);
    }
  }
}

void DeckData::update(double dt) {
  if (!actived_ || !is_update_) return;
  regenerate(dt);
  drawOnSchedule(dt);
}

void DeckData::regenerate(double dt) {
  // advancePhase stands first so that the other camp's clock advances as well; only the event is
  // limited to the local camp.
  if (gauge_.advancePhase(dt) && isLocal()) engine_.events().fireEvent(EVENT_DOUBLE_ENERGY, *this);
  if (gauge_.earn(dt)) announcePower(true);
}

// While a card waits in next_card_ the draw clock stands still, and each tick just retries that
// card.
void DeckData::drawOnSchedule(double dt) {
  if (next_card_) return drawCard();
  if ((next_card_time_ -= dt) > 0) return;
  // Adding the interval keeps the overshoot: with an interval of 2, a clock at -0.15 goes to 1.85.
  next_card_time_ += card_interval_;
  if (handHasRoom()) return drawCard();
  if (deck_list_.empty()) return;
  // The hand is full, so the top card leaves the pile and waits. It will enter the hand before any
  // other scheduled card.
  next_card_ = deck_list_.front();
  deck_list_.erase(deck_list_.begin());
}

void DeckData::onRemoved() {
  for (const CardPtr& card : getAllList()) card->reset();
  // getAllList leaves out the graveyard, hence a second loop.
  for (const CardPtr& card : graveyard_list_) card->reset();
  reservations_.clear();
  lords_.lord.reset();
  lords_.owned.clear();
  lords_.treasures.clear();
}

void DeckData::addPower(int amount) {
  const int old_power = power();
  gauge_.add(amount);
  // The gauge clamps, so a gain at the limit is no rise and plays no sound, but the event still
  // fires.
  announcePower(power() > old_power);
}

void DeckData::announcePower(bool rose) {
  if (rose && isLocal()) engine_.observer().playSound(POWER_SOUND);
  engine_.events().fireEvent(EVENT_POWER_UP, *this);
}

std::optional<PickRefusal> DeckData::checkCard(const UnitData& card) const {
  // Measured against spendable power, so plays still on their way count as spent: 7 power with 4
  // reserved refuses a card that costs 5.
  if (spendablePower() < card.variables.power_realtime) return PICK_CARD_NOT_ENOUGH_POWER;
  const bool needs_room = card.unit_type != UNIT_TYPE_MAGIC && card.unit_type != UNIT_TYPE_LITTLE;
  if (needs_room && engine_.units().getPeopleCount(camp_) >= people_limit_) return PICK_CARD_OUT_OF_PEOPLE_LIMIT;
  return std::nullopt;
}

std::optional<PickRefusal> DeckData::pickCard(CardPtr card, bool is_player_robot) {
  if (const auto refusal = checkCard(*card)) return refusal;
  if (card->sending) {
    // Every client pays when the play comes back, so that all of them regenerate alike.
    reservations_.push_back({card, card->variables.power_realtime});
    // The power itself is unchanged, but the spendable part has fallen, and the event reports
    // that.
    announcePower(false);
    return std::nullopt;
  }
  pay(*card);
  handToGraveyard(card);
  engine_.events().fireEvent(EVENT_PICK_CARD, {card, camp_, is_player_robot});
  return std::nullopt;
}

// Skips checkCard, as the play is already decided. The gauge stops at 0, so a cost of 5 with 3
// power left takes 3.
void DeckData::doNetPickCard(CardPtr card) {
  // Dropped before paying, so that listeners to the power event do not see the cost counted twice.
  std::erase_if(reservations_, [&](const Reservation& reservation) { return reservation.card == card; });
  pay(*card);
  card->sending = false;
  handToGraveyard(card);
  const PickCardEvent event{.unit_data = card, .camp = camp_};
  engine_.events().fireEvent(EVENT_PICK_CARD, event);
  engine_.events().fireEvent(EVENT_NET_PICK_CARD, event);
}

void DeckData::releaseSending(const CardPtr& card) {
  // Clears the flag and tests its old value in one step; a card that was not being sent changes
  // nothing.
  if (!std::exchange(card->sending, false)) return;
  std::erase_if(reservations_, [&](const Reservation& reservation) { return reservation.card == card; });
  announcePower(false);
}

void DeckData::pay(const UnitData& card) {
  if (card.variables.power_realtime > 0) addPower(-card.variables.power_realtime);
}

int DeckData::reservedPower() const {
  int reserved = 0;
  for (const Reservation& reservation : reservations_) reserved += reservation.cost;
  return reserved;
}

// Tests the fixed maximum, not hand_limit_. A card that finds no place goes to the bottom of the
// pile and is not marked as derived.
bool DeckData::getACard(CardPtr card) {
  if (std::ssize(hand_list_) >= HANDLIST_MAX_LIMIT) {
    engine_.events().fireEvent(EVENT_CARD_OVERFLOW, card);
    pushACardToDeck(card);
    return false;
  }
  card->variables.is_derived = true;
  addCardToHandList(card);
  if (engine_.mode() != MODE_ARENA) announceGift(card);
  return true;
}

bool DeckData::graveyardToHand(CardPtr card) {
  // Tested before takeOut, so a refused card stays in the graveyard.
  if (std::ssize(hand_list_) >= HANDLIST_MAX_LIMIT) return false;
  takeOut(card);
  addCardToHandList(card);
  announceGift(card);
  return true;
}

bool DeckData::takeBack(const CardPtr& card) {
  if (std::ranges::count(graveyard_list_, card) == 0 || !graveyardToHand(card)) return false;
  // Refunded only once the card is back in the hand. The gauge's limit applies: a cost of 4 at 8
  // of 10 ends at 10.
  if (card->variables.power_realtime > 0) addPower(card->variables.power_realtime);
  return true;
}

void DeckData::announceGift(const CardPtr& card) const {
  if (isLocal()) engine_.events().fireEvent(EVENT_GET_A_CARD, card, static_cast<int>(hand_list_.size()));
}

void DeckData::drawCards(int count) {
  for (int drawn = 0; drawn < count; ++drawn) drawCard();
}

void DeckData::drawCard() {
  // Asked before the card is copied out: a card waits for room at every tick that the hand is full.
  if (!handHasRoom()) return;
  if (next_card_ || !deck_list_.empty()) deckToHand(next_card_ ? next_card_ : deck_list_.front());
}

// Null is accepted, since popCard passes on the result of a failed search. The card comes by value
// because takeOut erases the list's own pointer, and a reference into the list would not survive
// that.
bool DeckData::deckToHand(CardPtr card) {
  if (!card || !handHasRoom()) return false;
  takeOut(card);
  addCardToHandList(std::move(card));
  engine_.events().fireEvent(EVENT_DRAW_CARD, *this);
  return true;
}

void DeckData::handToGraveyard(CardPtr card) {
  takeOut(card);
  graveyard_list_.push_back(std::move(card));
}

void DeckData::popCard(int card_id) { deckToHand(findCardByMonsterId(card_id)); }

// Callers pass a pointer of their own, not an element of these lists, as it is still compared
// after the erasing.
void DeckData::takeOut(const CardPtr& card) {
  for (CardList* list : {&hand_list_, &deck_list_, &graveyard_list_}) std::erase(*list, card);
  if (next_card_ == card) next_card_.reset();
}

// The card must already be out of the lists. Otherwise the search would find the card itself and
// renumber it, and operations naming its old index would miss it.
void DeckData::addCardToHandList(CardPtr card) {
  // Operations name a card by its index, so a copy of a card may not keep that of its original.
  const bool taken = findCardByDeckIndex(card->deck_index) != nullptr;
  // After 8 cards were numbered, a copy that carries 3 while 3 is still held becomes 9.
  if (card->deck_index == 0 || taken) card->deck_index = ++cur_deck_index_;
  hand_list_.push_back(std::move(card));
}

CardList DeckData::getAllList() const {
  // The order matters to the finders: among cards with the same id, one in the hand is found
  // before one in the pile.
  CardList cards = hand_list_;
  if (next_card_) cards.push_back(next_card_);
  cards.insert(cards.end(), deck_list_.begin(), deck_list_.end());
  return cards;
}

CardPtr DeckData::findCardByDeckIndex(int deck_index) const {
  return findCard(getAllList(), [&](const UnitData& card) { return card.deck_index == deck_index; });
}

CardPtr DeckData::findCardByMonsterId(int card_id) const {
  return findCard(getAllList(), [&](const UnitData& card) { return card.id == card_id; });
}

bool DeckData::isLocal() const { return camp_ == engine_.localCamp(); }

}  // namespace tarvo
