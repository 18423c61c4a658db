// DeckProxy: the owned cards, and the lists that screens make of them.
#include <algorithm>
#include <tuple>

#include "base/log.h"
#include "base/lookup.h"
#include "base/random.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/magic_data_config.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"

#include "models/deck/card_marks.h"
#include "models/player/player_proxy.h"
#include "models/screens/reveal_queue.h"
#include "proto/common.pb.h"

namespace tarvo {
namespace {

// Bases up to this id are no lords that a deck can have.
constexpr int LAST_PLAIN_BASE_ID = 513;
// Costs from this one up share a single filter value.
constexpr int TOP_COST_BUCKET = 6;
// They do not walk about the town.
constexpr int STAY_AT_HOME_IDS[] = {48, 63};

// A race or cost of 0 lets every unit pass. A unit of power 9 counts as 6, so the filter 6 finds
// it, and a cost filter above 6 finds nothing.
bool passesFilter(const UnitInfoRow& unit, int race, int cost) {
  return (race == 0 || unit.race == race) && (cost == 0 || std::min(unit.power, TOP_COST_BUCKET) == cost);
}

std::vector<CardPtr> highestIdFirst(const std::map<int, CardPtr>& library) {
  std::vector<CardPtr> cards;
  for (auto entry = library.rbegin(); entry != library.rend(); ++entry) cards.push_back(entry->second);
  return cards;
}

// Nothing for a card that the tables lack.
std::optional<bool> isVisibleCard(int id) {
  // The answer has three cases: a hidden card (false) is still stored by parseCardInfo, while one
  // that neither table knows is refused.
  if (const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, id)) return hero->visible == 1;
  if (const MagicDataRow* magic = configReader().read(MAGIC_DATA_CONFIG, id)) return magic->visble == 1;
  logWarn("Receive error card id {} from server", id);
  return std::nullopt;
}

// Heroes that can be activated, then the owned cards with those in use first, then the rest by pieces held.
auto galleryOrder(const DeckProxy& library, const CardListEntry& card) {
  const bool is_magic = card.config->type == UNIT_TYPE_MAGIC;
  const auto pieces = card.have || is_magic ? DeckProxy::PieceCheck{} : library.checkCanActiveByPiece(card.id);
  // Tuples compare from left to right and false sorts before true, so a negated flag puts its
  // holders first; negated numbers put the largest first, as 30 pieces before 10. Heroes with
  // enough pieces get 0 there, so their order falls to the later members. The id at the end keeps
  // keys of different cards distinct, which getCardsFromAll needs because it uses them as map
  // keys.
  return std::tuple(!pieces.enough, !card.have, pieces.enough ? 0 : -pieces.held,  //
                    !card.pick, !card.arena, !card.editer, !card.ma,               //
                    is_magic, card.config->type, card.have ? -card.unit->level : 0, card.config->power, card.id);
}

}  // namespace

void DeckProxy::onCreate() {
  // The decks are built from the table before the player's current one is selected.
  for (const DeckInfoRow& row : configReader().rows(DECK_INFO_CONFIG)) {
    normal_.decks.push_back(std::make_shared<DeckVO>(row));
  }
  normal_.select(retrievePlayerProxy().playerData().curr_deck_id);
  listenForCards();
  retrieveRevealQueue().setShower(Reveal::NEW_CARD, *this, [this](int card_id) { displayNewCardLayer(card_id); });
}

// Only the ready flags are cleared; the libraries and decks stay as they are.
void DeckProxy::reset() { card_data_ready_ = deck_data_ready_ = false; }

// By the id's range alone: the plain bases stored in the unit library share the lords' range and are never found here.
CardPtr DeckProxy::dataCardUnitByID(int id) const {
  return utils::isLairdIdRange(id) ? dataLairdByID(id) : lookupOr(unit_library_, id, nullptr);
}

CardPtr DeckProxy::dataLairdByID(int id) const { return lookupOr(laird_library_, id, nullptr); }

