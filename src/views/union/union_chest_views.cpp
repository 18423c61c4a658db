// The union's chest page: the chest levels with the claim of the one shown, the chest experience and the union level's
// reward rate, the gift tasks and the open gift bags; the chest's preview, a gift bag's dialog and the notice of new
// bags.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "engine/widgets/list_view.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/clock/msg_server_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/union/notifications.h"
#include "models/union/union_proxy.h"
#include "ui/animations.h"
#include "ui/items/item_cell.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

// Both helpers hand out references into the model, so a redraw that goes through them shows what
// the model holds at that moment.
UnionProxy& model() { return retrieveUnionProxy(); }
const UnionChestData& chest() { return model().dataUnionChest(); }

constexpr Color ENABLED{255, 255, 255};
constexpr Color DISABLED{128, 128, 128};
// Enlarges the contribution cell when it stands alone in the gift bag's dialog; cells in the grid
// keep their own size.
constexpr double SINGLE_PROVIDER_SCALE = 1.2;

// 1 and the level's bonus: 1.1 at the first level.
double rewardRate() {
  // The player may have no union, and its level may have no row; either way the pointer is null
  // and the bonus counts as 0.
  const UnionDataVO* lm = model().mineUnion();
  const UnionLevelRow* row = lm ? lm->configCurrentLevel() : nullptr;
  // Dividing by 100.0 and not by 100 keeps the fraction: an add_num of 25 gives 1.25, while an
  // integer division would drop it and give 1.
  return 1 + (row ? row->add_num : 0) / 100.0;
}

// Level 0 stands for a player without a union, so the callers can print it without a check of
// their own.
int unionLevel() { return model().mineUnion() ? model().mineUnion()->level : 0; }

// The first level that may be claimed or is still locked; the last when all are claimed.
int startPage() {
  const auto& levels = chest().listChestData();
  // Counts pages, not levels: page 0 is the first entry of the chest data, in the order in which
  // buildChestPages() adds the pages.
  int index = 0;
  for (const auto& [level, data] : levels) {
    // With the first level claimed and the second ready, the loop passes the first and returns 1.
    // A level that is unlocked and already claimed is the one kind that is passed over.
    if (data.isCanGet() || !data.isUnlock()) return index;
    ++index;
  }
  // After five claimed levels index is 5 and the last page is 4. With no levels at all it would be
  // -1, which the max raises to 0.
  return std::max(index - 1, 0);
}

// Turns a page index into its level data by walking the entries in order. It returns null for an
// index outside the data, which also covers an empty chest. The pointer leads into the model, so
// it is used at once and not stored.
const UnionChestLevelData* levelAt(int index) {
  const auto& levels = chest().listChestData();
  if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
  return &std::next(levels.begin(), index)->second;
}

// Shared by the bag's cell in the list and by the bag's dialog, so both layouts must have
// Panel_supplier, Text_supplier, Text_name and Text_exp.
void showSupplier(ViewBase& view, const UnionChestGiftDataVO& gift) {
  // The test for an empty list is what allows front() below. A recharge bag without a provider is
  // shown like an ordinary one, with no supplier panel.
  const bool recharge = gift.isRecharge() && !gift.provides.empty();
  view.get("Panel_supplier").setVisible(recharge);
  if (recharge) view.get<Text>("Text_supplier").setText(gift.provides.front().name);
  view.get<Text>("Text_name").setText(gift.getName());
  // A gift whose config is null still gets its line, with +0 EXP.
  view.get<Text>("Text_exp").setText(fmt::format("+{} EXP", gift.config ? gift.config->empirical_value : 0));
}

class UnionChestCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestCell.csb"};

  // Can be called again on a living cell: updateChestPages() does so to refresh the lock and the
  // picture in place, so each part is set for both the locked and the unlocked state.
  void setData(const UnionChestLevelData& data) {
    level_ = data.level;
    get<Text>("Text_chest_lv").setText(tr("UNION_LEVEL_DES", data.level));
    get<Text>("Text_chest_name").setText(data.getName());
    const bool unlocked = data.isUnlock();
    get("Image_lock").setVisible(!unlocked);
    Text& lock = get<Text>("Text_lock_des");
    lock.setVisible(!unlocked);
    // The text is filled in even when the lock is hidden, which does no harm and keeps a single
    // path for both states.
    lock.setText(tr("UNION_CHEST_UNLOCK_DES", data.numberUnlockExp()));
    Button& button = get<Button>("Button_chest");
    button.setBright(unlocked);
    button.setImage(unlocked ? "art_res/union/s_union_chest_on.png" : "art_res/union/s_union_chest_off.png");
  }

 private:
  // The pages still swipe over the chest: only a touch that stays put opens its preview.
  void onCreate() override {
    get<Button>("Button_chest").setSwallowTouches(false);
    // Reads level_ when tapped, not when bound, since onCreate() runs before setData() has given
    // the cell its level.
    onTap("Button_chest", [this] { openView(UNION_CHEST_PREVIEW_LAYER, {.level = level_}); });
  }

  // The level whose preview the tap opens; 0 until setData() has run.
  int level_ = 0;
};

class UnionChestGiftTaskCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestGiftTaskCell.csb"};

  // Sizes the row to its text. The order matters: the text must be set before its height is read,
  // and the cell resized before height() and size() place the text and the background. A text 27
  // high gives a cell 40 high with the text at y 20.
  void setData(const UnionChestTaskData& task, int row) {
    // The caller counts rows from 1, so the first, third and fifth are light and those between
    // them inset.
    get<Image>("Image_bg").setImage(row % 2 == 1 ? "art_res/ui/panel_light.png" : "art_res/ui/panel_inset.png");
    auto& text = get<RichText>("Text_des");
    text.setText(task.getTaskDescription());
    setSize({width(), text.height() + 13});
    text.setPosition({10, height() / 2});
    get("Image_bg").setSize(size());
    get("Image_bg").setPosition({width() / 2, height() / 2});
  }
};

class UnionGiftBagCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionGiftBagCell.csb"};

  void setData(const UnionChestGiftDataVO& gift) {
    // The key is kept instead of a pointer to the gift, because the model's list can change while
    // the cell is on screen; the tap looks the gift up afresh.
    onlykey_ = gift.onlykey;
    showSupplier(*this, gift);
    Button& check = get<Button>("Button_check");
    // Sets the opposite of what expire() sets, so the button and its two labels agree with a
    // running countdown.
    check.setEnabled(true);
    get("Label_btn1").setVisible(true);
    get("Label_btn2").setVisible(false);
    // The bag ends at its birth plus the duration in its config: born at 1000 with a task_time of
    // 600, it ends at 1600. Without a config the end is the birth time itself. When the countdown
    // ends, expire() switches the button off.
    utils::setTextCountDownTo(get<Text>("Text_remain_time"),
                              gift.born_time + (gift.config ? gift.config->task_time : 0),
                              {.format = tr("UNION_CHEST_GIFT_REMAIN_TIME"), .on_end = [this] { expire(); }});
  }

 private:
  void onCreate() override {
    onTap("Button_check", [this] {
      const UnionChestGiftDataVO* gift = chest().dataGiftByKey(onlykey_);
      // The bag may have left the model's list since the cell was drawn; the tap then does
      // nothing.
      if (!gift) return;
      // The limit tied to the time of joining is checked before the dialog opens, so a player who
      // may not take the bag gets a message instead.
      if (!gift->isCanGetByUnionJoinInfo(model().joinFacts()))
        return floatMsg(tr("UNION_CHEST_GET_GIFT_LIMIT_JOIN_TIME"));
      openView(UNION_CHEST_GIFT_BAG_LAYER, {.onlykey = onlykey_});
    });
  }

  // Changes the look of this cell alone; the bag stays in the model's list until the model itself
  // drops it.
  void expire() {
    get<Button>("Button_check").setEnabled(false);
    get("Label_btn1").setVisible(false);
    get("Label_btn2").setVisible(true);
  }

  std::int64_t onlykey_ = 0;
};

