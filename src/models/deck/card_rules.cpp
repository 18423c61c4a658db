// DeckProxy: whether a card can be raised or activated now, and with what.
#include <algorithm>
#include <span>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/id_ranges.h"
#include "config/table_lookups.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/equip_info_config.h"
#include "config/tables/equip_lv_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_lv_config.h"
#include "config/tables/hero_star_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/laird_lv_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/rune_lv_gold_config.h"
#include "config/tables/rune_step_config.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"

namespace tarvo {
namespace {

// How heroes and lords differ in levelling up.
struct LevelRule {
  int item_id;
  // A position in the parameter table, not the experience itself; itemsForNextLevel looks the
  // value up.
  int item_exp_param;
  const char* at_highest_level;
  const char* at_player_level;
  // heroUpgrade compares verdicts with this text to decide on a partial upgrade, so a text changed
  // in the two rules below must be changed there too.
  const char* too_few_items;
};

constexpr LevelRule HERO_LEVELS{ITEM_EXP_SCROLL_ID, Param::HERO_SCROLL_EXP, "CARD_LEVEL_ERROR", "CARD_LEVEL_TOO_MUCH",
                                "CARD_UPGRADE_MATERIAL_NOT_ENOUGH"};
constexpr LevelRule LAIRD_LEVELS{ITEM_ID_LAIRD_EXP, Param::LAIRD_ITEM_EXP, "LAIRD_MAX_LEVEL_TIPS",
                                 "LAIRD_LEVEL_TOO_MUCH", "LAIRD_UPGRADE_RES_NOT_ENOUGH"};

int param(int position) { return configReader().param(position); }
int playerLevel() { return retrievePlayerProxy().playerLevel(); }

ItemCheck checkItems(const std::vector<int>& item_ids, int need, bool fetch) {
  return retrieveItemManagerProxy().checkItemInfoAndTryFetchIfNeed(item_ids, need, fetch);
}

// Reaching the level is enough: with a limit of 10, level 10 passes and level 9 is refused. The
// limit goes along as the argument of the refusal text.
Verdict opensAt(int level_param, std::string refusal) {
  return playerLevel() < param(level_param) ? refuse(std::move(refusal), param(level_param)) : ALLOWED;
}

// Nothing when the card's level has no row.
template <typename Row>
std::optional<int> itemsForNextLevel(const UnitData& card, const TableRef<Row>& levels, const LevelRule& rule) {
  const Row* row = configReader().read(levels, card.level);
  if (!row) return std::nullopt;
  // At least 1, since the value is a divisor below and a zero in the table would crash the
  // division.
  const int item_exp = std::max(param(rule.item_exp_param), 1);
  // Rounds up, because part of an item cannot be spent. A row of 1000 with 250 already gained and
  // 100 per item leaves 750, and (750 + 99) / 100 gives 8.
  return (row->exp - card.exp + item_exp - 1) / item_exp;
}

// The order of the tests decides which text the player gets. An empty need means that the level
// has no row and is treated like the highest level.
Verdict checkLevelUp(const UnitData& card, std::optional<int> need, const LevelRule& rule, WhenShort when_short) {
  if (card.level >= param(Param::CARD_LEVEL_MAX) || !need) return refuse(rule.at_highest_level);
  // The card may rise only while it is below the player's level; at equal levels it is refused.
  if (playerLevel() <= card.level) return refuse(rule.at_player_level);
  const int held = utils::getItemCountFromBag(rule.item_id);
  // Holding some items but too few gives a text, which heroUpgrade turns into a partial upgrade.
  // Holding none goes on to the window or the fetch below and ends in a refusal without text.
  if (held > 0) return held < *need ? refuse(rule.too_few_items) : ALLOWED;
  if (when_short == WhenShort::SHOW) openView(ITEMS_LIST_LAYER, {{BagItemVO(rule.item_id, 0, *need)}});
  if (when_short == WhenShort::FETCH) retrieveItemManagerProxy().tryFetchItem(rule.item_id);
  return refuse();
}

// The card's first piece item with the held and the needed count.
ItemList missingPieces(const std::vector<int>& piece_ids, ItemCheck pieces) {
  // front() needs a filled list, so callers must test for an empty one first.
  return {BagItemVO(piece_ids.front(), pieces.held, pieces.need)};
}

// ALLOWED implies that the card is not null, and the callers dereference it on that ground.
Verdict checkHasRunes(const CardPtr& card) {
  if (!card) return refuse("CARD_ID_NOT_EXIST");
  return card->isMagic() ? refuse("CARD_MAGCI_NOT_GRADATION") : ALLOWED;
}

// Passes when one of the runes can rise and is paid for.
Verdict checkStrengthen(std::span<const Rune> runes, int card_level, bool fetch) {
  // Tells the two refusals apart: no rune may rise at all, or some may but the gold is short.
  bool can_rise = false;
  for (const Rune& rune : runes) {
    // Empty slots have id 0, and a rune cannot pass the card's level. On a level 20 card a rune at
    // 20 is skipped and one at 19 is considered.
    if (rune.id == 0 || rune.strengthen >= card_level) continue;
    can_rise = true;
    const RuneLvGoldRow* price = configReader().read(RUNE_LV_GOLD_CONFIG, rune.strengthen);
    // A missing price row counts as not payable, yet the rune still counts as able to rise.
    if (price && price->gold <= retrievePlayerProxy().playerGold()) return ALLOWED;
  }
  if (!can_rise) return refuse("CARD_RUNE_LEVEL_ERROR");
  // Gold is fetched only when a rune could use it, not when all are at their limit.
  if (fetch) retrieveItemManagerProxy().tryFetchItem(ITEM_ID_GOLD);
  return refuse("CARD_RUNE_GOLD_ERROR");
}

// A missing item that hero battles cannot supply ends the search with NONE. A rune level that is
// too low, or a shortage that battles can fill, only lowers the result from PAID to REACHABLE.
RuneReadiness readinessOf(const Rune& rune) {
  if (rune.gradation >= RUNE_GRADATION_MAX) return RuneReadiness::REACHABLE;
  const RuneStepRow* step = configReader().read(RUNE_STEP_CONFIG, runeStepKey(rune.id, rune.gradation));
  if (!step) return RuneReadiness::PAID;
  bool paid = rune.strengthen >= step->need_rune_lv;
  for (std::size_t i = 0; i < step->resource_id.size(); ++i) {
    // Ids and amounts are parallel lists, so entry i of one belongs to entry i of the other.
    if (retrievePlayerProxy().numberByItemID(step->resource_id[i]) >= step->resource_num[i]) continue;
    if (!utils::isCanFetchResourceByHeroBattle(step->resource_id[i])) return RuneReadiness::NONE;
    paid = false;
  }
  return paid ? RuneReadiness::PAID : RuneReadiness::REACHABLE;
}

// Magic cards have no row: they are neither activated nor pieced.
const CardUpgradeRow* upgradeRow(int card_id) {
  const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, card_id);
  if (!row) logDebug(" can not find card id:{} by card-upgrade-config", card_id);
  return row;
}

}  // namespace

