// The PvE hub that the transfer portal opens: a strip of cards, one for each mode, over the player's resources.
#include <cmath>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/daily_info_config.h"
#include "config/tables/item_info_config.h"
#include "engine/action.h"
#include "engine/widgets/placement.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/bag/bag_item.h"
#include "models/home/notifications.h"
#include "models/home/portal_proxy.h"
#include "models/home/routes.h"
#include "models/player/player_proxy.h"
#include "ui/guide/guide_hooks.h"
#include "ui/home/currency_strip.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

constexpr Color GREY{128, 128, 128};
constexpr double PRESSED_SCALE = 0.99;
constexpr double CELL_WIDTH = 333;
constexpr double TURN_SECONDS = 0.3;
constexpr double ARROW_CHECK_SECONDS = 0.1;
constexpr double ITEM_SCALE = 0.77;
constexpr double ITEM_GAP = 5;
constexpr double SKY_SCALE = 1.5;
constexpr double SKY_DRIFT_SPEED = 12;  // picture pixels a second
constexpr std::string_view ARROWS[] = {"Button_arrow_left", "Button_arrow_right"};

Color colorOf(Counter::Tone tone) {
  switch (tone) {
    case Counter::Tone::GOOD:
      return colors::GREEN;
    case Counter::Tone::BAD:
      return colors::RED;
    case Counter::Tone::PLAIN:
      break;
  }
  return colors::WHITE;
}

// A card of a mode: the mode that the portal's table names, and what the feature that declares it shows and opens.
// A mode that no feature declares stays locked at level 1 and floats "Not open yet".
class PortalLayerCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight_mode/PortalLayerCell.csb"};

  void setData(const DailyInfoRow* row) {
    data_ = row;
    get<Image>("Spr_Bg").setImage(fmt::format("#s_portal{}.png", row->type));
    get<Image>("Spr_Title").setImage(fmt::format("#s_portal_sub_title{}.png", row->type));
    get<Image>("Spr_Desc").setImage(fmt::format("#s_portal_sub_desc{}.png", row->type));
    fillItems(*row);
    get("Image_Count").setVisible(false);
    get("Image_OpenTime").setVisible(false);
    get("Spr_Red").setVisible(false);
    const Opener* opener = featureRegistry().portalOpener(row->type);
    const int open_level = opener && opener->level ? opener->level() : 1;
    if (opener && opener->counter) showCounter(opener->counter());
    if (featureRegistry().isLit(EntryPoint::PORTAL, "", row->type)) get("Spr_Red").setVisible(true);
    opened_ = retrievePlayerProxy().playerLevel() >= open_level;
    get("Panel_comtent").setColor(opened_ ? colors::WHITE : GREY);
    get("Image_Unlock").setVisible(!opened_);
    get<Text>("Text_Unlock").setText(tr("HOME_COMING_SYS_LEVEL", open_level));
    get("Text_Count").setVisible(opened_);
    if (!opened_) get("Spr_Red").setVisible(false);
    // A mark of its own, such as card drafting's for its daily ticket, which the lock leaves alone.
    get("Spr_Red1").setVisible(featureRegistry().isLit(EntryPoint::PORTAL, "Spr_Red1", row->type));
  }

 private:
  void onCreate() override {
    onTouches("Panel_Click", {.began = [this](const Touch&) { press(true); },
                              .ended = [this](const Touch&) { press(false); },
                              .cancelled = [this](const Touch&) { press(false); },
                              .click = [this](const Touch&) { tap(); }});
  }

  void press(bool down) {
    if (!opened_) return;
    get("Panel_comtent").setScale(down ? PRESSED_SCALE : 1);
    get("Panel_comtent").setColor(down ? GREY : colors::WHITE);
  }

  void fillItems(const DailyInfoRow& row) {
    std::vector<Node*> shown;
    for (int slot = 0; slot < 3; ++slot) {
      Node& container = get(fmt::format("Panel_MContainer{}", slot + 1));
      container.removeAllChildren();
      const int item_id = row.item_id[slot];
      const bool has = item_id != 0 && configReader().read(ITEM_INFO_CONFIG, item_id);
      container.setVisible(has);
      if (!has) continue;
      auto cell = makeNode<ItemAnimationCell>();
      cell->setData(BagItemVO(item_id, 0));
      cell->setCountVisiable(false);
      cell->setScale(ITEM_SCALE);
      cell->setPosition(container.center());
      container.addChild(cell);
      shown.push_back(&container);
    }
    Node& panel = get("Panel_Item");
    double width = -ITEM_GAP;
    for (const Node* container : shown) width += container->width() + ITEM_GAP;
    double x = (panel.width() - width) / 2;
    for (Node* container : shown) {
      container->setPosition(x + container->width() * container->anchor().x, container->position().y);
      x += container->width() + ITEM_GAP;
    }
  }

  void showCounter(const Counter& counter) {
    if (!counter.open_time.empty()) {
      get("Image_OpenTime").setVisible(true);
      get<Text>("Text_OpenTime").setText(counter.open_time);
      return;
    }
    if (counter.text.empty()) return;
    get("Image_Count").setVisible(true);
    Text& text = get<Text>("Text_Count");
    text.setText(counter.text);
    text.setTextColor(colorOf(counter.tone));
    get("Spr_Red").setVisible(counter.red);
  }

  void tap() {
    if (!opened_ || !data_) return;
    if (!featureRegistry().openAt(EntryPoint::PORTAL, "", data_->type)) floatMsg(tr("VIEW_NOT_OPEN_YET"));
  }

  const DailyInfoRow* data_ = nullptr;
  bool opened_ = false;
};

