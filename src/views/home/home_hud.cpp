// The fixed panel over the town: the header, the resource bar and the menu buttons.
#include <cmath>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "engine/widgets/loading_bar.h"
#include "frame/feature_registry.h"
#include "frame/flags.h"
#include "frame/prompts.h"
#include "models/achievement/award_info_proxy.h"
#include "models/building/income_proxy.h"
#include "models/home/routes.h"
#include "models/player/player_proxy.h"
#include "models/task/task_proxy.h"
#include "ui/home/resource_gauge.h"
#include "ui/home/resource_tips.h"
#include "ui/node_helpers.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

// Fills the town's fixed panel from the player's data and answers the taps on it. bindHud wires
// the widgets once, and the update methods then write fresh values into them. A tap on a resource
// works in two steps: it notes the item and requests the hourly income, and the tip opens when the
// answer arrives. Menu buttons with a tap effect share one flag, so a second menu action cannot
// start while an effect is still running.
constexpr Color NAME_OUTLINE{59, 29, 3};
constexpr int CE_ROLL_FRAMES = 60;
constexpr std::string_view CLICK_EFFECT = "home/dianjitx.csb";
constexpr double RESOURCES_GAP = 12;  // between the header, with the dot on its corner, and the first resource

struct Gauge {
  int item_id;
  std::string_view bar;
  std::string_view text;
};
// Both the binding and the refreshing of the gauges loop over this table, but the taps that open
// the tips are wired one by one in bindHud, so a new row gets no tip by itself.
constexpr Gauge GAUGES[] = {{ITEM_ID_GOLD, "LoadingBar_gold", "text_gold"},
                            {ITEM_ID_WOOD, "LoadingBar_wood", "text_wood"},
                            {ITEM_ID_FOOD, "LoadingBar_food", "text_food"}};

}  // namespace

void HomeScene::bindHud() {
  // The gauges are bound before the first refresh, because updatePlayerFortuneData dereferences
  // the entries of res_bars_.
  for (const Gauge& gauge : GAUGES) {
    res_bars_[gauge.item_id] = &HomeResLoadingBarAgent::create(get<LoadingBar>(gauge.bar), get<Text>(gauge.text));
  }
  get<Text>("text_player_name").setOutline(4, NAME_OUTLINE);
  updatePlayerBasicData();
  updatePlayerFortuneData();
  updateCEValue();

  onTap("Image_Gold", [this] { wantTips(ITEM_ID_GOLD); });
  onTap("Image_Wood", [this] { wantTips(ITEM_ID_WOOD); });
  onTap("Image_Food", [this] { wantTips(ITEM_ID_FOOD); });
  bindMenuButtons();
  bindDeclaredOpeners();
  // A feature adds its own parts to the panel here, provided that it is built and declares a
  // town_panel callback.
  for (const Feature* feature : featureRegistry().all()) {
    if (feature->built && feature->declaration.town_panel) feature->declaration.town_panel(get("Panel_UI"));
  }
}

// A narrow window leaves the resources less room beside the header than they take: they stand a little smaller there.
void HomeScene::fitResources() {
  Node* bar = tryGet("Panel_resources");
  const Node* header = tryGet("Panel_header");
  if (bar && header) utils::fitBeside(*bar, *header, RESOURCES_GAP);
}

void HomeScene::updatePlayerBasicData() {
  const PlayerDataVO& player = retrievePlayerProxy().playerData();
  get<Text>("text_player_name").setText(player.name);
  get<Text>("text_level").setText(fmt::format("Lv{}", player.player_level));
  get<Text>("text_trophy").setText(std::to_string(player.trophy));
  updateCupAward();
  // A head id of 0 leaves the present head and frame as they are.
  if (player.player_head != 0) {
    Node& holder = get("Panel_p_head");
    // Every refresh makes a new sprite, so the previous one has to go first or the heads would
    // pile up in the holder.
    if (head_sprite_) head_sprite_->removeFromParent();
    head_sprite_ = utils::newPlayerHeadSprite(player.player_head, player.uid);
    head_sprite_->setSize(holder.size());
    head_sprite_->setPosition(holder.center());
    holder.addChild(head_sprite_);
    utils::setHeadFrameSprite(get<Image>("Sprite_head_frame"), player.player_head);
  }
  get<Text>("BitmapFontLabel_vip_lv").setText(std::to_string(player.vip_lv));
  // The bar takes a percentage: 30 of 120 experience gives 0.25, shown as 25.
  get<LoadingBar>("LoadingBar_exp").setPercent(ratio(player.curr_exp, player.total_exp) * 100);
}