Verdict DeckProxy::checkHeroUpgrade(int card_id, WhenShort when_short) const {
  // Has to come first, because the pointer on the next line is dereferenced without a test.
  if (!hasDeck(card_id)) return refuse("CARD_ID_NOT_EXIST");
  const UnitData& card = *dataCardUnitByID(card_id);
  return checkLevelUp(card, itemsForNextLevel(card, HERO_LV_CONFIG, HERO_LEVELS), HERO_LEVELS, when_short);
}

Verdict DeckProxy::checkLairdUpgrade(int laird_id, WhenShort when_short) const {
  const CardPtr lord = dataLairdByID(laird_id);
  if (!lord) return refuse("LAIRD_NOT_HAS");
  return checkLevelUp(*lord, itemsForNextLevel(*lord, LAIRD_LV_CONFIG, LAIRD_LEVELS), LAIRD_LEVELS, when_short);
}

// Returns 0 both for a card that is not owned and for a level without a row, so 0 does not mean
// that the next level is free.
int DeckProxy::getHeroUpNeedExpItemNumber(int card_id) const {
  return hasDeck(card_id) ? itemsForNextLevel(*dataCardUnitByID(card_id), HERO_LV_CONFIG, HERO_LEVELS).value_or(0) : 0;
}

Verdict DeckProxy::checkCardOpenStarUp() const {
  return opensAt(Param::STAR_UP_OPEN_LEVEL, "CARD_EQUIP_LEVEL_NOT_ENOUGH");
}

