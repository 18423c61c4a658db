#include "views/card/card_active_layer.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/card_upgrade_config.h"
#include "models/deck/deck_proxy.h"
#include "ui/timeline_node.h"

namespace tarvo::card {

void CardActiveLayer::onCreate() {
  get("Panel_active").setVisible(false);
  onTap("Panel_active", [this] {
    openView(
        CARD_ACTIVE_COMFIRM_LAYER,
        {.card_id = card_id_, .call_func = {*this, [this](int card_id, bool yes) { onActiveCall(card_id, yes); }}});
  });
}

void CardActiveLayer::updateCell(int card_id) {
  const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, card_id);
  if (!row) return logWarn("not found card upgrade config:{}", card_id);
  card_id_ = card_id;
  const int needed = row->piece_num;
  const int held = retrieveDeckProxy().cardRes(card_id);
  const double percent = needed <= 0 ? 100 : std::min(100.0 * held / needed, 100.0);
  get("Panel_active").setVisible(percent >= 100);
  showHighlight(percent >= 100);
  get<Text>("Text_num").setText(fmt::format("{}/{}", held, needed));
  get<LoadingBar>("LoadingBar_piece").setPercent(percent);
}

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
  if (card_id != card_id_ || !yes) return;
  TimelineNode& burst = TimelineNode::create(*this, center(), "card/CardActiveBurst.csb");
  burst.play("action", false, *this, [card_id](TimelineNode& node) {
    retrieveDeckProxy().reqActiveCard(card_id);
    node.removeFromParent();
  });
}

void CardActiveLayer::onExit() {
  showHighlight(false);
  ViewBase::onExit();
}

}  // namespace tarvo::card