void DeckProxy::insertInLibraryOrder(std::vector<CardPtr>& cards, const CardPtr& card) {
  // Compares pointers, not ids. It keeps a card single when several races of one search let it
  // pass.
  if (std::ranges::count(cards, card) > 0) return;
  const auto order = [](const CardPtr& of) { return std::pair(of->baseProperty().power, of->info->race); };
  // The list must already be in order of power and then race. The card goes before the first one
  // that ranks strictly higher, so equals stay in order of arrival: a (3,1) goes after another
  // (3,1) and before a (3,2).
  cards.insert(std::ranges::find_if(cards, [&](const CardPtr& other) { return order(other) > order(card); }), card);
}

std::vector<CardPtr> DeckProxy::getCardLibrary(int race, int cost) const {
  return getCardLibraryByRacesAndPower({race}, cost);
}

std::vector<CardPtr> DeckProxy::getCardLibraryByRacesAndPower(const std::vector<int>& races, int cost) const {
  std::vector<CardPtr> cards;
  // The order of the races does not group the result, which is sorted by power first. An empty
  // list of races gives no cards, while a race of 0 gives all that pass the cost.
  for (const int race : races) {
    for (const auto& [id, card] : unit_library_) {
      if (card->visible && !utils::inBuildingIdRange(id) && passesFilter(*card->info, race, cost)) {
        insertInLibraryOrder(cards, card);
      }
    }
  }
  return cards;
}

CardListEntry DeckProxy::listEntry(int id, const UnitInfoRow& unit) const {
  CardListEntry entry{.id = id, .have = hasDeck(id), .config = &unit};
  if (!entry.have) return entry;
  // galleryOrder reads the level through this pointer, so an id that hasDeck() accepts must also
  // be found by dataCardUnitByID().
  entry.unit = dataCardUnitByID(id);
  entry.pick = hasPickDeck(id);
  entry.arena = hasCardMark(CardMark::ARENA, id);
  // A magic card can be marked as picked or for the arena, but not for these two.
  entry.editer = !utils::inMagicIdRange(id) && hasCardMark(CardMark::MAP_DEFENCE, id);
  entry.ma = !utils::inMagicIdRange(id) && hasCardMark(CardMark::MASTER_ARENA, id);
  entry.up = entry.pick || entry.arena || entry.editer || entry.ma;
  return entry;
}

std::vector<CardListEntry> DeckProxy::getCardsFromAll(int race, int cost, bool owned_only, bool heroes_only) const {
  // The map sorts the entries as they are added. The call inside decltype only names the key's
  // type and is never run, so its empty entry does no harm.
  std::map<decltype(galleryOrder(*this, {})), CardListEntry> ordered;
  const auto add = [&](int id, int unit_id) {
    const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_id);
    if (!unit || !passesFilter(*unit, race, cost) || (owned_only && !hasDeck(id))) return;
    const CardListEntry entry = listEntry(id, *unit);
    ordered.emplace(galleryOrder(*this, entry), entry);
  };
  for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) {
    if (hero.visible == 1) add(hero.hero_id, hero.unit_id);
  }
  for (const MagicDataRow& magic : configReader().rows(MAGIC_DATA_CONFIG)) {
    if (magic.visble == 1 && !heroes_only) add(magic.magic_id, magic.unit_id);
  }

  std::vector<CardListEntry> entries;
  for (const auto& [order, entry] : ordered) entries.push_back(entry);
  return entries;
}

std::vector<LairdListEntry> DeckProxy::getAllLairds(const std::vector<int>& ids_in_use) const {
  std::map<int, LairdListEntry> by_id;
  // The table has one row for each lord and star, gathered here into one entry per lord.
  for (const LairdDataRow& row : configReader().rows(LAIRD_DATA_CONFIG))
    by_id[row.laird_id].star_configs[row.star] = &row;

  std::vector<LairdListEntry> lords;
  for (auto& [id, lord] : by_id) {
    lord.laird_id = id;
    lord.has = laird_library_.contains(id);
    // A lord that the player lacks is shown through a unit made for the list, which does not enter
    // the library.
    lord.unit = lord.has ? dataLairdByID(id) : makeUnitDataByID(id);
    lord.in_use = std::ranges::count(ids_in_use, id) > 0;
    if (!lord.unit) {
      logWarn("[DeckProxy] The lord {} has stars but no unit", id);
      continue;
    }
    lords.push_back(std::move(lord));
  }
  for (const auto& [id, lord] : laird_library_) {
    // Such a lord is only logged and is missing from the returned list.
    if (!by_id.contains(id)) logWarn("[DeckProxy] The lord {} has no stars", id);
  }
  // Owned lords move to the front; within both groups the order by id remains.
  std::ranges::stable_partition(lords, &LairdListEntry::has);
  return lords;
}