// Ownership, opening level and highest star are settled before the pieces, so nothing is fetched
// and no window opens for a card that could not rise anyway.
Verdict DeckProxy::checkHeroUpStar(int card_id, WhenShort when_short) const {
  if (!hasDeck(card_id)) return refuse("CARD_ID_NOT_EXIST");
  if (Verdict open = checkCardOpenStarUp(); !open) return open;
  const UnitData& card = *dataCardUnitByID(card_id);
  if (card.star >= param(Param::CARD_STAR_MAX)) return refuse("CARD_STAR_ERROR");

  const std::vector<int> piece_ids = cardResIDs(card_id);
  const ItemCheck pieces = checkItems(piece_ids, heroStarUpNeedRes(card, card.star), when_short == WhenShort::FETCH);
  if (pieces) return ALLOWED;
  // The test for an empty list also protects missingPieces, which reads the first id.
  if (when_short != WhenShort::SHOW || piece_ids.empty()) return refuse("CARD_STAR_UP_MATERIAL_NOT_ENOUGH");
  openView(PIECE_EXCHANGE_LAYER, {.item_vo_list = missingPieces(piece_ids, pieces)});
  return refuse();
}

// Lords have no opening level to pass here. A shortage is refused without text; under SHOW the
// item list opens instead, provided the lord has piece items.
Verdict DeckProxy::checkLairdUpStar(int laird_id, WhenShort when_short) const {
  const CardPtr lord = dataLairdByID(laird_id);
  if (!lord) return refuse();
  if (lord->star >= LAIRD_MAX_STAR) return refuse("LAIRD_STAR_MAX_TIPS");

  const std::vector<int> piece_ids = cardResIDs(laird_id);
  const ItemCheck pieces = checkItems(piece_ids, heroStarUpNeedRes(*lord, lord->star), when_short == WhenShort::FETCH);
  if (pieces) return ALLOWED;
  if (when_short == WhenShort::SHOW && !piece_ids.empty())
    openView(ITEMS_LIST_LAYER, {missingPieces(piece_ids, pieces)});
  return refuse();
}

std::vector<int> DeckProxy::cardResIDs(int card_id) const {
  std::vector<int> ids;
  if (const CardUpgradeRow* row = upgradeRow(card_id)) {
    // Entries of zero or below are unused places in the row and must not reach the item check.
    std::ranges::copy_if(row->piece_resource, std::back_inserter(ids), [](int id) { return id > 0; });
  }
  return ids;
}

// Needs nothing, since only the held count of the check is wanted.
int DeckProxy::cardRes(int card_id) const { return checkItems(cardResIDs(card_id), 0, false).held; }

// A lord's price stands in the row for its id and star. Heroes share one row per star, and their
// quality picks the column. A missing row, an id outside the hero range or an unknown quality
// gives 0.
int DeckProxy::heroStarUpNeedRes(const UnitData& card, int star) const {
  if (card.isLaird()) {
    const LairdDataRow* row = utils::getLairdDataConfigByIDAndStar(card.id, star);
    return row ? row->piece_num : 0;
  }
  const HeroStarRow* row = configReader().read(HERO_STAR_CONFIG, star);
  const int quality = card.info->quality;
  if (!row || !utils::isHeroIdRange(card.id) || quality < 1 || quality > 4) return 0;
  // Qualities run from 1 to 4 and the array from 0, so quality 3 reads index 2, the purple column.
  return std::array{row->green_num, row->blue_num, row->purple_num,
                    row->orange_num}[static_cast<std::size_t>(quality - 1)];
}

Verdict DeckProxy::checkMagicUpgrade(int card_id, bool fetch) const {
  const BuildingProxy& town = retrieveBuildingProxy();
  // Magic cards are looked up in the buildings' data, not in this proxy's library.
  const BuildingMagicData* magic = town.dataMagicItem(card_id);
  if (!magic) return refuse("CARD_ID_NOT_EXIST");
  const MagicLvRow* next = magic->levelConfigByNextLevel();
  if (!next) return refuse("MAGIC_LEVEL_MAX");
  // A locked card and a player level that is too low share one refusal text.
  if (!town.isUnlockMagic(card_id) || playerLevel() < next->need_player_lv) return refuse("MAGIC_LEVEL_LIMIT_BUILDING");
  return checkItems({ITEM_ID_CRYSTAL}, next->crystal_num, fetch) ? ALLOWED : refuse("MAGIC_LEVEL_LIMIT_CRYSTAL");
}