void HomeScene::updateCupAward() {
  get<Image>("spr_award").setImage(cupStageIcon(retrieveAwardInfoProxy().stageAwardLevel().level));
}

void HomeScene::updateCEValue() {
  utils::rollShownNumber(get<Text>("BitmapFontLabel_ce"), shown_ce_, retrievePlayerProxy().playerCEValue(),
                         CE_ROLL_FRAMES);
}

void HomeScene::updatePlayerFortuneData() {
  for (const Gauge& gauge : GAUGES) res_bars_[gauge.item_id]->showHolding(gauge.item_id);
  get<Text>("text_diamond").setText(std::to_string(retrievePlayerProxy().playerData().diamond));
}

void HomeScene::wantTips(int item_id) {
  // Just one item is remembered, so tapping gold and then wood before the answer arrives opens
  // only the tip for wood.
  want_tips_ = item_id;
  retrieveIncomeProxy().reqGetHourRsc();
}

void HomeScene::onStuffProductDataReady() {
  // Taking the item also clears it, so income data that no tap asked for opens nothing, and
  // neither does a second answer to the same tap.
  const auto item_id = std::exchange(want_tips_, std::nullopt);
  if (!item_id) return;
  Node& panel = get("Panel_UI");
  if (*item_id == ITEM_ID_FOOD) {
    // The food tip is a view of its own and gets a world position, whereas the tips below are
    // placed within Panel_UI and need their point converted to its local space.
    openView(RESOURCE_TIPS_LAYER3, {ITEM_ID_FOOD, get("FileNode_food").toWorld({0, -20})});
    return;
  }
  // Each tip hangs under its gauge, whose icon stands at the gauge's middle height.
  const Vec2 pos = *item_id == ITEM_ID_GOLD ? panel.toLocal(get("FileNode_gold").toWorld({0, -20}))
                                            : panel.toLocal(get("FileNode_wood").toWorld({20, 0}));
  const double hourly = retrieveIncomeProxy().hourStuff(*item_id);
  ResourceTipsLayer::create(*item_id, panel.size(), panel, pos, {hourly, hourly});
}

// ---- Menu buttons

void HomeScene::menuClick(std::string_view button, std::function<void()> action) {
  // Taps are dropped until the running effect reaches its "show" event. That event alone clears
  // the flag and runs the action, so the effect's "action" animation must contain it.
  if (is_btn_click_) return;
  Node& target = get(button);
  TimelineNode& effect = TimelineNode::create(target, target.center(), CLICK_EFFECT);
  is_btn_click_ = true;
  effect.onFrameEvent("show", *this, [this, action = std::move(action)](TimelineNode& node) {
    // The flag is cleared before the action runs, so the action finds the buttons free again.
    is_btn_click_ = false;
    node.removeFromParent();
    action();
  });
  effect.play("action");
}

void HomeScene::bindMenuButtons() {
  // The tap handlers keep the button's name as a string_view, so the name passed in must outlive
  // them, as the literals below do.
  const auto withEffect = [this](std::string_view button, std::function<void()> action) {
    onTap(button, [this, button, action] { menuClick(button, action); });
  };
  withEffect("btn_task", [] { retrieveTaskProxy().reqOpenTaskLayer(); });
  onTap("Button_help", [] { floatMsg(tr("UNOPEN_PLEASE_WAIT")); });
  onTap("btn_server", [] { openView(SERVER_TEST_LAYER); });
  get("btn_server").setVisible(flags().GM_ENABLE);
}

// Each town button that a feature declares opens it through its gate, after its tap effect if it has one; one that
// the layout lacks is skipped.
void HomeScene::bindDeclaredOpeners() {
  for (const FeatureRegistry::Placed& placed : featureRegistry().openers(EntryPoint::TOWN)) {
    const Opener& opener = *placed.opener;
    Node* button = tryGet(opener.place);
    if (!button) continue;
    // The opener's condition is evaluated here, at binding; an opener without one leaves the
    // button as the layout has it.
    if (opener.shown) button->setVisible(opener.shown());
    // The entry is captured by value, so the handler does not depend on the list that this loop
    // walks.
    onTap(opener.place, [this, placed] { openDeclared(placed); });
  }
}

void HomeScene::openDeclared(const FeatureRegistry::Placed& placed) {
  if (is_btn_click_) return;
  const auto open = [this, placed] {
    featureRegistry().open(placed);
    updateDeclaredDots();
  };
  // Without an effect the registry is asked to open at once. With one, the gate is checked first,
  // so a refused tap gets its explanation and no effect plays.
  if (!placed.opener->with_effect) return open();
  if (allowedOrExplain(featureRegistry().gate(placed.feature->name))) menuClick(placed.opener->place, open);
}

}  // namespace tarvo::home
