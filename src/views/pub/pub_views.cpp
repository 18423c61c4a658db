/*
 * Registers the pub's screens, declares its entry point and red dot to the feature registry, and
 * handles the purchase of another draw. A purchase reads its price from the draw config, compares
 * it with what the player holds, and either reports a shortage or sends the request through the
 * pub proxy. No state is kept here: prices and holdings are read afresh on each call.
 */
#include "views/pub/pub_views.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/draw_card_info_config.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/bag/notifications.h"
#include "models/player/player_proxy.h"
#include "models/pub/notifications.h"
#include "models/pub/pub_proxy.h"
#include "models/pub/routes.h"
#include "models/store/store_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::pub {

// A type without a config row costs 0 diamonds.
DrawPrice drawPrice(int type) {
  const DrawCardInfoRow* row = configReader().read(DRAW_CARD_CONFIG, type);
  return row ? DrawPrice{row->num, row->item_id} : DrawPrice{0, ITEM_ID_DIAMOND};
}

void buyDrawAgain(int type) {
  const DrawPrice price = drawPrice(type);
  // Holding exactly the price is enough: with a price of 10, 10 pass and 9 stop here.
  if (price.amount > retrievePlayerProxy().numberByItemID(price.item_id)) {
    if (price.item_id == ITEM_ID_DIAMOND) return retrieveStoreProxy().handleDiamondShortage(tr("PUB_DIAMOND_UNENOUGH"));
    return floatMsg(tr("PUB_GIFT_UNENOUGH"));
  }
  retrievePubProxy().reqDrawCard(type);
}

void registerViews(ViewRegistry& views) {
  registerDrawLayers(views);
  registerPackLayers(views);
  registerScene(views);
  declareFeature("pub",
                 {.openers = {{.entry = EntryPoint::LANDMARK,
                               .place = "FileNode_magic_house",
                               .open = [] { retrievePubProxy().reqOpenPubLayer(); }}},
                  .red_dots = {{.sprite = "Sprite_mh_red",
                                .lit = [] { return retrievePubProxy().isCanDrawCardByTicket(); },
                                .changed_by = {changedBy(NOTI_PUB_INFO_CHANGED), changedBy(NOTI_BAG_ITEM_CHANGE)}}}});
}

}  // namespace tarvo::pub