Verdict DeckProxy::checkCardRuneCanStrengthenUp(int card_id, bool fetch) const {
  const CardPtr card = dataCardUnitByID(card_id);
  if (Verdict has_runes = checkHasRunes(card); !has_runes) return has_runes;
  return checkStrengthen(card->runes, card->level, fetch);
}

Verdict DeckProxy::checkCardSingleRuneCanStrengthenUp(int card_id, int slot, bool fetch) const {
  const CardPtr card = dataCardUnitByID(card_id);
  if (Verdict has_runes = checkHasRunes(card); !has_runes) return has_runes;
  // Slots count from 1, unlike the vector, so slot 1 is runes[0]. Anything outside the range is
  // refused before the subtraction.
  if (slot < 1 || slot > std::ssize(card->runes)) return refuse("CARD_RUNE_LEVEL_ERROR");
  // A span of one element lets the check for all runes serve for a single one.
  return checkStrengthen({&card->runes[static_cast<std::size_t>(slot - 1)], 1}, card->level, fetch);
}

// ALLOWED means that there is something to do: either the card itself can rise, or at least one
// rune can be paid for. The second member carries the best rune's state.
GradationCheck DeckProxy::checkCardCanGradationUp(int card_id) const {
  const CardPtr card = dataCardUnitByID(card_id);
  if (Verdict has_runes = checkHasRunes(card); !has_runes) return {has_runes};
  if (card->gradation_lv >= HERO_GRADATION_MAX) return {refuse("CARD_GRADATION_MAX")};

  bool hero_ready = true;
  RuneReadiness best = RuneReadiness::NONE;
  for (const Rune& rune : card->runes) {
    if (rune.id == 0) continue;
    // The card is ready only if every filled slot is ahead of it. At card gradation 2, runes at 3,
    // 3 and 3 make it ready, while a single one at 2 does not.
    hero_ready = hero_ready && rune.gradation > card->gradation_lv;
    // Relies on the order of the enumerators: PAID must stay the greatest and NONE the least.
    best = std::max(best, readinessOf(rune));
  }
  return {hero_ready || best == RuneReadiness::PAID ? ALLOWED : refuse(), best};
}

Verdict DeckProxy::checkCardOpenExclusive() const {
  return opensAt(Param::EQUIP_OPEN_LEVEL, "CARD_EQUIP_LEVEL_NOT_ENOUGH");
}

Verdict DeckProxy::checkCardCanUpgradeExclusive(int card_id, bool fetch) const {
  const CardPtr card = dataCardUnitByID(card_id);
  if (!card) return refuse("CARD_ID_NOT_EXIST");
  if (card->isMagic()) return refuse("CARD_MAGCI_NOT_EQUIP");
  if (Verdict open = checkCardOpenExclusive(); !open) return open;
  if (card->exclusive_lv >= param(Param::EQUIP_LEVEL_MAX)) return refuse("CARD_EQUIP_MAX_LEVEL");

  const EquipInfoRow* equipment = configReader().read(EQUIP_INFO_CONFIG, card->info->equip_id);
  // Reads the row of the level to be reached, which holds the price of getting there.
  const EquipLvRow* next = levelEquipConfigByUnitIDAndLv(card->unit_id, card->exclusive_lv + 1);
  if (!equipment || !next) return refuse("CARD_EQUIP_CONFIG_NOT_FOUND");
  const auto& need = next->forge_resource_num;
  const auto& [drawing, bound_drawing] = equipment->forge_resource_id3;
  // Evaluation stops at the first shortage, so with fetch set the later resources are neither
  // checked nor fetched. The two kinds of drawing go in as one list against a single amount.
  const bool paid = checkItems({equipment->forge_resource_id[0]}, need[0], fetch) &&
                    checkItems({equipment->forge_resource_id[1]}, need[1], fetch) &&
                    checkItems({drawing, bound_drawing}, need[2], fetch);
  return paid ? ALLOWED : refuse("CARD_EQUIP_RES_NOT_ENOUGH");
}