class UnionChestLayer final : public UnionContentBaseLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestLayer.csb"};

 private:
  void onCreate() override {
    Node& container = get("Panel_chest_cotainer");
    // The page view is built in code and fitted to the container. It must exist before the
    // handlers below are bound and before updateLayer() fills it.
    pages_ = &container.add<PageView>(ScrollDirection::HORIZONTAL, container.size());
    pages_->setAnchor({0.5, 0.5});
    pages_->setPosition(container.size().center());
    pages_->onPageChanged(*this, [this](int) { onPage(); });
    pages_->onScroll(*this, [this](ScrollEvent) { fade(); });
    // The arrows ask for the page before or after the current one. setArrow() turns an arrow's
    // touch off at either end, so the first page has no way left and the last none right.
    onTap("Button_arrow_left", [this] { pages_->scrollToPage(pages_->currentPage() - 1, 0.5); });
    onTap("Button_arrow_right", [this] { pages_->scrollToPage(pages_->currentPage() + 1, 0.5); });
    onTap("Button_get", [this] {
      // The level is taken from the page shown at the moment of the tap. Nothing is redrawn here;
      // the mediator handlers below do that when the model tells of a change.
      if (const UnionChestLevelData* shown = levelAt(pages_->currentPage()))
        model().reqGetUnionChestHonor(shown->level);
    });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "025.txt"}); });
    mediator().on(NOTI_UNION_CHEST_CHANGE, [this] { updateLayer(); });
    // A change of the bags redraws the cells in place and leaves the player on the page being
    // viewed, unlike the two other notices, which go back to the start page.
    mediator().on(NOTI_UNION_CHEST_GIFT_CHANGE, [this] {
      updateGiftBagInfo();
      updateChestPages();
      updateChestExpInfo();
      updateCurrentChestInfo();
    });
    // The start page is worked out again after the cells are refreshed, so once a level is claimed
    // the view moves on to the next one to claim or unlock.
    mediator().on(NOTI_UNION_CHEST_LEVEL_CHANGE, [this] {
      updateChestPages();
      showStartPage();
    });
  }

  void updateLayer() override {
    // The pages come first, since updateCurrentChestInfo() reads the current page.
    buildChestPages();
    updateTaskInfo();
    updateGiftBagInfo();
    updateCurrentTaskInfo();
    updateChestExpInfo();
    updateCurrentChestInfo();
    if (chest().listBornIDs().empty()) return;
    // The ids are copied out before the model's list is cleared, and the list is cleared before
    // the notice opens. A later run of updateLayer() then finds it empty and does not show the
    // same bags again.
    std::vector<int> born = chest().listBornIDs();
    model().clearChestBornIDs();
    openView(UNION_CHEST_GIFT_TIPS_LAYER, {.born_ids = std::move(born)});
  }

  void buildChestPages() {
    pages_->removeAllItems();
    for (const auto& [level, data] : chest().listChestData()) pages_->addPage().add<UnionChestCell>().setData(data);
    showStartPage();
  }

  // The page view tells no change when it stays on its page, and the arrows must be set for the first page too.
  void showStartPage() {
    pages_->scrollToPage(startPage(), 0);
    onPage();
  }

  void updateChestPages() {
    int index = 0;
    for (const auto& [level, data] : chest().listChestData()) {
      // Pages and data are matched by order. The index moves on for each entry, also when a page
      // is missing or empty, so the entries after it still meet their own page.
      if (Node* page = pages_->item(index++); page && !page->children().empty()) {
        if (auto* cell = dynamic_cast<UnionChestCell*>(page->children().front().get())) cell->setData(data);
      }
    }
  }

  void onPage() {
    // Brings what lies outside the pages, the arrows and the claim panel, in line with the page
    // now shown.
    const int index = pages_->currentPage();
    setArrow("Button_arrow_left", index > 0);
    setArrow("Button_arrow_right", index + 1 < static_cast<int>(chest().listChestData().size()));
    updateCurrentChestInfo();
    fade();
  }

  void setArrow(std::string_view name, bool enabled) {
    Button& arrow = get<Button>(name);
    // The touch flag doubles as the record of the arrow's state, so colour and touch are changed
    // together or not at all.
    if (arrow.isTouchEnabled() == enabled) return;
    arrow.setColor(enabled ? ENABLED : DISABLED);
    arrow.setTouchEnabled(enabled);
  }

  // Opaque while the chest is centred, gone at half a page.
  void fade() {
    // Keeps the division below defined while the view has no width yet.
    const double pitch = std::max(pages_->width(), 1.0);
    const double page = pages_->scroll().x / pitch;
    // The distance to the nearest page, from -0.5 to 0.5. With pages 400 wide and a scroll of 500,
    // page is 1.25 and d is 0.25, so the opacity is half of 255, cut to 127. At 600 d is half a
    // page and the panel is gone.
    const double d = page - std::round(page);
    get("Panel_chest_state").setOpacity(static_cast<int>(255 * std::max((0.5 - std::abs(d)) / 0.5, 0.0)));
  }

  void updateChestExpInfo() {
    // A highest unlocked level of 0 means that no chest is open yet and is told in words.
    const int unlocked = chest().numberUnlockChestMaxLevel();
    get<Text>("Text_chest_max_lv")
        .setText(unlocked == 0 ? tr("UNION_CHEST_NOT_UNLOCK") : tr("UNION_LEVEL_DES", unlocked));
    // One decimal is for display only: a bonus of 12 reads 1.1 here, while the preview multiplies
    // by the full 1.12.
    get<Text>("Text_award_rate")
        .setText(tr("UNION_CHEST_AWARD_ADDITION_DES", unionLevel(), fmt::format("{:.1f}", rewardRate())));
    get<Text>("Text_chest_exp").setText(fmt::format("{} EXP", chest().numberExp()));
  }

  // One panel serves all pages, so each part is set anew for the level shown: the undone button
  // while it is locked, the mark once it is claimed, the claim button when it can be taken.
  void updateCurrentChestInfo() {
    const UnionChestLevelData* shown = levelAt(pages_->currentPage());
    Node& state = get("Panel_chest_state");
    state.setVisible(shown != nullptr);
    if (!shown) return;
    Button& claim = get<Button>("Button_get");
    // Stopped first, because the animation may still run from a page whose chest could be claimed.
    utils::stopBtnFinishAnim(claim);
    get("Button_undone").setVisible(!shown->isUnlock());
    get("Image_got").setVisible(shown->isUnlock() && shown->isGot());
    claim.setVisible(shown->isCanGet());
    if (shown->isCanGet()) utils::playBtnFinishAnim(claim);
  }

  void updateTaskInfo() {
    ListView& list = get<ListView>("Panel_task_list");
    list.removeAllItems();
    int row = 1;
    for (const UnionChestTaskData* task : chest().listDisplayGiftTask()) {
      auto cell = makeNode<UnionChestGiftTaskCell>();
      list.addItem(cell);
      cell->setData(*task, row++);
    }
  }

  void updateCurrentTaskInfo() {
    const UnionChestTaskData* task = chest().dataTaskByCurrent();
    get("Sprite_task_des").setVisible(task != nullptr);
    if (!task) return;
    // The goal goes in twice, once for the task's wording and once as the end of the progress: a
    // goal of 100 with 40 done passes 100, 40, 100.
    const int goal = task->config->task_param;
    get<Text>("Text_task_des").setText(tr("UNION_CHEST_UNDERWAY_TASK_DES", goal, task->cur_value, goal));
  }

  void updateGiftBagInfo() {
    ListView& list = get<ListView>("ListView_gifts");
    // The cells are made anew at each change of the bags, so each countdown starts from its gift's
    // own times.
    list.removeAllItems();
    for (const UnionChestGiftDataVO& gift : chest().listGiftData()) {
      auto cell = makeNode<UnionGiftBagCell>();
      cell->setData(gift);
      list.addItem(cell);
    }
    get("Text_nothing_tips").setVisible(chest().listGiftData().empty());
  }

  PageView* pages_ = nullptr;
};

