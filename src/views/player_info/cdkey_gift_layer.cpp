// What a gift code gave, the items appearing one after another. The gained-items view shows codes' gifts; this one is
// for a flow that wants the gift on its own.
#include "frame/sound_manager.h"
#include "models/bag/bag_item.h"
#include "models/player_info/routes.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/player_info/player_info_views.h"

namespace tarvo::player_info {
namespace {

struct GiftCell final : ItemAnimationCell {
  void playStartAnim() { play(); }
  void stopAnimAndToEnd() { stop(); }
};

class CDKeyGiftLayer final : public DialogView<ItemList> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/CDKeyGift.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    items_ = &ScrollCellList<GiftCell, BagItemVO>::on(get("Panel_tab"));
    // A gift of a few items stands in the middle of the row, where a long one scrolls.
    TableView& row = items_->getTableView();
    TableRules rules = row.rules();
    rules.centered = true;
    row.setRules(rules);
    for (const auto* name : {"Button_ok", "UI_Layer"}) onTap(name, [this] { tapped(); });
  }

  void startView(const ItemList& items) override {
    showWithLayer();
    items_->reload(items);
    items_->playStartAnim({*this, [this] { playing_ = false; }});
    soundManager().playEffect("get_reward.mp3");
  }

  // The first tap while the items appear shows them all; the next closes.
  void tapped() {
    if (!playing_) {
      close();
      return;
    }
    items_->stopAnimAndToEnd();
    playing_ = false;
  }

  ScrollCellList<GiftCell, BagItemVO>* items_ = nullptr;
  bool playing_ = true;
};

}  // namespace

void registerCDKeyGift(ViewRegistry& views) {
  views.add<CDKeyGiftLayer>(CDKEY_GIFT_LAYER, [] {
    return ItemList{utils::makeItemData(1, 200), utils::makeItemData(2, 10000), utils::makeItemData(7, 300)};
  });
}

}  // namespace tarvo::player_info