// Hands back the held and needed counts along with the answer. Without an upgrade row the result
// is the default one.
DeckProxy::PieceCheck DeckProxy::checkCanActiveByPiece(int card_id, bool fetch) const {
  const CardUpgradeRow* row = upgradeRow(card_id);
  if (!row) return {};
  const ItemCheck pieces = checkItems(cardResIDs(card_id), row->piece_num, fetch);
  return {static_cast<bool>(pieces), pieces.held, pieces.need};
}

bool DeckProxy::checkCanActiveByGold(int card_id, bool fetch) const {
  const CardUpgradeRow* row = upgradeRow(card_id);
  return row && checkItems({ITEM_ID_GOLD}, row->gold_num, fetch);
}

ActivationCost DeckProxy::cardActiveNeedRes(int card_id) const {
  if (const CardUpgradeRow* row = upgradeRow(card_id)) return {row->piece_num, row->gold_num};
  return {};
}

Verdict DeckProxy::checkLairdCanActive(int laird_id, bool fetch) const {
  if (dataLairdByID(laird_id)) return refuse("LAIRD_ACTIVE_ERROR_HAVE");
  if (!utils::isLairdIdRange(laird_id)) return refuse();
  // Pieces come before gold; while pieces are short, gold is not looked at or fetched.
  const bool paid = checkCanActiveByPiece(laird_id, fetch) && checkCanActiveByGold(laird_id, fetch);
  return paid ? ALLOWED : refuse("LAIRD_UPGRADE_RES_NOT_ENOUGH");
}

Verdict DeckProxy::isOpenLairdSys() const { return opensAt(Param::LAIRD_OPEN_LEVEL, "LAIRD_SYSTEM_UNOPEN"); }

// Of the owned heroes, those that players see and that pass.
std::vector<int> DeckProxy::visibleHeroes(const std::function<bool(int)>& passes) const {
  std::vector<int> ids;
  for (const auto& [id, card] : unit_library_) {
    // An owned card without a row in the hero table is left out, just like one that is not
    // visible.
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, id);
    if (hero && hero->visible == 1 && passes(id)) ids.push_back(id);
  }
  return ids;
}

bool DeckProxy::checkAllCradHaveUpgrade() const {
  return std::ranges::any_of(visibleHeroes([](int) { return true; }), [this](int id) {
    // The gradation check also passes for a payable rune, so a hero can count here although it
    // cannot rise itself.
    return checkHeroUpgrade(id) || checkHeroUpStar(id) || checkCardCanUpgradeExclusive(id) ||
           checkCardCanGradationUp(id).verdict;
  });
}

bool DeckProxy::checkAllCardCanActive() const {
  // Walks the table rather than the library, because the heroes sought are those not yet owned.
  for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) {
    const int id = hero.hero_id;
    if (hero.visible == 1 && !dataCardUnitByID(id) && checkCanActiveByPiece(id) && checkCanActiveByGold(id))
      return true;
  }
  return false;
}

bool DeckProxy::checkAllLairdCanActive() const {
  // The whole table is walked, and checkLairdCanActive turns away ids outside the lords' range as
  // well as lords already owned.
  for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) {
    if (checkLairdCanActive(hero.hero_id)) return true;
  }
  return false;
}

bool DeckProxy::checkAllLairdCanUp() const {
  return std::ranges::any_of(laird_library_, [this](const auto& lord) {
    return checkLairdUpStar(lord.first) || checkLairdUpgrade(lord.first);
  });
}

std::vector<int> DeckProxy::listHeroCanUpgrade() const {
  // The ids come in the order of the library, which visibleHeroes walks.
  return visibleHeroes([this](int id) { return static_cast<bool>(checkHeroUpgrade(id)); });
}

std::vector<int> DeckProxy::listHeroCanUpStar() const {
  return visibleHeroes([this](int id) { return static_cast<bool>(checkHeroUpStar(id)); });
}

std::vector<int> DeckProxy::listHeroCanUpExclusive() const {
  return visibleHeroes([this](int id) { return static_cast<bool>(checkCardCanUpgradeExclusive(id)); });
}

}  // namespace tarvo