class UnionChestPreviewLayer final : public DialogView<UnionChestLevelArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestPreviewLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  void startView(const UnionChestLevelArgs& args) override {
    const auto& levels = chest().listChestData();
    const auto found = levels.find(args.level);
    // For a level that the chest data does not have, the dialog returns before showWithLayer().
    if (found == levels.end()) return;
    const UnionChestLevelData& data = found->second;
    const double rate = rewardRate();
    get<Text>("Text_name").setText(data.getName());
    get<Text>("Text_union_lv").setText(tr("UNION_LEVEL", unionLevel()));
    get<Text>("Text_rate").setText(tr("UNION_CHEST_RATE_DES", fmt::format("{:.1f}", rate)));
    for (const BagItemVO& item : data.getDropItems()) {
      addItem("Panel_items_1", item);
      // The second list shows the same items at the union's rate, rounded down: 15 of an item at
      // 1.1 make 16.5 and are shown as 16.
      addItem("Panel_items_2", utils::makeItemData(item.item_id, static_cast<int>(std::floor(item.count * rate))));
    }
    showWithLayer();
  }

  void addItem(std::string_view list, const BagItemVO& item) {
    auto cell = makeNode<ItemCell>();
    cell->setData(item);
    get<ListView>(list).addItem(cell);
  }
};

class UnionChestGiftContributionCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestGiftContributionCell.csb"};

  void setData(const UnionChestProvider& provider) {
    utils::setPlayerHead(get<Image>("Sprite_head"), provider.image, provider.uid);
    get<Text>("Text_name").setText(provider.name);
    // The provider's task decides the wording. A recharge names the amount in the task's row, a
    // common task the value this provider gave. With no row, or another type, the text is empty.
    const UnionBoxTaskRow* row = configReader().read(UNION_BOX_TASK_CONFIG, provider.task_id);
    std::string text;
    if (row && row->task_type == UNION_CHEST_TASK_RECHARGE) text = tr("UNION_CHEST_GIFT_PROVIDE_DES1", row->task_param);
    if (row && row->task_type == UNION_CHEST_TASK_COMMON)
      text = tr("UNION_CHEST_GIFT_PROVIDE_DES2", provider.provide_value);
    get<Text>("Text_task_des").setText(text);
  }
};

