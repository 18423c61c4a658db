// DeckProxy: the card requests, and what their replies do.
#include <algorithm>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/id_ranges.h"
#include "config/tables/card_upgrade_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/player/player_proxy.h"
#include "proto/card.h"

namespace tarvo {
namespace {

using namespace pb::card;

// Compares the runes slot by slot, up to the shortest of the three lists. A rune that went from 3
// to 5 yields 2, one that fell yields 0, and without old values all four stay 0.
std::array<int, 4> runeLevelsGained(const UnitData& card, const std::optional<UnitDataParam>& old) {
  std::array<int, 4> gained{};
  for (std::size_t slot = 0; old && slot < std::min({gained.size(), card.runes.size(), old->runes.size()}); ++slot) {
    gained[slot] = std::max(card.runes[slot].strengthen - old->runes[slot].strengthen, 0);
  }
  return gained;
}

}  // namespace

void DeckProxy::listenForCards() {
  onReply(*this, pb::CSCardCmd_Fetch, [this](const FetchRsp& page) { onCardPage(page); });
  onReply(*this, pb::CSCardCmd_GetCardInfo, [this](const CardRsp& reply) {
    const CardPtr card = parseCardInfo(reply.card());
    if (!card) return;
    sendNotification(NOTI_DECK_CARD_INFO_CHANGE, card->id);
    chcekCardsCEValue();
  });
}

// A batch starts a session, so no earlier fetch will be answered.
void DeckProxy::buildReqDeckInfo(Batch& batch) {
  // Assigning replaces the whole queue with this one entry, so the callbacks of fetches queued
  // earlier are dropped and never run.
  pending_fetches_.assign(1, {.serial = ++last_fetch_serial_});
  request(*this, pb::CSCardCmd_Fetch).onFailure(fetchRefusal(last_fetch_serial_)).addTo(batch);
}

// Sends at once only if the queue was empty before. Otherwise the entry waits until onCardPage or
// a refusal ends the fetch in front of it.
void DeckProxy::reqDeckInfo(bool skip_decks, Callback<> done) {
  pending_fetches_.push_back({skip_decks, std::move(done), ++last_fetch_serial_});
  if (pending_fetches_.size() == 1) sendNextFetch();
}

// The pages of one fetch would be taken for the replies of the next, so a fetch waits until the one before it has
// ended.
void DeckProxy::sendNextFetch() {
  if (pending_fetches_.empty()) return;
  request(*this, pb::CSCardCmd_Fetch).onFailure(fetchRefusal(pending_fetches_.front().serial)).send();
}

// The serial ties a refusal to its own fetch. With 4 and 5 queued, a refusal of 4 erases it and
// sends 5. If a batch has meanwhile replaced the queue with 6, the late refusal of 4 erases
// nothing and sends nothing.
std::function<void(int)> DeckProxy::fetchRefusal(int serial) {
  return [this, serial](int result) {
    // Must be worked out before the erase, which changes what stands at the front.
    const bool was_under_way = !pending_fetches_.empty() && pending_fetches_.front().serial == serial;
    std::erase_if(pending_fetches_, [serial](const PendingFetch& pending) { return pending.serial == serial; });
    showErrorInfo(result);
    if (was_under_way) sendNextFetch();
  };
}

// Cards are stored page by page as they arrive. The queue, the notification and the decks wait for
// the page whose done flag is 1.
void DeckProxy::onCardPage(const FetchRsp& page) {
  for (const pb::Card& card : page.cardlist().cards()) parseCardInfo(card);
  if (page.doneflag() != 1) return;

  PendingFetch fetch;
  if (!pending_fetches_.empty()) {
    fetch = std::move(pending_fetches_.front());
    pending_fetches_.pop_front();
  }
  // The exchange passes the old value, so checkCEValue gets false after the first complete fetch
  // and true after later ones, while the flag itself is set from here on.
  retrievePlayerProxy().checkCEValue(std::exchange(card_data_ready_, true));
  sendNotification(NOTI_DECK_CARD_INFO_CHANGE, std::nullopt);
  // The decks are asked for only once the cards are stored, because loadDeck drops every card id
  // that is not owned at that moment.
  if (!fetch.skip_decks) reqDeckList();
  fetch.done();
  sendNextFetch();
}

void DeckProxy::reqDeckList() {
  request(*this, pb::CSCardCmd_FetchDeck).send([this](const FetchDeckRsp& reply) { onDecks(reply); });
}

// These are the normal decks, even while a mode's are being edited.
void DeckProxy::onDecks(const FetchDeckRsp& reply) {
  // All decks are emptied first, so one that the reply leaves out ends up empty instead of keeping
  // old cards. A sent id without a matching deck is skipped.
  for (const DeckPtr& deck : normal_.decks) deck->cleanDeck();
  for (const Deck& sent : reply.decklist().decks()) {
    const DeckPtr deck = normal_.find(sent.id());
    if (deck) loadDeck(*deck, {sent.cardidlist().begin(), sent.cardidlist().end()}, sent.lordid());
  }
  deck_data_ready_ = true;
}

void DeckProxy::getCardInfo(int card_id) {
  auto fetch = request(*this, pb::CSCardCmd_GetCardInfo);
  fetch->set_id(card_id);
  fetch.send();
}

bool DeckProxy::saveCurrDeck() {
  // Goes out even if saveDeck then finds nothing to send.
  sendNotification(NOTI_DECK_SAVE);
  return saveDeck(currentDeckId());
}

// Returns false without a request when a mode's decks are being edited, the id is unknown or the
// deck is unchanged. The modify flag is tested last and cleared in the same step, so the other two
// refusals leave it as it was. Since it is cleared before sending, an edit made while the request
// is under way sets it again and goes out with the next save.
bool DeckProxy::saveDeck(int deck_id) {
  const DeckPtr deck = getDeck(deck_id);
  if (edit_deck_mode_ != EDIT_DECK_MODE::NORMAL || !deck || !std::exchange(deck->modify, false)) return false;
  auto save = request(*this, pb::CSCardCmd_SaveDeck);
  Deck& saved = *save->mutable_deck();
  saved.set_id(deck_id);
  for (const int id : deck->getCardIds()) saved.add_cardidlist(id);
  saved.set_lordid(deck->getLairdID());
  // A refused deck stays refused until it changes again; one that never reached the server is sent again.
  save.onFailure([deck](int result) {
    if (result == NO_REPLY) deck->modify = true;
    showErrorInfo(result);
  });
  return save.send();
}

void DeckProxy::reqSetUsingDeck(int deck_id) {
  // Lent decks are numbered from 1 as well, so a number chosen among them would select an
  // unrelated normal deck on the server.
  if (edit_deck_mode_ != EDIT_DECK_MODE::NORMAL) return;
  auto use = request(*this, pb::CSCardCmd_SetUsingDeck);
  use->set_uideckid(deck_id);
  use.send();
}

// The common path of all upgrade replies. The old values are copied before storeCard takes in the
// new card, and old stays empty for a card that was not owned. If the card cannot be stored,
// nobody is told. Otherwise the specific announcement comes first, then the general change
// notification and the recalculation.
void DeckProxy::applyUpgrade(const pb::Card& card, const std::function<void(const UpgradedCard&)>& announce) {
  UpgradedCard upgraded;
  if (const CardPtr before = dataCardUnitByID(card.baseinfo().id())) {
    upgraded.old = UnitDataParam::initFromUnitData(*before);
  }
  upgraded.unit = storeCard(card, true);
  if (!upgraded.unit) return;
  announce(upgraded);
  sendNotification(NOTI_DECK_CARD_INFO_CHANGE, std::nullopt);
  chcekCardsCEValue();
}

// Suppose the level needs 5 items. With 3 held the check refuses with a "not enough" text, yet the
// request is sent and ALLOWED returned. With none held the check opens the item window and refuses
// without a text, so nothing is sent.
Verdict DeckProxy::heroUpgrade(int card_id) {
  const Verdict verdict = utils::isLairdIdRange(card_id) ? checkLairdUpgrade(card_id, WhenShort::SHOW)
                                                         : checkHeroUpgrade(card_id, WhenShort::SHOW);
  // Too few items for the whole level are spent on part of it.
  const bool partly = verdict.is("CARD_UPGRADE_MATERIAL_NOT_ENOUGH") || verdict.is("LAIRD_UPGRADE_RES_NOT_ENOUGH");
  if (!verdict && !partly) return verdict;
  auto upgrade = request(*this, pb::CSCardCmd_UpHeroLv);
  upgrade->set_id(card_id);
  upgrade.send([this](const UpHeroLvRsp& reply) {
    applyUpgrade(reply.card(), [](const UpgradedCard& card) {
      sendNotification(NOTI_CARD_LEVEL_UP, {card.old, card.unit});
    });
  });
  return ALLOWED;
}

Verdict DeckProxy::heroUpStar(int card_id) {
  const Verdict verdict = utils::isLairdIdRange(card_id) ? checkLairdUpStar(card_id, WhenShort::SHOW)
                                                         : checkHeroUpStar(card_id, WhenShort::SHOW);
  // Unlike a level, a star cannot be paid for in part, so every refusal ends here.
  if (!verdict) return verdict;
  auto upgrade = request(*this, pb::CSCardCmd_UpHeroStar);
  upgrade->set_id(card_id);
  upgrade.send([this](const UpHeroStarRsp& reply) {
    applyUpgrade(reply.card(), [](const UpgradedCard& card) {
      openView(card.unit->isLaird() ? LAIRD_STAR_UP_LAYER : HERO_STAR_UP_LAYER, {.unit_data = card.unit});
      sendNotification(NOTI_CARD_STAR_UP, card.unit);
    });
  });
  return ALLOWED;
}

Verdict DeckProxy::magicUpgrade(int card_id, bool fetch) {
  if (Verdict verdict = checkMagicUpgrade(card_id, fetch); !verdict) return verdict;
  auto upgrade = request(*this, pb::CSCardCmd_UpMagicLv);
  upgrade->set_id(card_id);
  upgrade.send([this](const CardRsp& reply) {
    applyUpgrade(reply.card(), [this](const UpgradedCard& card) {
      // A magic card that comes back at level 1 was gained rather than raised, so it is shown as a
      // new card.
      if (card.unit->level > 1) {
        openView(MAGIC_UP_LAYER, {.unit_data = card.unit});
      } else {
        showGainedCardOnce();
      }
      sendNotification(NOTI_MAGIC_CARD_LEVEL_UP, card.unit->id);
    });
  });
  return ALLOWED;
}

// Sends without asking checkCardCanGradationUp, so a caller that wants a refusal text has to ask
// it beforehand.
void DeckProxy::reqHeroGradationUp(int card_id) {
  auto upgrade = request(*this, pb::CSCardCmd_UpStep);
  upgrade->set_cardid(card_id);
  upgrade.send([this](const CardInfoRsp& reply) {
    applyUpgrade(reply.cardinfo(), [](const UpgradedCard& card) {
      openView(HERO_GRADATION_UP_LAYER, {.unit_data = card.unit, .old = card.old});
      sendNotification(NOTI_CARD_GRADATION_UP, card.unit);
    });
  });
}

void DeckProxy::reqRuneStrengthenUp(int card_id, int rune_index, RuneStrengthen type) {
  auto upgrade = request(*this, pb::CSCardCmd_UpRuneAdvance);
  upgrade->set_cardid(card_id);
  upgrade->set_runeidx(rune_index);
  // The cast carries the number over unchanged, so RuneStrengthen and the protocol's Kind must
  // keep the same values.
  upgrade->set_type(static_cast<RuneAdvanceReq::Kind>(type));
  upgrade.send([this](const CardInfoRsp& reply) {
    applyUpgrade(reply.cardinfo(), [](const UpgradedCard& card) {
      // The gains are worked out from the card before and after, over all slots, so they hold
      // whichever runes the request raised.
      sendNotification(NOTI_RUNE_CHANGED, {card.unit, card.old, runeLevelsGained(*card.unit, card.old)});
    });
  });
}

void DeckProxy::reqRuneGradationUp(int card_id, int rune_index) {
  auto upgrade = request(*this, pb::CSCardCmd_UpRuneStep);
  upgrade->set_cardid(card_id);
  upgrade->set_runeidx(rune_index);
  upgrade.send([this](const CardInfoRsp& reply) {
    applyUpgrade(reply.cardinfo(), [](const UpgradedCard& card) {
      sendNotification(NOTI_RUNE_CHANGED, {card.unit, card.old});
    });
  });
}

void DeckProxy::reqEquipUpgrade(int card_id) {
  const CardPtr owned = dataCardUnitByID(card_id);
  // Unowned and magic cards are turned away with a log line only; the player sees no message.
  if (!owned || owned->isMagic()) return logWarn("Card {} has no equipment to forge", card_id);
  auto forge = request(*this, pb::CSCardCmd_EquipForge);
  forge->set_cardid(card_id);
  forge.send([this](const CardRsp& reply) {
    applyUpgrade(reply.card(), [](const UpgradedCard& card) {
      sendNotification(NOTI_CARD_EQUIP_LEVEL_UP);
      openView(HERO_EXCLUSIVE_UP_LAYER, {.unit_data = card.unit});
    });
  });
}

// The card itself comes by the change push.
void DeckProxy::reqActiveCard(int card_id) {
  auto activate = request(*this, pb::CSCardCmd_Active);
  activate->set_cardid(card_id);
  activate.send([this](const CardIdBlock& reply) {
    logDebug("[DeckProxy] Card {} activated", reply.cardid());
    showGainedCardOnce();
    sendNotification(NOTI_DECK_CARD_ACTIVE);
  });
}

void DeckProxy::reqBuildingAltarDraw() {
  request(*this, pb::CSCardCmd_CrystalDraw).send([](const CardIdBlock& reply) {
    // An id without an item row leaves config null, and then nothing is shown.
    if (const BagItemVO drawn(reply.cardid(), 1); drawn.config) utils::showGainItemsLayer({drawn});
  });
}

// One exchange must be paid for; the server decides how many of those asked for it gives.
Verdict DeckProxy::reqHeroPieceExchange(int card_id, int count, PieceKind kind) {
  const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, card_id);
  if (!row) return refuse();
  const int universal = kind == PieceKind::HERO ? ITEM_ID_UNIVERSAL_HERO_PIECE : ITEM_ID_UNIVERSAL_LAIRD_PIECE;
  // Tests the price of a single exchange, not of count. At 10 pieces each, 12 held pieces let a
  // request for 5 exchanges through.
  if (utils::getItemCountFromBag(universal) < row->universal_piece_num) return refuse("UNIVERSAL_PIECE_NOT_ENOUGH");
  auto exchange = request(*this, pb::CSCardCmd_ExchangeHeroCard);
  exchange->set_id(card_id);
  exchange->set_num(count);
  exchange.send([](const ExchangeRsp& reply) {
    // The number comes from the reply because it can be lower than the count asked for.
    floatMsg(tr("PIECE_EXCHANGE_SUCCESS", reply.item().num()));
    sendNotification(NOTI_PIECE_EXCHANGE);
  });
  return ALLOWED;
}

void DeckProxy::reqRemoveRemidCard(const std::vector<int>& card_ids) {
  auto cancel = request(*this, pb::CSCardCmd_CancelNew);
  cancel->mutable_ids()->Add(card_ids.begin(), card_ids.end());
  cancel.send();
  // Listeners are told as soon as the request is sent, without waiting for a reply.
  sendNotification(NOTI_DECK_CARD_NEW_CHANGE);
}

}  // namespace tarvo
