/*
 * Fills one row of the combat-power ranking or of its gifts. Each row binds its reward strip once
 * in onCreate, and setData then redraws everything that depends on the data, so a row can be
 * filled again with another place or tier. Both kinds pass their rewards through fillRewardStrip,
 * which decides whether the strip scrolls.
 */
#include "views/ce_rank/ce_cells.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/activity_power_info_config.h"
#include "config/tables/activity_rank_power_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "models/bag/bag_item.h"
#include "ui/animations.h"
#include "ui/player_heads.h"
#include "ui/rank_mark.h"
#include "ui/text_effects.h"

namespace tarvo::ce_rank {
namespace {

// Five whole slots and a tenth of the sixth, so a longer strip shows that it goes on.
constexpr double SLOTS_IN_VIEW = 5.1;
constexpr int SLOTS_WITHOUT_SCROLL = 5;

// The reward of a place: the first band that holds it.
ItemList rewardOf(int rank) {
  // Both ends of a band count: a band from 4 to 10 holds places 4 and 10. A place outside the
  // bands gets an empty list.
  for (const ActivityRankPowerRow& band : configReader().rows(ACTIVITY_RANK_POWER_CONFIG)) {
    if (band.self_low <= rank && rank <= band.self_high) return utils::getItemListByDropID(band.reward_rank);
  }
  return {};
}

}  // namespace

void fillRewardStrip(ItemAnimationList& strip, ItemList items) {
  // Measured before the list is moved into the strip on the next line.
  const bool scrolls = std::ssize(items) > SLOTS_WITHOUT_SCROLL;
  strip.configure({.cells_in_view = SLOTS_IN_VIEW}).reload(std::move(items));
  strip.setTouchEnabled(scrolls);
}

void CERankCell::onCreate() {
  items_ = &ItemAnimationList::on(get("Panel_items"));
  utils::setNameTextOutline(get<Text>("Text_name"));
}

void CERankCell::setData(const CERankDataVO& place) {
  fillRewardStrip(*items_, rewardOf(place.rank));
  get("Panel_unknown").setVisible(place.isVacant());
  get("Panel_known").setVisible(!place.isVacant());
  // A vacant place has no player to take a head or frame from; those sprites stay as they were,
  // under the hidden panel.
  if (!place.isVacant()) {
    utils::setPlayerHeadSprite(get<Image>("Sprite_head"), place.image, place.uid);
    utils::setHeadFrameSprite(get<Image>("Sprite_headframe"), utils::getPlayerHeadFrameID(place.image));
  }
  get<Text>("Text_name").setText(place.isVacant() ? tr("ACTIVITY_CE_RANK_DEFAULT_NAME_TEXT") : place.name);
  get<Text>("BitmapFontLabel_ce").setText(std::to_string(place.ce_value));
  utils::setRankTextOrSprite(place.rank, get<Text>("Text_Order"), get<Image>("Sprite_ranked"));
}

void CEGiftCell::onCreate() {
  items_ = &ItemAnimationList::on(get("Panel_items"));
  get("Iconbtn").setZOrder(1);
  get("Label_btn").setZOrder(1);
  onTap("Button_get", [this] { retrieveCERankProxy().reqAward(power_); });
}

// The tier and its config must not be null. Only the power is kept for the claim button, so the
// row does not hold the pointer.
void CEGiftCell::setData(const CEGiftDataVO* tier) {
  power_ = tier->ce_value;
  fillRewardStrip(*items_, utils::getItemListByDropID(tier->config->drop_id));
  get<Text>("BitmapFontLabel_ce").setText(std::to_string(tier->ce_value));
  auto& claim = get<Button>("Button_get");
  // An earlier fill may have left the animation running; it starts again below only for a
  // claimable tier.
  utils::stopBtnFinishAnim(claim);
  // The states exclude each other, in this order: outdated, received, claimable, undone. A tier
  // both done and received shows just the received mark, and once outdated just the outdated
  // button.
  const bool outdate = tier->isOutDate();
  const bool received = !outdate && tier->isReceived();
  const bool claimable = !outdate && !received && tier->isDone();
  get("Button_outdate").setVisible(outdate);
  get("Image_received").setVisible(received);
  claim.setVisible(claimable);
  get("Button_undone").setVisible(!outdate && !received && !claimable);
  get<Image>("Image_bg").setImage(claimable ? "s_common_finish_bg.png" : "s_common_scalebg_51.png");
  if (claimable) utils::playBtnFinishAnim(claim);
}

}  // namespace tarvo::ce_rank
