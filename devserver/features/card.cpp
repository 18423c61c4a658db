/*
 * Answers the client's card commands: it lists cards and decks, saves decks, raises cards, runes
 * and equipment, and trades pieces or crystals for cards. installCard binds each command to a
 * handler. A typical upgrade handler looks up the owned card, checks limits against the config
 * tables, pays, changes the card in place and replies with describeCard, so the client sees the
 * new state. The handlers share the player's Cards state, which holds the owned cards, the decks,
 * the deck in use and the unseen ids. Two grants at the end change the same state outside a client
 * request, and so tell the client of the result themselves.
 */
#include "proto/card.h"

#include <algorithm>

#include "config/constants.h"
#include "config/game_codes.h"
#include "config/id_ranges.h"
#include "config/table_lookups.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/equip_info_config.h"
#include "config/tables/equip_lv_config.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_star_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/rune_lv_gold_config.h"
#include "config/tables/rune_step_config.h"
#include "config/tables/unit_info_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::card;

constexpr int PAGE_SIZE = 20;
constexpr int MULTI_RUNE_LEVELS = 10;

const UnitInfoRow& unitOfHero(const Player& player, int card_id) {
  const HeroDataRow& hero = required(player.config().read(HERO_DATA_CONFIG, card_id));
  return required(player.config().read(UNIT_INFO_CONFIG, hero.unit_id));
}

const CardUpgradeRow& upgradeRow(const Player& player, int card_id) {
  return required(player.config().read(CARD_UPGRADE_CONFIG, card_id));
}

// Only heroes have runes.
OwnedCard& ownedHero(const Player& player, int card_id) {
  // The hero range test alone does not keep lairds out: upLevel applies it too and still has to
  // tell lairds apart afterwards.
  require(utils::isHeroIdRange(card_id) && !utils::isLairdIdRange(card_id), ERR_ILLEGAL_REQ);
  return ownedCard(player, card_id);
}

std::size_t runeSlot(const OwnedCard& card, int index) {
  // The index comes from the request. It is compared as a signed number, since a negative one cast
  // first would turn into a huge slot.
  require(index >= 0 && index < std::ssize(card.runes), ERR_ILLEGAL_REQ);
  return static_cast<std::size_t>(index);
}

// Sends all pages but the last, which it answers.
FetchRsp sendCardPages(const Player& player) {
  FetchRsp page;
  for (const auto& [id, card] : player.state<Cards>().owned) {
    // A full page leaves only when another card is waiting, so the last page is never empty unless
    // the player owns no cards. With 45 cards, pages of 20 and 20 are told and 5 are answered;
    // with 40, one page of 20 is told and 20 are answered. The exchange leaves an empty page to
    // fill next.
    if (page.cardlist().cards_size() == PAGE_SIZE) player.tell(pb::CSCardCmd_Fetch, std::exchange(page, {}));
    *page.mutable_cardlist()->add_cards() = describeCard(player, id);
  }
  // Set on the last page alone, also when that page is empty.
  page.set_doneflag(1);
  return page;
}

FetchDeckRsp describeDecks(const Player& player) {
  FetchDeckRsp reply;
  // Walks the configured decks rather than the saved ones, so the reply has an entry for each deck
  // row.
  for (const DeckInfoRow& row : player.config().rows(DECK_INFO_CONFIG)) {
    const SavedDeck& saved = player.state<Cards>().decks[row.id];
    Deck& deck = *reply.mutable_decklist()->add_decks();
    deck.set_id(row.id);
    deck.mutable_cardidlist()->Add(saved.cards.begin(), saved.cards.end());
    deck.set_lordid(saved.lord);
  }
  return reply;
}

// All checks come before the write in the last line, so a refused deck leaves the saved one as it
// was. The size limit counts the cards without the lord.
void saveDeck(const Player& player, const Deck& deck) {
  const DeckInfoRow& row = required(player.config().read(DECK_INFO_CONFIG, deck.id()));
  const SavedDeck saved{{deck.cardidlist().begin(), deck.cardidlist().end()}, deck.lordid()};
  require(deck.cardidlist_size() <= row.require_prop[0], ERR_ILLEGAL_REQ);
  requireOwned(player, saved.cards);
  // A lord of 0 means that the deck has none.
  if (saved.lord != 0) requireOwned(player, {&saved.lord, 1});
  player.state<Cards>().decks[row.id] = saved;
}

