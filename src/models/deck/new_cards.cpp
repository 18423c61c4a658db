// DeckProxy: presenting newly gained cards, and their marks.
#include <algorithm>

#include "config/config_reader.h"
#include "config/tables/hero_data_config.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"

namespace tarvo {
namespace {

const Route<NewCardArgs>& layerFor(const UnitData& card) {
  if (card.isMagic()) return NEW_MAGIC_DISPLAY_LAYER;
  return card.isLaird() ? NEW_LAIRD_DISPLAY_LAYER : NEW_HERO_DISPLAY_LAYER;
}

}  // namespace

bool DeckProxy::insertActivate(int card_id) {
  if (already_activate_cards_.contains(card_id) || std::ranges::count(activate_cards_, card_id) > 0) return false;
  activate_cards_.push_back(card_id);
  insertRemindCard(card_id);
  sendNotification(NOTI_DECK_CARD_NEW_CHANGE);
  return true;
}

bool DeckProxy::removeActivate(int card_id) { return std::erase(activate_cards_, card_id) > 0; }

bool DeckProxy::hasActivate(int card_id) const {
  return std::ranges::count(activate_cards_, card_id) > 0 || !dataCardUnitByID(card_id);
}

void DeckProxy::displayNewCardLayer(int card_id, Callback<> callback, std::optional<NewCardOrigin> origin) {
  removeActivate(card_id);
  already_activate_cards_.insert(card_id);
  CardPtr card = dataCardUnitByID(card_id);
  if (!card) card = makeUnitDataByID(card_id);
  if (!card) return callback();  // whoever waits for the layer goes on

  const auto on_screen = std::make_shared<bool>();
  new_card_layer_ = on_screen;
  openView(layerFor(*card), {card, std::move(callback), origin, on_screen});
}

void DeckProxy::displayQueuedCard() {
  if (!activate_cards_.empty() && new_card_layer_.expired()) displayNewCardLayer(activate_cards_.front());
}

void DeckProxy::onNewCardLayerExit() {
  new_card_layer_.reset();
  if (auto_display_new_card_) displayQueuedCard();
}

void DeckProxy::startAutoDisplayNewCard() {
  auto_display_new_card_ = true;
  displayQueuedCard();
}

void DeckProxy::showGainedCardOnce() {
  displayQueuedCard();
  resetAutoDisplayNewCardDefaultEnabled();
}

bool DeckProxy::isNewCard(int card_id) const { return std::ranges::count(remind_cards_, card_id) > 0; }

bool DeckProxy::insertRemindCard(int card_id) {
  if (isNewCard(card_id)) return false;
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, card_id);
  if (hero && hero->visible == 1) remind_cards_.push_back(card_id);
  return true;
}

bool DeckProxy::removeRemindCard(int card_id) {
  if (std::erase(remind_cards_, card_id) == 0) return false;
  reqRemoveRemidCard({card_id});
  return true;
}

void DeckProxy::reqRemoveRemidAllCards() {
  if (hasNewCard()) reqRemoveRemidCard(std::exchange(remind_cards_, {}));
}

}  // namespace tarvo