class PortalLayer final : public View<>, public GuideHooks {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight_mode/PortalLayer.csb",
                                     .singleton = true,
                                     .full_screen = true,
                                     .display_full_screen = true,
                                     .can_save_state = true};

  Node* findsys(int index) override {
    TableView& table = cards_->getTableView();
    const double visible = table.width();
    const double all = CELL_WIDTH * static_cast<double>(rows_.size());
    if (all > visible) {
      const double x = std::clamp(visible / 2 - (CELL_WIDTH * index - CELL_WIDTH / 2), visible - all, 0.0);
      table.setContentOffset({x, 0});
    }
    return cards_->getCellByIndex(index - 1);
  }

 private:
  void onCreate() override {
    for (const DailyInfoRow& row : configReader().rows(DAILY_INFO_CONFIG)) rows_.push_back(&row);
    closeOnTap({"Button_Close"});
    // The strip's buttons open what the town's own do.
    for (const auto& [item_id, add] : {std::pair{ITEM_ID_DIAMOND, "Button_adddiamond"},
                                       {ITEM_ID_FOOD, "Button_addfood"},
                                       {ITEM_ID_WOOD, "Button_addwood"},
                                       {ITEM_ID_GOLD, "Button_addgold"}}) {
      currencies_->onAdd(item_id, [add] { featureRegistry().openAt(EntryPoint::TOWN, add); });
    }
    using namespace NotificationName;
    mediator().on(NOTI_PORTAL_INFO_CHANGED, [this] { updateInfo(); }).on(NOTI_PORTAL_CLOSE, [this] { close(); });
    onTap("Button_arrow_left", [this] { turn(-1); });
    onTap("Button_arrow_right", [this] { turn(1); });
    every(ARROW_CHECK_SECONDS, [this] { showArrows(); });
  }

  // An arrow moves the cards by one; it shows only while there are cards further that way.
  void turn(int cards) {
    TableView& table = cards_->getTableView();
    const double x = std::clamp(table.scroll().x + cards * CELL_WIDTH, 0.0, table.maxScroll().x);
    table.scrollTo({x, table.scroll().y}, TURN_SECONDS);
  }

  void showArrows() {
    const TableView& table = cards_->getTableView();
    get("Button_arrow_left").setVisible(table.scroll().x > 1);
    get("Button_arrow_right").setVisible(table.scroll().x < table.maxScroll().x - 1);
  }

  // The arrows go back to where the layout puts them in the new size; the cards keep their size, and a strip too
  // narrow for the last one scrolls to it.
  void onSizeChanged() override {
    View::onSizeChanged();
    for (std::string_view arrow : ARROWS) {
      if (Node* node = tryGet(arrow)) placeAsLaidOut(*node);
    }
  }

  // The sky behind the cards drifts sideways for ever: its picture repeats, drawn larger, and slides a little each
  // frame, one whole picture's width and back to the start.
  void driftSky() {
    auto* sky = tryGet<Image>("Spr_Bg1");
    if (!sky || !sky->picture()) return;
    sky->setFit(Fit::TILE);
    sky->setScale(SKY_SCALE);
    scheduleUpdate([this, sky](double dt) {
      const Node* space = sky->parent();
      const double tile = sky->picture().size.width;
      if (!space || tile <= 0) return;
      sky_drift_ = std::fmod(sky_drift_ + SKY_DRIFT_SPEED * dt, tile);
      sky->setSize({space->width() / SKY_SCALE + tile, space->height() / SKY_SCALE});
      sky->setPosition((sky->width() / 2 - sky_drift_) * SKY_SCALE, space->height() / 2);
    });
  }

  void startView() override {
    cards_->reload(rows_);
    driftSky();
    nudge("Button_arrow_left", -20);
    nudge("Button_arrow_right", 20);
    showArrows();
    showWithLayer();
  }

  // The arrow drifts the way it points and fades, again and again.
  void nudge(std::string_view arrow, double dx) {
    Node& node = get(arrow);
    node.runAction(action::repeatForever(action::sequence(
        {action::parallel({action::moveBy(1.5, {dx, 0}), action::fadeTo(1.5, 64)}), action::call(node, [&node] {
           placeAsLaidOut(node);
           node.setOpacity(255);
         })})));
  }

  static void placeAsLaidOut(Node& node) {
    if (const auto* placement = node.component<Placement>()) placement->apply(node, node.parent()->size());
  }

  void updateInfo() { cards_->refresh(); }

  BoundList<PortalLayerCell, const DailyInfoRow*> cards_{this, "Panel_Content"};
  std::vector<const DailyInfoRow*> rows_;
  double sky_drift_ = 0;  // picture pixels
  Bound<CurrencyStrip> currencies_{this, "Node_Currencies"};
};

}  // namespace

void registerPortalLayer(ViewRegistry& views) { views.add<PortalLayer>(PORTAL_LAYER); }

}  // namespace tarvo::home
