// What a sweep gave: a row for each run, revealed one by one after a sweep of several, and the item being gathered.
#include <set>

#include "base/random.h"
#include "config/client_localize.h"
#include "engine/action.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "models/hero_battle/notifications.h"
#include "models/player/player_proxy.h"
#include "ui/dialogs_view_base.h"
#include "ui/items/item_cell.h"
#include "ui/items/item_lists.h"
#include "ui/node_helpers.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/hero_battle/hero_battle_views.h"

namespace tarvo::hero_battle {
namespace {

// Lists sweep results in a table whose rows are the runs, plus one last row for the wanted item if
// there is one. startView copies the arguments and picks one of two paths: method 1 shows all rows
// at once, any other method hides them and lets revealRow bring them in step by step. Both paths
// end in onFinish. Row visibility depends on is_finish_ and revealed_, which fill reads whenever
// the table builds a row, so these must be right before the table is reloaded or scrolled.
constexpr double RUN_HEIGHT = 130;
constexpr double COUNT_HEIGHT = 110;
constexpr double REVEAL_STEP = 0.15;
constexpr int SCROLL_JITTER = 25;
constexpr int ITEMS_THAT_SCROLL = 5;
constexpr Color SHORT_OUTLINE{107, 0, 0};
constexpr Color ENOUGH_OUTLINE{0, 86, 0};

class HeroBattleSweepCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleSweepCell.csb"};

  // bounds is the table around this cell. It is captured by reference along with the panel, so
  // both must outlive the item list's creation callback.
  void setData(const HeroBattleSweepRun& run, Node& bounds) {
    Text& info = get<Text>("Text_sweep_info");
    Text& exp = get<Text>("Text_sweep_exp");
    info.setText(tr("HERO_BATTLE_SWEEP_TITLE1", run.index));
    exp.setText(tr("HERO_BATTLE_SWEEP_TITLE2", run.exp));
    // The start is the left edge of the first text: position minus width times anchor. At x 100,
    // width 60 and anchor 0.5 that is 70. Both texts must be set before this, since the line is
    // laid out from their widths.
    utils::doLayoutUILine(10, info.position().x - info.width() * info.anchor().x, {&info, &exp});
    Widget& panel = get<Widget>("Panel_items");
    // A table cell can be filled more than once, so the panel is emptied before the new run's
    // items go in.
    panel.removeAllChildren();
    auto& items = ItemAnimationList::on(panel);
    items.configure({.cell_size = Size{80, 80}, .reuse = false});
    // The hook is registered before reload, so the cells that reload brings in get the scale and
    // both check rectangles.
    items.onCreate(*this, [&panel, &bounds](ItemAnimationCell& cell) {
      cell.setScale(0.8);
      cell.addCheckTargetRect(panel);
      cell.addCheckTargetRect(bounds);
    });
    items.reload(run.items);
    // Five items or more make the row scroll by touch; with four or fewer, both the list and its
    // panel stop taking touches.
    const bool scrolls = run.items.size() >= ITEMS_THAT_SCROLL;
    items.setTouchEnabled(scrolls);
    panel.setTouchEnabled(scrolls);
  }
};

class HeroBattleSweepCountCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleSweepCountCell.csb"};

  void setData(const ItemArgs& args) {
    Node& holder = get("Node_item");
    holder.removeAllChildren();
    auto& cell = holder.add<ItemAnimationCell>();
    // The item is built with a count of 0 and its count label hidden, because the amount is shown
    // in Text_num as held against needed.
    cell.setData(BagItemVO(args.item_id, 0));
    cell.setCountVisiable(false);
    const BagItemVO item(args.item_id);
    get<Text>("Text_name").setText(item.config ? item.config->item_name : "");
    // Read from the player at fill time, so a row that is filled again shows the amount held at
    // that moment.
    const long long held = retrievePlayerProxy().numberByItemID(args.item_id);
    Text& count = get<Text>("Text_num");
    count.setText(fmt::format("{}/{}", held, args.item_need));
    // Reaching the need exactly is enough: 5000/5000 is green, 4999/5000 is red.
    const bool enough = held >= args.item_need;
    count.setTextColor(enough ? colors::GREEN : colors::RED);
    count.setOutline(2, enough ? ENOUGH_OUTLINE : SHORT_OUTLINE);
  }
};