std::vector<CardPtr> DeckProxy::getLibraryUnitList() const { return highestIdFirst(unit_library_); }

std::vector<CardPtr> DeckProxy::getLibraryLairdList() const { return highestIdFirst(laird_library_); }

std::vector<LordInfo> DeckProxy::getLairdInfoList() const {
  std::vector<LordInfo> lords;
  for (const CardPtr& lord : getLibraryLairdList()) lords.push_back({lord->id, lord->level, lord->star});
  return lords;
}

// Counts everything in the unit library that is not magic, at this level or above. Lords in their
// own library are left out.
int DeckProxy::getHeroNumByLevel(int level) const {
  return static_cast<int>(std::ranges::count_if(
      unit_library_, [level](const auto& entry) { return !entry.second->isMagic() && entry.second->level >= level; }));
}

CardPtr DeckProxy::randomUnit(const std::set<int>& excluded) const {
  std::vector<CardPtr> heroes = getLibraryUnitList();
  std::erase_if(heroes, [&excluded](const CardPtr& card) {
    return !card->visible || card->isMagic() || excluded.contains(card->id) ||
           std::ranges::count(STAY_AT_HOME_IDS, card->id) > 0;
  });
  // With no heroes left the upper bound below would be -1, so the empty case has to leave first.
  if (heroes.empty()) return nullptr;
  return heroes[static_cast<std::size_t>(randomInt(0, static_cast<int>(heroes.size()) - 1))];
}

CardPtr DeckProxy::makeUnitDataByID(int id, int level) {
  if (utils::inMagicIdRange(id)) return UnitData::initializeByLevel(configReader(), id, {.level = level});
  const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, id);
  // A card without an upgrade row, or with a negative initial star, starts at star 0.
  const int star = row ? std::max(row->initial_star, 0) : 0;
  return UnitData::initializeByLevel(configReader(), id, {.level = level, .star = star, .building_lv = 1});
}

int DeckProxy::getCardsCEValue() const {
  // The sum is cached until storeCard() resets it, so other code that changes a card in the unit
  // library has to reset it too. Lords do not count.
  if (!cards_ce_value_) {
    cards_ce_value_ = 0;
    for (const auto& [id, card] : unit_library_) *cards_ce_value_ += card->combat_effectiveness;
  }
  return *cards_ce_value_;
}

void DeckProxy::chcekCardsCEValue() const { retrievePlayerProxy().checkCEValue(); }

CardPtr DeckProxy::parseCardInfo(const TarvoProto::Card& card) {
  const std::optional<bool> visible = isVisibleCard(card.baseinfo().id());
  return visible ? storeCard(card, *visible) : nullptr;
}

CardPtr DeckProxy::storeCard(const TarvoProto::Card& card, bool visible) {
  // The message does not carry the building level; the average of the training buildings stands in
  // for it.
  const CardPtr sent = utils::makeCardFromInfo(card, retrieveBuildingProxy().trainBuildingAvgLevel());
  if (!sent) return nullptr;
  sent->visible = visible;
  cards_ce_value_.reset();

  // A lord with an id of 513 or less goes to the unit library, 514 and above to the lords'.
  // dataCardUnitByID() looks for every id of the lords' range in the latter alone.
  Library& library = sent->isLaird() && sent->id > LAST_PLAIN_BASE_ID ? laird_library_ : unit_library_;
  const auto [stored, is_new] = library.try_emplace(sent->id, sent);
  // An owned card is overwritten in place, not replaced, so holders of the shared pointer see the
  // new values. That includes the visible flag, which is why it is set on the sent card first.
  if (!is_new) *stored->second = *sent;
  return stored->second;
}

void DeckProxy::chgUnitLibrary(const std::vector<int>& card_ids) {
  for (const int id : card_ids) {
    // Skips ids that are already owned or that the tables lack. A hidden card still passes, since
    // only the presence of an answer is tested.
    if (dataCardUnitByID(id) || !isVisibleCard(id).has_value()) continue;
    getCardInfo(id);
    insertActivate(id);
  }
}

}  // namespace tarvo
