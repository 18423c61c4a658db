// The tile-map town's list of buildings to place, by kind.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/building_info.h"
#include "frame/facade.h"
#include "models/building/notifications.h"
#include "models/building/routes.h"
#include "ui/art_files.h"
#include "ui/display_priority.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/building/building_views.h"

namespace tarvo::building {
namespace {

// The kinds of placeable items, which a building's `type` names: the first tab lists resource and function
// buildings, the second decorations and war buildings.
enum class ItemsKind { RESOURCE = 1, WAR, DECORATION, FUNCTION };

// A type outside the enum, such as 0 or 5, equals none of the kinds, so that building appears on
// neither tab.
bool isOfKind(const BuildingInfoRow& building, std::initializer_list<ItemsKind> kinds) {
  return std::ranges::find(kinds, static_cast<ItemsKind>(building.type)) != kinds.end();
}

class ItemsLayerCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/ItemsLayerCell.csb"};

  // Keeps the id alone, not the row; the tap handler reads it when the tap comes.
  void setData(const BuildingInfoRow& building) {
    building_id_ = building.id;
    get<Text>("Text_name").setText(building.name);
    get<Image>("Image_icon").setImage(utils::findFile(building.res_name + "03", ART_TYPE::BUILDING2).value_or(""));
  }

 private:
  void onCreate() override {
    // The choice goes out through the facade, so the cell needs no link to its layer, which hears
    // the same notification and closes.
    onTap("Image_icon", [this] { facade().sendNotification(NOTI_ITEM_SELECTED, building_id_); });
  }

  int building_id_ = 0;
};

// A pop-up that closes in two steps: a tap on the layer or a chosen building starts the closing
// animation, and the event at its end dismisses the view.
class ItemsLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/ItemsLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { disappear(); });
    onTap("Button_Resource", [this] { showTab({ItemsKind::RESOURCE, ItemsKind::FUNCTION}, 0); });
    onTap("Button_Buff", [this] { showTab({ItemsKind::DECORATION, ItemsKind::WAR}, 1); });
    mediator("ItemsMediator").on(NOTI_ITEM_SELECTED, [this] { disappear(); });
    timeline().onEvent("disappear_complete", *this, [this] { dismiss(); });
  }

  void startView() override {
    showWithLayer(DISPLAY_PRIORITY::MODAL_LAYER);
    timeline().play("popup");
    showTab({ItemsKind::RESOURCE, ItemsKind::FUNCTION}, 0);
  }

  // The kinds decide the rows, while the tab number only decides which button looks selected. The
  // list is rebuilt from the table on each call, so nothing carries over from the other tab.
  void showTab(std::initializer_list<ItemsKind> kinds, int tab) {
    get<Button>("Button_Resource").setSelected(tab == 0);
    get<Button>("Button_Buff").setSelected(tab == 1);
    list_->removeAllItems();
    for (const BuildingInfoRow& building : configReader().rows(BUILDING_INFO)) {
      if (!isOfKind(building, kinds)) continue;
      auto cell = makeNode<ItemsLayerCell>();
      cell->setData(building);
      list_->addItem(cell);
    }
    get("Text_empty").setVisible(list_->itemCount() == 0);
  }

  void disappear() {
    // Further taps while the layer is closing do not start the animation again. The flag is never
    // cleared, since the view is dismissed when the animation ends.
    if (!closing_) timeline().play("disappear");
    closing_ = true;
  }

  bool closing_ = false;
  Bound<ListView> list_{this, "ListView_items"};
};

}  // namespace

void registerItemsLayer(ViewRegistry& views) { views.add<ItemsLayer>(ITEMS_LAYER); }

}  // namespace tarvo::building
