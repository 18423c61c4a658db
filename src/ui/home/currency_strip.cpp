/*
 * Builds a row of currency slots from one table and keeps their amounts, add buttons and tips up
 * to date. Gold, wood and food get a gauge, while the diamond count is written straight into its
 * label. Amounts flow through refresh, on entering and on the player notification. A tip takes two
 * steps: a tap stores the item in want_tips_ and requests the hourly income, then the notification
 * that the figures are ready makes showTips take the item and open the tip.
 */
#include "ui/home/currency_strip.h"

#include "config/economy_codes.h"
#include "engine/widgets/loading_bar.h"
#include "models/building/income_proxy.h"
#include "models/building/notifications.h"
#include "models/home/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/home/resource_gauge.h"
#include "ui/home/resource_tips.h"
#include "ui/timeline_node.h"

namespace tarvo {
namespace {

constexpr double TIP_DROP = 20;

struct Slot {
  int item_id;
  std::string_view panel;
  std::string_view bar;  // empty for diamonds, which have no capacity
  std::string_view text;
  std::string_view add;
};

// clang-format off
constexpr Slot SLOTS[] = {
    {ITEM_ID_GOLD, "Image_Gold", "LoadingBar_gold", "text_gold", "Button_addgold"},
    {ITEM_ID_WOOD, "Image_Wood", "LoadingBar_wood", "text_wood", "Button_addwood"},
    {ITEM_ID_FOOD, "Image_Food", "LoadingBar_food", "text_food", "Button_addfood"},
    {ITEM_ID_DIAMOND, "Image_Diamond", "", "text_diamond", "Button_adddiamond"}};
// clang-format on

const Slot* slotOf(int item_id) {
  for (const Slot& slot : SLOTS) {
    if (slot.item_id == item_id) return &slot;
  }
  return nullptr;
}

}  // namespace

void CurrencyStrip::onCreate() {
  for (const Slot& slot : SLOTS) {
    if (!slot.bar.empty()) {
      gauges_[slot.item_id] = &HomeResLoadingBarAgent::create(get<LoadingBar>(slot.bar), get<Text>(slot.text));
      onTap(slot.panel, [this, id = slot.item_id] { wantTips(id); });
    }
    // The handler is looked up at the tap, not here, so onAdd may set or replace it later.
    onTap(slot.add, [this, id = slot.item_id] {
      if (const auto found = add_.find(id); found != add_.end() && found->second) found->second();
    });
    get(slot.add).setVisible(false);
  }
  // Must follow the loop, which hides each add button and would hide this one again.
  onAdd(ITEM_ID_DIAMOND, [] { retrieveStoreProxy().reqStoreInfo(); });
  using namespace NotificationName;
  mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { refresh(); }).on(NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY, [this] {
    showTips();
  });
}

void CurrencyStrip::onEnter() {
  ViewBase::onEnter();
  refresh();
}

void CurrencyStrip::show(const std::vector<int>& item_ids) {
  for (const Slot& slot : SLOTS) get(slot.panel).setVisible(std::ranges::count(item_ids, slot.item_id) > 0);
}

void CurrencyStrip::onAdd(int item_id, std::function<void()> handler) {
  const Slot* slot = slotOf(item_id);
  if (!slot) return;
  get(slot->add).setVisible(static_cast<bool>(handler));
  // The move comes after the visibility test, since a moved-from handler no longer tells whether
  // one was given.
  add_[item_id] = std::move(handler);
}

void CurrencyStrip::refresh() {
  for (const auto& [item_id, gauge] : gauges_) gauge->showHolding(item_id);
  get<Text>("text_diamond").setText(std::to_string(retrievePlayerProxy().playerData().diamond));
}

void CurrencyStrip::playShine() {
  for (const auto& [icon, effect] : {std::pair{"FileNode_food", "food_texiao.csb"},
                                     {"FileNode_diamond", "diamond_texiao.csb"},
                                     {"FileNode_gold", "gold_texiao.csb"}}) {
    if (Node* anchor = tryGet(icon)) TimelineNode::create(*anchor, {}, effect).playAndRepeat("run", {.delay_again = 5});
  }
}

// The item is stored before the request so that it is there whenever the reply is announced. A
// second tap before the reply replaces the first item.
void CurrencyStrip::wantTips(int item_id) {
  want_tips_ = item_id;
  retrieveIncomeProxy().reqGetHourRsc();
}

// Each tip hangs under its gauge's icon; food's tells how the food comes back over time.
void CurrencyStrip::showTips() {
  // Taking the item empties want_tips_, so a notification that no tap here is waiting for opens
  // nothing.
  const auto item_id = std::exchange(want_tips_, std::nullopt);
  const Slot* slot = item_id ? slotOf(*item_id) : nullptr;
  if (!slot) return;
  Node& icon = get(*item_id == ITEM_ID_GOLD   ? "FileNode_gold"
                   : *item_id == ITEM_ID_WOOD ? "FileNode_wood"
                                              : "FileNode_food");
  // Wood's beside its icon, the others under theirs.
  const bool wood = *item_id == ITEM_ID_WOOD;
  // The offset is in the icon's own space: (20, 0) for wood, (0, -20) for the others.
  const Vec2 under = icon.toWorld({wood ? TIP_DROP : 0, wood ? 0 : -TIP_DROP});
  if (*item_id == ITEM_ID_FOOD) return openView(RESOURCE_TIPS_LAYER3, {ITEM_ID_FOOD, under});
  // In the outermost view that holds the strip, which covers its screen.
  Node* scene = this;
  for (Node* each = parent(); each; each = each->parent()) {
    if (dynamic_cast<ViewBase*>(each)) scene = each;
  }
  // The one income figure fills both speed fields; the tip adds the buildings' rate to the hourly
  // one alone.
  const double hourly = retrieveIncomeProxy().hourStuff(*item_id);
  ResourceTipsLayer::create(*item_id, scene->size(), *scene, scene->toLocal(under), {hourly, hourly});
}

}  // namespace tarvo