class UnionChestGiftBagLayer final : public DialogView<UnionChestGiftArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestGiftBagLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    // Only sends the request; the dialog stays open until the change of the bags shows that this
    // one is gone.
    onTap("Button_get", [this] { model().reqGetUnionChestGift(onlykey_); });
    // A claimed bag has left the list: the dialog closes with it.
    mediator().on(NOTI_UNION_CHEST_GIFT_CHANGE, [this] {
      if (!chest().dataGiftByKey(onlykey_)) closeWhenOpened();
    });
  }

  void startView(const UnionChestGiftArgs& args) override {
    onlykey_ = args.onlykey;
    const UnionChestGiftDataVO* gift = chest().dataGiftByKey(onlykey_);
    // A bag that went between the tap and the opening leaves nothing to show.
    if (!gift) return;
    showSupplier(*this, *gift);
    utils::playBtnFinishAnim(get("Button_get"));
    ListView& grid = get<ListView>("ListView_providers");
    Node& single = get("Node_single");
    // Exactly one provider gets the enlarged cell. None or several go to the grid, which stays
    // empty for none.
    const bool one = gift->provides.size() == 1;
    grid.setVisible(!one);
    single.setVisible(one);
    if (one) {
      auto& cell = single.add<UnionChestGiftContributionCell>();
      cell.setData(gift->provides.front());
      cell.setAnchor({0.5, 0.5});
      cell.setScale(SINGLE_PROVIDER_SCALE);
    } else {
      for (const UnionChestProvider& provider : gift->provides) {
        auto cell = makeNode<UnionChestGiftContributionCell>();
        cell->setData(provider);
        grid.addItem(cell);
      }
    }
    showWithLayer();
  }

  std::int64_t onlykey_ = 0;
};

class UnionChestGiftBagSmallCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestGiftBagSmallCell.csb"};

  void setData(int task_id, int count) {
    const UnionBoxTaskRow* row = configReader().read(UNION_BOX_TASK_CONFIG, task_id);
    // A task without a row keeps its line with an empty title, and the count is never shown below
    // 1.
    get<Text>("Text_name").setText(fmt::format("{} *{}", row ? row->task_title : std::string(), std::max(count, 1)));
  }
};

// The bags that came since the page last looked, one line per kind, and the diamonds of the recharges among them.
class UnionChestGiftTipsLayer final : public DialogView<UnionChestGiftTipsArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/chest/UnionChestGiftTipsLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close", "Button_confirm"}); }

  void startView(const UnionChestGiftTipsArgs& args) override {
    // The map folds equal ids into one line and orders the lines by task id: 1001, 1001, 1001,
    // 2001 becomes 1001 with 3 and 2001 with 1.
    std::map<int, int> counts;
    for (const int id : args.born_ids) ++counts[id];
    int total = 0;
    ListView& grid = get<ListView>("ListView_bags");
    for (const auto& [task_id, count] : counts) {
      const UnionBoxTaskRow* row = configReader().read(UNION_BOX_TASK_CONFIG, task_id);
      // Each bag of a recharge counts the full task_param of its row: two bags of a 60 task add
      // 120. Bags of other types add nothing, so the total can be 0.
      if (row && row->task_type == UNION_CHEST_TASK_RECHARGE) total += row->task_param * count;
      auto cell = makeNode<UnionChestGiftBagSmallCell>();
      cell->setData(task_id, count);
      grid.addItem(cell);
    }
    get<Text>("Text_recharge_num").setText(fmt::format("{}{}", total, tr("DIAMOND")));
    showWithLayer();
  }
};

}  // namespace

// The layer's class is local to this file; the caller gets it through its base type.
std::shared_ptr<UnionContentBaseLayer> makeChestLayer() { return makeNode<UnionChestLayer>(); }

void registerChestViews(ViewRegistry& views) {
  views.add<UnionChestPreviewLayer>(UNION_CHEST_PREVIEW_LAYER, [] { return UnionChestLevelArgs{.level = 1}; });
  views.add<UnionChestGiftBagLayer>(UNION_CHEST_GIFT_BAG_LAYER, nullptr);
  // These ready arguments hold a repeated id, so the notice shows both a line with a count of 3
  // and one with a count of 1.
  views.add<UnionChestGiftTipsLayer>(UNION_CHEST_GIFT_TIPS_LAYER, [] {
    return UnionChestGiftTipsArgs{.born_ids = {1001, 1001, 1001, 2001}};
  });
}

}  // namespace tarvo::unions