// Spends the items that reach the next level, or as many as there are.
void upLevel(Call& call, const IdReq& request, UpHeroLvRsp& reply) {
  require(utils::isHeroIdRange(request.id()), ERR_ILLEGAL_REQ);
  const OwnedCard& card = ownedCard(call, request.id());
  require(card.level < call.config().param(Param::CARD_LEVEL_MAX), ERR_MAX_LEVEL);
  // The player's level caps the card's: at player level 10 a card of level 9 may still be raised,
  // one of level 10 may not.
  require(card.level < levelOf(call), ERR_LEVEL_NOT_ENOUGH);

  const bool is_lord = utils::isLairdIdRange(request.id());
  const int item_id = is_lord ? ITEM_ID_LAIRD_EXP : ITEM_EXP_SCROLL_ID;
  const int item_exp = call.config().param(is_lord ? Param::LAIRD_ITEM_EXP : Param::HERO_SCROLL_EXP);
  // Rounds up, so that the last item may overshoot. If the level takes 250, the card has 30 and an
  // item gives 100, this is (220 + 99) / 100 = 3 items.
  const int needed = (levelExp(call, request.id()) - card.exp + item_exp - 1) / item_exp;
  // With 2 of 3 needed items held, 2 are spent and the card only gains experience. With none held
  // the count is still 1, so pay is asked for an item rather than for nothing.
  const int used = std::max(std::min(needed, held(call, item_id)), 1);
  pay(call, item_id, used);
  // addCardExp stands first in the condition because it does the work: behind the lord test it
  // would be skipped for lords.
  if (addCardExp(call, request.id(), used * item_exp) && !is_lord) countTask(call, TASK_TYPE::HERO_UP);
  reply.set_usedscoll(used);
  *reply.mutable_card() = describeCard(call, request.id());
}

