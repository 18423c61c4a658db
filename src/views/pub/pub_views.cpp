#include "views/pub/pub_views.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/draw_card_info_config.h"
#include "frame/prompts.h"
#include "models/player/player_proxy.h"
#include "models/pub/routes.h"
#include "ui/view_registry.h"

namespace tarvo::pub {

DrawPrice drawPrice(int type) {
  const DrawCardInfoRow* row = configReader().read(DRAW_CARD_CONFIG, type);
  return row ? DrawPrice{row->num, row->item_id} : DrawPrice{0, ITEM_ID_DIAMOND};
}

void buyDrawAgain(int type) {
  const DrawPrice price = drawPrice(type);
  if (price.amount > retrievePlayerProxy().numberByItemID(price.item_id)) {
    // TODO(store): the store's goods page follows the text when diamonds are short
    return floatMsg(tr(price.item_id == ITEM_ID_DIAMOND ? "PUB_DIAMOND_UNENOUGH" : "PUB_GIFT_UNENOUGH"));
  }
  // TODO(pub): PubProxy::reqDrawCard(type), whose reply sends NOTI_PUB_OPEN_CARD and shows the new draw
  openView(PUB_SCENE);
}

void registerViews(ViewRegistry& views) {
  registerDrawLayers(views);
  registerPackLayers(views);
}

}  // namespace tarvo::pub