class HeroBattleSweepLayer final : public View<HeroBattleSweepArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleSweepLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_close", [this] { close(); });
    // A tap on the background is ignored while rows are being revealed or the opening plays,
    // whereas Button_close works at any time.
    onTap("UI_Layer", [this] {
      if (is_can_close_) close();
    });
    onTap("Button_again", [this] { againClick(); });
    // Any sweep notice closes this layer; the arguments it carries are not looked at.
    mediator().on(NOTI_HERO_BATTLE_SWEEP, [this](const HeroBattleSweepArgs&) { close(); });
  }

  void startView(const HeroBattleSweepArgs& args) override {
    // Kept as a member because the table's callbacks and the again button read it long after this
    // call has returned.
    args_ = args;
    is_can_close_ = false;
    setUpTable();
    if (args.method == 1) {
      // Set before reloadData, because fill uses it to decide whether a row is visible.
      is_finish_ = true;
      table_->reloadData();
      onFinish();
      // onFinish has just allowed closing, so it is forbidden again here until the opening action
      // ends. Swapping these steps would let a background tap close the panel while it is still
      // opening.
      is_can_close_ = false;
      utils::playOpenLayerAction(get("Panel"), {*this, [this] { is_can_close_ = true; }});
    } else {
      get("Panel_sweeping").setVisible(true);
      get("Button_again").setVisible(false);
      is_finish_ = false;
      table_->reloadData();
      playScrollCellAnim();
    }
    showWithLayer();
  }

  // The item row comes last: four runs and an item give five rows, of which index 4 is the item
  // row. Without an item the rows match result_list one to one.
  int rowCount() const { return static_cast<int>(args_.result_list.size()) + (args_.item_args ? 1 : 0); }
  bool isCountRow(int index) const { return args_.item_args && index == rowCount() - 1; }

  void setUpTable() {
    table_->setSource(*this, {.count = [this] { return rowCount(); },
                              .fill = [this](TableViewCell& cell, int index) { fill(cell, index); },
                              .extent = [this](int index) { return isCountRow(index) ? COUNT_HEIGHT : RUN_HEIGHT; }});
  }

  void fill(TableViewCell& cell, int index) {
    Node* row = nullptr;
    if (isCountRow(index)) {
      auto& count = cell.hold<HeroBattleSweepCountCell>();
      count.setName("hero_battle_sweep_count_cell");
      count.setData(*args_.item_args);
      row = &count;
    } else {
      auto& run = cell.hold<HeroBattleSweepCell>();
      run.setName("hero_battle_sweep_cell");
      run.setData(args_.result_list[static_cast<std::size_t>(index)], *table_);
      row = &run;
    }
    // Hidden rows keep their height in the table, so the scroll positions are the same before and
    // after the reveal.
    row->setVisible(is_finish_ || revealed_.contains(index));
  }

  // The rows come in one after another while the list follows them.
  void playScrollCellAnim() {
    table_->setTouchEnabled(false);
    revealed_.clear();
    revealRow(0);
  }

  // Handles one row, then calls itself for the next until the index reaches the row count, where
  // onFinish ends the chain. An empty list goes straight to onFinish.
  void revealRow(int index) {
    if (index >= rowCount()) return onFinish();
    if (table_->maxScroll().y > 0) {
      const double content = table_->maxScroll().y + table_->height();
      // Aims to put the row's middle at the middle of the view; offset 0 is the end of the list
      // and the minimum is its start. Content 630 high in a view of 390 gives, for index 2, -(630
      // - 325 - 195) = -110. Index 3 gives +20, which the clamp brings to 0.
      double offset = -(content - (index + 0.5) * RUN_HEIGHT - table_->height() / 2);
      // The random shift of up to 25 either way is left out for the last row, and the clamp below
      // keeps the shifted offset within the list.
      if (index + 1 < rowCount()) offset += randomInt(-SCROLL_JITTER, SCROLL_JITTER);
      offset = std::clamp(offset, table_->minContentOffset().y, 0.0);
      table_->setContentOffset({0, offset}, 0.1);
    }
    // Recorded before the cell is looked up, so that a row the table builds later finds itself in
    // the set when fill runs.
    revealed_.insert(index);
    const TableViewCell* cell = table_->cellAtIndex(index);
    Node* row = cell ? cell->content<Node>() : nullptr;
    // A row not built yet shows as it is built; the reveal does not wait for it.
    if (!row) return revealRow(index + 1);
    row->setCascadeOpacity(true);
    row->setVisible(true);
    // The next row waits for this delay, so five rows that are already built take about 0.75
    // seconds in all.
    runAction(
        action::sequence({action::delay(REVEAL_STEP), action::call(*this, [this, index] { revealRow(index + 1); })}));
  }

  // Common end of both paths: it unlocks the table and the background tap, and swaps the sweeping
  // panel for the again button.
  void onFinish() {
    TimelineNode::create(get("Panel"), get("Panel").center(), "herobattle/HeroBattleSweepCompleteNode.csb")
        .playAndRemove("action");
    table_->setTouchEnabled(true);
    get("Panel_sweeping").setVisible(false);
    get("Button_again").setVisible(true);
    is_finish_ = true;
    is_can_close_ = true;
  }

  void againClick() {
    HeroBattleProxy& battle = retrieveHeroBattleProxy();
    // Without chapter data for the level, no request is sent. Otherwise the same level and method
    // are asked for again.
    if (!battle.getChapterInfoByLevel(args_.level)) return;
    battle.trySweep(args_.level, args_.method);
  }

  Bound<TableView> table_{this, "Panel_tab"};
  HeroBattleSweepArgs args_;
  std::set<int> revealed_;
  bool is_finish_ = false;
  bool is_can_close_ = false;
};

}  // namespace

void registerSweepLayer(ViewRegistry& views) {
  views.add<HeroBattleSweepLayer>(HERO_BATTLE_SWEEP_LAYER, [] {
    // Four runs and an item give five rows, and a method other than 1 takes the step by step path.
    HeroBattleSweepArgs sample{.level = 1, .method = 10, .item_args = ItemArgs{.item_id = 2, .item_need = 5000}};
    for (int run = 1; run <= 4; ++run)
      sample.result_list.push_back(
          {.items = {BagItemVO(2, 300), BagItemVO(8, 12), BagItemVO(3, 40, 0, true)}, .index = run, .exp = 12});
    return sample;
  });
}

}  // namespace tarvo::hero_battle