int piecesForNextStar(const Player& player, int card_id, int star) {
  if (utils::isLairdIdRange(card_id)) {
    // Checked before the row is read, so that a laird at the top gets the level error and not that
    // of a missing row.
    require(star < LAIRD_MAX_STAR, ERR_MAX_LEVEL);
    return required(player.config().read(LAIRD_DATA_CONFIG, lairdDataKey(card_id, star))).piece_num;
  }
  require(levelOf(player) >= player.config().param(Param::STAR_UP_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
  require(star < player.config().param(Param::CARD_STAR_MAX), ERR_MAX_LEVEL);
  const HeroStarRow& row = required(player.config().read(HERO_STAR_CONFIG, star));
  // Indexed by the unit's quality, so quality 3 costs purple_num. Quality 0 costs nothing, and
  // at() throws for one outside 0 to 4.
  const std::array by_quality{0, row.green_num, row.blue_num, row.purple_num, row.orange_num};
  return by_quality.at(static_cast<std::size_t>(unitOfHero(player, card_id).quality));
}

void upStar(Call& call, const IdReq& request, UpHeroStarRsp& reply) {
  OwnedCard& card = ownedCard(call, request.id());
  // The price is read with the present star, before the increment: going from 2 to 3 uses the row
  // of star 2.
  payFrom(call, upgradeRow(call, request.id()).piece_resource, piecesForNextStar(call, request.id(), card.star));
  ++card.star;
  if (!utils::isLairdIdRange(request.id())) countTask(call, TASK_TYPE::HERO_STAR);
  *reply.mutable_card() = describeCard(call, request.id());
}

// The step to level 1 learns the card.
void upMagic(Call& call, const IdReq& request, CardRsp& reply) {
  // Read before giveCard, so an id without a magic row is refused before a card is given.
  const MagicDataRow& magic = required(call.config().read(MAGIC_DATA_CONFIG, request.id()));
  const bool learnt_now = giveCard(call, request.id());
  OwnedCard& card = ownedCard(call, request.id());
  if (!learnt_now) ++card.level;
  // Keyed by the level being reached, unlike the star tables. The table itself sets the cap: where
  // it has no row for that level, the card is at its maximum.
  const MagicLvRow& step =
      required(call.config().read(MAGIC_LV_CONFIG, magicLvKey(request.id(), card.level)), ERR_MAX_LEVEL);
  require(buildingLevel(call, BUILDING_MAGIC_ID) >= magic.open_lv && levelOf(call) >= step.need_player_lv,
          ERR_LEVEL_NOT_ENOUGH);
  pay(call, ITEM_ID_CRYSTAL, step.crystal_num);
  countTask(call, TASK_TYPE::MAGIC_UP);
  *reply.mutable_card() = describeCard(call, request.id());
}

void upGradation(Call& call, const CardIdBlock& request, CardInfoRsp& reply) {
  OwnedCard& card = ownedHero(call, request.cardid());
  require(card.gradation < HERO_GRADATION_MAX, ERR_MAX_LEVEL);
  // Runes lead and the card follows: a card of gradation 2 needs each rune at 3 or more. One
  // lagging rune blocks the step.
  for (const OwnedRune& rune : card.runes) require(rune.gradation > card.gradation, ERR_NOT_FINISHED);
  ++card.gradation;
  *reply.mutable_cardinfo() = describeCard(call, request.cardid());
}

// The lowest of the runes rises first, while the gold lasts.
void strengthenRunes(Call& call, const RuneAdvanceReq& request, CardInfoRsp& reply) {
  OwnedCard& card = ownedHero(call, request.cardid());
  const bool all_runes = request.type() == RuneAdvanceReq::CSCardUpRuneAdvanceType_Multi_Multi;
  const bool one_level = request.type() == RuneAdvanceReq::CSCardUpRuneAdvanceType_Single_Single;
  std::span<OwnedRune> runes = card.runes;
  // The slot is read only here, so a request for all runes may carry any index. The span views the
  // card's own runes, so changes through it reach the card.
  if (!all_runes) runes = runes.subspan(runeSlot(card, request.runeidx()), 1);

  // The limit is ten levels for each rune chosen: 10 steps for one rune, 40 for four.
  for (int step = 0; step < (one_level ? 1 : MULTI_RUNE_LEVELS * std::ssize(runes)); ++step) {
    // Of equal runes the first is taken. Levels 3, 1, 2 go to 3, 2, 2, then 3, 3, 2, then 3, 3, 3.
    OwnedRune& rune = *std::ranges::min_element(runes, {}, &OwnedRune::level);
    const int price = required(call.config().read(RUNE_LV_GOLD_CONFIG, rune.level)).gold;
    // The first step skips this test, so a request that can't buy even one level is refused below.
    // Later steps stop quietly and keep what was bought. As this is the lowest rune, reaching the
    // card's level here means that all the chosen ones have.
    if (step > 0 && (rune.level >= card.level || held(call, ITEM_ID_GOLD) < price)) break;
    require(rune.level < card.level, ERR_MAX_LEVEL);
    pay(call, ITEM_ID_GOLD, price);
    ++rune.level;
  }
  *reply.mutable_cardinfo() = describeCard(call, request.cardid());
}

void upRuneGradation(Call& call, const RuneStepReq& request, CardInfoRsp& reply) {
  OwnedCard& card = ownedHero(call, request.cardid());
  const std::size_t slot = runeSlot(card, request.runeidx());
  OwnedRune& rune = card.runes[slot];
  require(rune.gradation < RUNE_GRADATION_MAX, ERR_MAX_LEVEL);
  const int rune_id =
      required(call.config().read(HERO_ADVANCE_CONFIG, heroAdvanceKey(request.cardid(), 1))).rune_id[slot];
  // The slot gives the rune's id, and that id with the present gradation selects the requirements
  // and costs of the next one.
  const RuneStepRow& step = required(call.config().read(RUNE_STEP_CONFIG, runeStepKey(rune_id, rune.gradation)));
  require(rune.level >= step.need_rune_lv, ERR_LEVEL_NOT_ENOUGH);
  for (std::size_t i = 0; i < step.resource_id.size(); ++i) pay(call, step.resource_id[i], step.resource_num[i]);
  ++rune.gradation;
  *reply.mutable_cardinfo() = describeCard(call, request.cardid());
}

void forge(Call& call, const CardIdBlock& request, CardRsp& reply) {
  OwnedCard& card = ownedCard(call, request.cardid());
  require(levelOf(call) >= call.config().param(Param::EQUIP_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
  require(card.exclusive_lv < call.config().param(Param::EQUIP_LEVEL_MAX), ERR_MAX_LEVEL);
  const int equip_id = unitOfHero(call, request.cardid()).equip_id;
  const EquipInfoRow& equipment = required(call.config().read(EQUIP_INFO_CONFIG, equip_id));
  // The increment inside the key selects the row of the level being reached: a first forging from
  // 0 reads level 1.
  const EquipLvRow& next = required(call.config().read(EQUIP_LV_CONFIG, equipLvKey(equip_id, ++card.exclusive_lv)));
  pay(call, equipment.forge_resource_id[0], next.forge_resource_num[0]);
  pay(call, equipment.forge_resource_id[1], next.forge_resource_num[1]);
  payFrom(call, equipment.forge_resource_id3, next.forge_resource_num[2]);
  countTask(call, TASK_TYPE::HERO_EXCLUSIVE);
  *reply.mutable_card() = describeCard(call, request.cardid());
}

void activate(Call& call, const CardIdBlock& request, CardIdBlock& reply) {
  const CardUpgradeRow& row = upgradeRow(call, request.cardid());
  // giveCard returns false for a card that is already owned, which ends the request before
  // anything is paid.
  require(giveCard(call, request.cardid()), ERR_ALREADY_CLAIMED);
  payFrom(call, row.piece_resource, row.piece_num);
  pay(call, ITEM_ID_GOLD, row.gold_num);
  reply = request;
}

// The reply names the card by its item.
void drawAtAltar(Call& call, const pb::Pad1&, CardIdBlock& reply) {
  std::vector<int> card_items;
  // Lairds are left out of the pool. Each hero row adds one entry, and the draw picks an index
  // into that list.
  for (const CardUpgradeRow& row : call.config().rows(CARD_UPGRADE_CONFIG)) {
    if (!utils::isLairdIdRange(row.hero_id)) card_items.push_back(row.star_resource[0]);
  }
  const int drawn = call.server().randomInt(0, static_cast<int>(card_items.size()) - 1);
  reply.set_cardid(card_items.at(static_cast<std::size_t>(drawn)));
  pay(call, ITEM_ID_CRYSTAL, call.config().param(Param::ALTAR_DRAW_CRYSTALS));
  give(call, reply.cardid(), 1);
}

// Gives as many of the pieces asked for as are paid for.
void exchangePieces(Call& call, const ExchangeReq& request, ExchangeRsp& reply) {
  const CardUpgradeRow& row = upgradeRow(call, request.id());
  // Both tests guard the arithmetic below: a zero price would divide by zero, and std::clamp needs
  // an upper bound of at least 1.
  require(request.num() > 0 && row.universal_piece_num > 0, ERR_ILLEGAL_REQ);
  const int universal =
      utils::isLairdIdRange(request.id()) ? ITEM_ID_UNIVERSAL_LAIRD_PIECE : ITEM_ID_UNIVERSAL_HERO_PIECE;
  // With 35 universal pieces at 10 each and 5 asked for, 3 are given. With 4 held the quotient 0
  // becomes 1, so pay is asked for the full price of one piece.
  const int count = std::clamp(held(call, universal) / row.universal_piece_num, 1, request.num());
  pay(call, universal, count * row.universal_piece_num);
  give(call, row.piece_resource[0], count);
  reply.mutable_item()->set_id(row.piece_resource[0]);
  reply.mutable_item()->set_num(count);
}

// ID [LEVEL [STAR [GRADATION [EQUIPMENT [RUNE GRADATION]]]]]
void grantCard(const Player& player, const std::vector<int>& numbers) {
  const bool is_new = giveCard(player, numbers.at(0));
  OwnedCard& card = ownedCard(player, numbers[0]);
  const std::array fields{&card.level, &card.star, &card.gradation, &card.exclusive_lv};
  // Number i fills field i - 1, and omitted ones keep their values. "7 30 2 3 1 4" sets card 7 to
  // level 30, star 2, gradation 3 and equipment 1, and leaves 4 for the runes.
  for (std::size_t i = 1; i < numbers.size() && i <= fields.size(); ++i) *fields.at(i - 1) = numbers[i];
  const int rune_gradation = numbers.size() > fields.size() + 1 ? numbers[fields.size() + 1] : 0;
  // Runes are only ever raised, and at least to the card's gradation, which keeps the order that
  // upGradation demands. In the example above they reach at least 4.
  for (OwnedRune& rune : card.runes) rune.gradation = std::max({rune.gradation, card.gradation, rune_gradation});
  if (is_new) return;
  CardRsp changed;
  *changed.mutable_card() = describeCard(player, numbers[0]);
  player.tell(pb::CSCardCmd_GetCardInfo, changed);
}

// Makes these cards the deck in use. They come as a fetched list, so the client does not present them as new.
void grantDeck(const Player& player, const std::vector<int>& card_ids) {
  Cards& cards = player.state<Cards>();
  SavedDeck& deck = cards.decks[cards.using_deck];
  // Only the cards are cleared: the old lord stays unless the list names a laird, and the last
  // laird named wins.
  deck.cards.clear();
  for (const int id : card_ids) {
    // A card already owned keeps its levels, as try_emplace adds only missing ids.
    cards.owned.try_emplace(id);
    if (utils::isLairdIdRange(id)) {
      deck.lord = id;
    } else {
      deck.cards.push_back(id);
    }
  }
  // There is no request to answer here, so the last page is told like the ones before it.
  player.tell(pb::CSCardCmd_Fetch, sendCardPages(player));
}

}  // namespace

void installCard(DevServer& server) {
  server.on(pb::CSCardCmd_Fetch, [](Call& call, const auto&, FetchRsp& reply) { reply = sendCardPages(call); });
  server.on(pb::CSCardCmd_FetchDeck, [](Call& call, const auto&, FetchDeckRsp& reply) { reply = describeDecks(call); });
  server.on(pb::CSCardCmd_SaveDeck, [](Call& call, const auto& request, auto&) { saveDeck(call, request.deck()); });
  server.on(pb::CSCardCmd_SetUsingDeck, [](Call& call, const auto& request, auto&) {
    // Taking the id from a config row means that only a configured deck can be put in use;
    // grantDeck later writes to the deck of this id.
    call.state<Cards>().using_deck = required(call.config().read(DECK_INFO_CONFIG, request.uideckid())).id;
  });
  server.on(pb::CSCardCmd_GetCardInfo, [](Call& call, const auto& request, auto& reply) {
    *reply.mutable_card() = describeCard(call, request.id());
  });
  server.on(pb::CSCardCmd_CancelNew, [](Call& call, const auto& request, auto&) {
    for (const int id : request.ids()) call.state<Cards>().unseen.erase(id);
  });
  server.on(pb::CSCardCmd_UpHeroLv, upLevel);
  server.on(pb::CSCardCmd_UpHeroStar, upStar);
  server.on(pb::CSCardCmd_UpMagicLv, upMagic);
  server.on(pb::CSCardCmd_UpStep, upGradation);
  server.on(pb::CSCardCmd_UpRuneAdvance, strengthenRunes);
  server.on(pb::CSCardCmd_UpRuneStep, upRuneGradation);
  server.on(pb::CSCardCmd_EquipForge, forge);
  server.on(pb::CSCardCmd_Active, activate);
  server.on(pb::CSCardCmd_CrystalDraw, drawAtAltar);
  server.on(pb::CSCardCmd_ExchangeHeroCard, exchangePieces);

  server.onGrant("card", grantCard);
  server.onGrant("deck", grantDeck);
}

}  // namespace tarvo::devserver
