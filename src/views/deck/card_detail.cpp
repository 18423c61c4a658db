// One card of a deck at full size, with the way to raise it and the way out of the deck.
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "ui/cards/deck_cell.h"
#include "ui/dialogs_view_base.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/deck/deck_views.h"

namespace tarvo::deck {
namespace {

class CardDetail final : public View<CardDetailArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/CardDetail.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    soundManager().playEffect("card_click.mp3");
    closeOnTap({"Panel_Bg"});
    onTap("Button_Remove", [this] { removeClick(); });
    onTap("Button_Train", [this] { trainClick(); });
  }

  void startView(const CardDetailArgs& args) override {
    // A card passed in args wins over the index, so a caller can show a card that is in no deck.
    card_ = args.unit ? args.unit : slotCard(args.index);
    // Without a card the method ends before showWithLayer, so an empty slot or a bad index brings
    // up nothing.
    if (!card_) return;
    get("Button_Train").setVisible(!args.hide_btn);
    get("Button_Remove").setVisible(!args.hide_btn);
    Node& place = get("Panel_Card");
    auto& face = place.add<DeckCell>();
    face.updateViewByUnit(card_);
    face.setStar();
    face.setStarVisiable(true);
    face.setPosition(place.center());
    face.setOpacity(OPAQUE);
    showWithLayer();
    utils::playOpenLayerAction(get("Panel_Bg"));
  }

  // Slots count from 1, the list from 0: index 1 reads cards[0]. Zero, negative numbers and
  // numbers past the deck's end give null.
  static CardPtr slotCard(int index) {
    const std::vector<CardPtr>& cards = retrieveDeckProxy().getCurrDeckList();
    return index >= 1 && index <= std::ssize(cards) ? cards[static_cast<std::size_t>(index - 1)] : nullptr;
  }

  // Only the proxy is told; DeckOperationScene redraws the slot when it hears
  // NOTI_DECK_REMOVE_CARD.
  void removeClick() {
    retrieveDeckProxy().removeCardFromCurrDeck(card_);
    close();
  }

  // Magic cards and the others are raised on different screens, and both are opened by the card's
  // id.
  void trainClick() {
    if (card_->isMagic()) {
      openView(BUILDING_MAGIC_UPGRADE_LAYER, {.id = card_->id});
    } else {
      openView(CARD_INFO_SCENE, {.id = card_->id});
    }
    close();
  }

  CardPtr card_;
};

}  // namespace

void registerCardDetail(ViewRegistry& views) {
  // The default arguments carry a unit made by id, so the view can open without any deck.
  views.add<CardDetail>(CARD_DETAIL, [] { return CardDetailArgs{.unit = DeckProxy::makeUnitDataByID(2)}; });
}

}  // namespace tarvo::deck
