/*
 * Shows how many pieces of a card the player holds against the number needed, and carries the
 * recruiting through to the request. updateCell sets the card and reveals the tappable panel once
 * the pieces suffice; the tap opens the confirmation dialog with a callback into the cell. That
 * dialog checks the gold and hands back a yes or no, and on a yes the cell plays a burst and then
 * sends the request. Without a callback the dialog sends the request itself.
 */
#include "views/card/card_active_layer.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "models/deck/deck_proxy.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo::card {

void CardActiveLayer::onCreate() {
  get("Panel_active").setVisible(false);
  // The lambda reads card_id_ when tapped, so it follows whichever card updateCell set last.
  onTap("Panel_active", [this] {
    openView(
        CARD_ACTIVE_COMFIRM_LAYER,
        {.card_id = card_id_, .call_func = {*this, [this](int card_id, bool yes) { onActiveCall(card_id, yes); }}});
  });
}

void CardActiveLayer::updateCell(int card_id) {
  const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, card_id);
  // Returning before card_id_ is assigned leaves the cell wholly on its previous card.
  if (!row) return logError("not found card upgrade config:{}", card_id);
  card_id_ = card_id;
  const int needed = row->piece_num;
  const int held = retrieveDeckProxy().cardRes(card_id);
  // A need of zero or less counts as complete, which also avoids dividing by it. Holding 15 of 20
  // gives 75; 30 of 20 is capped at 100 for the bar, while the text still reads 30/20.
  const double percent = needed <= 0 ? 100 : std::min(100.0 * held / needed, 100.0);
  get("Panel_active").setVisible(percent >= 100);
  showHighlight(percent >= 100);
  get<Text>("Text_num").setText(fmt::format("{}/{}", held, needed));
  get<LoadingBar>("LoadingBar_piece").setPercent(percent);
}

// Can be called repeatedly with the same value: a second on keeps the running light, and a second
// off finds a null pointer and does nothing.
void CardActiveLayer::showHighlight(bool on) {
  if (!on) {
    if (highlight_) highlight_->removeFromParent();
    highlight_ = nullptr;
    return;
  }
  if (highlight_) return;
  highlight_ = &TimelineNode::create(get("Panel_active"), get("Panel_active").center(), "card/CardActiveLight.csb");
  highlight_->playAndRandomStart("action", true);
}

// A yes bursts over the face, and the request goes out at the end of the burst's first pass.
void CardActiveLayer::onActiveCall(int card_id, bool yes) {
  // The cell may have moved to another card while the dialog was open; an answer for the earlier
  // card is then dropped.
  if (card_id != card_id_ || !yes) return;
  TimelineNode& burst = TimelineNode::create(*this, center(), "card/CardActiveBurst.csb");
  // card_id is captured by value, so the request names the confirmed card even if the cell changes
  // during the burst.
  burst.play("action", false, *this, [card_id](TimelineNode& node) {
    retrieveDeckProxy().reqActiveCard(card_id);
    node.removeFromParent();
  });
}

// Taking the light down also clears highlight_, so a later updateCell can create a fresh one.
void CardActiveLayer::onExit() {
  showHighlight(false);
  ViewBase::onExit();
}

}  // namespace tarvo::card

namespace tarvo::card {
namespace {

// The fee of recruiting a card, and the confirmation.
class CardActiveComfirmLayer final : public DialogView<CardActiveArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardActiveLayer2.csb"};

 private:
  void onCreate() override {
    for (const char* name : {"UI_Layer", "Button_Close"}) {
      onTap(name, [this] {
        if (close()) call_func_(card_id_, false);
      });
    }
    onTap("Button_confirm", [this] { confirmClick(); });
  }

  void startView(const CardActiveArgs& args) override {
    call_func_ = args.call_func;
    const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, args.card_id);
    if (!row) return logError("not found card upgrade config:{}", args.card_id);
    get<Text>("Text_fee").setText(utils::numberConversion(row->gold_num));
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, args.card_id);
    // The name is reached through the hero row and then its unit row; if either is missing, the
    // name stays empty and takes the colour of quality 1.
    const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    Text& name = get<Text>("Text_heroname");
    name.setText(unit ? unit->name : "");
    utils::setNameColor(name, heroNameColor(unit ? unit->quality : 1));
    card_id_ = args.card_id;
    showWithLayer();
  }

  void confirmClick() {
    // Checked before closing, so a player short of gold gets the message and keeps the dialog.
    if (!retrieveDeckProxy().checkCanActiveByGold(card_id_)) return floatMsg(tr("CARD_ACTIVE_FAILURE_GOLD"));
    // Both values are copied out before close(), so nothing after it depends on the dialog's
    // members.
    const int card_id = card_id_;
    const Callback<int, bool> answer = call_func_;
    if (!close()) return;
    if (answer) {
      answer(card_id, true);
    } else {
      retrieveDeckProxy().reqActiveCard(card_id);
    }
  }

  int card_id_ = 0;
  Callback<int, bool> call_func_;
};

}  // namespace

void registerCardActiveLayers(ViewRegistry& views) {
  // These arguments carry no call_func, so confirming sends the request directly.
  views.add<CardActiveComfirmLayer>(CARD_ACTIVE_COMFIRM_LAYER, [] { return CardActiveArgs{.card_id = 10}; });
}

}  // namespace tarvo::card
