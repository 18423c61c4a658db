/*
 * Shows one reward tier and passes on the tap that claims it. setData() writes the texts, reloads
 * the item list and lets the tier's state decide on glow, background and button; the item list
 * must have been made in onCreate() before that.
 */
#include "ui/items/tier_row.h"

#include "config/client_localize.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "ui/animations.h"
#include "ui/items/item_lists.h"

namespace tarvo {

void TierRow::onCreate() {
  items_ = &ItemAnimationList::on(get("Panel_Items"));
  items_->configure({.direction = ScrollDirection::HORIZONTAL, .centered = true});
  onTap(*claim_, [this] {
    if (id_) on_claim_(*id_);
  });
}

void TierRow::setData(const TierRowData& data) {
  // Only the id is kept for later taps, not the pointer. Without a tier it is empty, and a tap
  // then does nothing.
  id_ = data.tier ? std::optional(data.tier->id) : std::nullopt;
  title_->setText(data.title);
  progress_->setText(data.progress);
  progress_->setVisible(!data.progress.empty());
  claim_text_->setText(data.claim_label.value_or(tr("REWARD_TIER_CLAIM")));
  items_->reload(data.tier ? data.tier->items : ItemList{});
  showState(data.tier ? data.tier->state : TierState::NOT_REACHED);
}

void TierRow::showState(TierState state) {
  const bool claimable = state == TierState::CLAIMABLE;
  glow_->setVisible(claimable);
  bg_->setImage(claimable ? "art_res/ui/panel_lit.png" : "art_res/ui/panel_light.png");
  claim_->setVisible(state != TierState::CLAIMED);
  // An unreached tier keeps its button in sight, but disabled and dimmed.
  claim_->setEnabled(claimable);
  claim_->setBright(claimable);
  utils::setBtnFinishAnim(*claim_, claimable);
  claimed_->setVisible(state == TierState::CLAIMED);
}

bool TierRow::isGlowing() const { return glow_->isVisible(); }

bool TierRow::scrollsItems() const { return items_->getTableView().isTouchEnabled(); }

}  // namespace tarvo
