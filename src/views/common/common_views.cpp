// The routes and layout elements of the shared views in ui/.
#include "config/client_localize.h"
#include "config/game_codes.h"
#include "models/bag/bag_proxy.h"
#include "models/player/player_proxy.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/cards/hero_frame.h"
#include "ui/cards/skill_tips.h"
#include "ui/dialogs/confirm_box.h"
#include "ui/dialogs/game_rule_layer.h"
#include "ui/dialogs/hero_try_layer.h"
#include "ui/dialogs/message_layers.h"
#include "ui/dialogs/tips.h"
#include "ui/home/currency_strip.h"
#include "ui/items/chest_open_layer.h"
#include "ui/items/com_chest_node.h"
#include "ui/items/item_cell.h"
#include "ui/items/tier_row.h"
#include "ui/lists/list_elements.h"
#include "ui/scroll_text.h"
#include "ui/view_registry.h"
#include "views/common/reward_views.h"

namespace tarvo::common {
namespace {

// One fixed list serves both chest samples, so the preview shows the same items that the opening
// grants. No item id stands in it twice, which the totals in grantedChest() rely on.
ItemList sampleChest() {
  return {BagItemVO(2, 1200), BagItemVO(4003, 12), BagItemVO(3001, 2),
          BagItemVO(3, 500),  BagItemVO(4503, 4),  BagItemVO(1054, 1)};
}

// By the time a chest opens the server has put its items in the player's stock, which its cells count up to.
ItemList grantedChest() {
  ItemList items = sampleChest();
  std::vector<PlayerChange> currencies;
  std::vector<ItemCountChange> stacks;
  for (const BagItemVO& item : items) {
    if (item.cardId()) continue;  // a card joins the library, as its display shows
    // The change lists carry new totals, not increments: with 300 of item 2 in stock, its entry is
    // 300 + 1200 = 1500.
    const int held = retrievePlayerProxy().numberByItemID(item.item_id) + item.count;
    // A currency is a field of the player and goes to the player's proxy; an item without such a
    // field is a stack in the bag and takes the other branch.
    if (const PlayerField field = currencyField(item.item_id)) {
      currencies.push_back({field, held});
    } else {
      stacks.push_back({item.item_id, held});
    }
  }
  // Both lists are applied after the loop, so each total is counted from the stock as it was
  // before the chest.
  retrievePlayerProxy().chgPlayerByList(currencies);
  retrieveBagProxy().chgItems(stacks);
  return items;
}

}  // namespace

void registerViews(ViewRegistry& views) {
  // The hook is a plain assignment, so a later one would replace this function.
  widgetHooks().scroll_text = utils::setTextScroll;

  // The samples here are functions, so their texts are looked up when they are called and not
  // while the views are being registered.
  views.add<ConfirmBox>(
      CONFIRM_BOX, [] { return ConfirmBoxArgs{.msg = tr("SAMPLE_QUESTION"), .is_rich = true, .auto_close = true}; });
  views.add<ConfirmLayer>(CONFIRM_LAYER, [] { return ConfirmNotice{tr("SAMPLE_NOTICE")}; });
  registerTipViews(views);

  registerListElements(layouts());
  views.add<GameRuleLayer>(GAME_RULE_LAYER, [] { return GameRuleArgs{RULE_INFO_TYPE::QUALIFYING}; });
  views.add<ScrollBroadcastLayer>(SCROLL_BROADCAST_LAYER, [] { return BroadcastArgs{tr("SAMPLE_BROADCAST")}; });
  views.add<MessageLayer>(MESSAGE_LAYER, [] { return MessageArgs{tr("SAMPLE_NOTICE")}; });
  views.add<PopupTextLayer>(POPUP_TEXT_LAYER, [] { return tr("SAMPLE_POPUP"); });
  views.add<WebViewLayer>(WEB_VIEW_LAYER);
  // Each call of this sample puts the items into the stock again, while the preview below only
  // lists them.
  views.add<ChestOpenLayer>(CHEST_OPEN_LAYER, [] { return ChestOpenArgs{.items = grantedChest(), .chest_type = 3}; });
  views.add<ChestPreviewLayer>(CHEST_PREVIEW_LAYER,
                               [] { return ChestPreviewArgs{.title = tr("SAMPLE_CHEST"), .items = sampleChest()}; });
  views.add<HeroTryLayer>(HERO_TRY_LAYER, [] { return HeroTryArgs{.hero_id = 65, .has_vip_btn = true}; });
  views.add<SecondDayHeroTryLayer>(SECOND_DAY_HERO_TRY_LAYER);

  views.addElement<ItemCell>("ItemCell");
  views.addElement<ItemAnimationCell>("ItemAnimationCell");
  views.addElement<ItemAnimationCell2>("ItemAnimationCell2");
  views.addElement<ComChestNode>("ComChestNode");
  views.addElement<HeroFrame>("HeroFrame");
  views.addElement<DeckSimpleCell>("DeckSimpleCell");
  views.addElement<TrialFightDeckSimpleCell>("TrialFightDeckSimpleCell");
  views.addElement<HeroSkillCell>("HeroSkillCell");
  views.addElement<CurrencyStrip>("CurrencyStrip");
  views.addElement<TierRow>("TierRow");
  // The classes of these dialogs are local to gain_item_layer.cpp, so they can be registered only
  // from there.
  registerGainViews(views);
}

}  // namespace tarvo::common
