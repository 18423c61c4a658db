// What the player has just received, and the small dialog of items that are missing.
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/screens/reveal_queue.h"
#include "ui/items/item_lists.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/common/reward_views.h"

namespace tarvo::common {
namespace {

// Rows of slots slide in and pop one by one. A tap skips to the end; the next one closes.
class GainItemLayer final : public View<GainItemArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/CommonGainLayer.csb", .full_screen = true};

 private:
  static constexpr int VIEW_ROW_NUM = 3;
  static constexpr int VIEW_COL_NUM = 5;
  // The first 15 slots are animated; later ones stay hidden until finish() shows them.
  static constexpr int PLAY_MAX_NUM = VIEW_ROW_NUM * VIEW_COL_NUM;
  static constexpr double ROW_HEIGHT = 105;
  static constexpr double NAME_ROOM = 12;  // below the last row of a grid that scrolls
  static constexpr double SLIDE_SPEED = 2000;

  void onCreate() override {
    // The same tap skips or closes, depending on whether finish() has run.
    for (const char* name : {"UI_Layer", "Text_1"}) onTap(name, [this] { is_finish_ ? closeMe() : stop(); });
    grid_->onCreate(*this, [](ItemAnimationCell& cell) { cell.setNameVisible(true); });
    title_light_ = &TimelineNode::create(get("Node_titlelight"), {}, "common/CommonLightNode.csb");
    title_light_->stopAndHide();
    // The opening's timeline drives the show: its events start the slots and the light, so the
    // handlers are set before startView() plays it.
    timeline().onEvent("show", *this, [this] { playSlots(); });
    timeline().onEvent("titlelight", *this, [this] { playTitleLight(); });
  }

  void startView(const GainItemArgs& args) override {
    showWithLayer();
    end_cb_func_ = args.end_cb_func;
    // The count is passed in because the grid holds the new items only after reload(), which in
    // turn needs the lanes set here.
    fitSlotArea(static_cast<int>(args.items.size()));
    grid_->setTouchEnabled(false);
    grid_->reload(args.items);
    table().setVisible(false);
    timeline().play("action1");
    // Each slot waits unseen one table width to the right of its place, the same distance that
    // slideLine() moves it back.
    forEachPlayed([this](ItemAnimationCell& cell) {
      cell.setOpacity(0);
      cell.setPositionX(cell.parent()->center().x + table().width());
      cell.holdBeforePlay();
    });
    soundManager().playEffect("congratulation.mp3");
  }

  void onEnter() override {
    View::onEnter();
    // The scope lasts from entering the screen to leaving it, where onExit() destroys it.
    reveals_.emplace(RevealScope::SHOW);
  }

  void onExit() override {
    View::onExit();
    reveals_.reset();
  }

  TableView& table() const { return grid_->getTableView(); }
  int playedCount() const { return std::min(grid_->count(), PLAY_MAX_NUM); }
  bool scrolls() const { return grid_->count() > PLAY_MAX_NUM; }

  void forEachPlayed(const std::function<void(ItemAnimationCell&)>& visit) {
    for (int index = 0; index < playedCount(); ++index) {
      if (ItemAnimationCell* cell = grid_->getCellByIndex(index)) visit(*cell);
    }
  }

  void fitSlotArea(int count) {
    // Rounds up to whole rows: 7 items give (7 + 4) / 5 = 2.
    const int rows = (count + VIEW_COL_NUM - 1) / VIEW_COL_NUM;
    TableRules rules = table().rules();
    if (count > 0) rules.lanes = std::min(count, VIEW_COL_NUM);
    if (rows > VIEW_ROW_NUM) rules.padding.bottom = NAME_ROOM;
    table().setRules(rules);
    // Fewer than three rows shrink the panel to its slots: 3 items take three fifths of the width
    // and a height of 105. The width is worked out from the panel's present one, so a second call
    // would shrink it again.
    if (rows < VIEW_ROW_NUM) panel_->setSize({panel_->width() / VIEW_COL_NUM * rules.lanes, ROW_HEIGHT * rows});
  }

  void playTitleLight() {
    title_light_->setVisible(true);
    // Both the timeline's event and finish() come here; a light that is already playing is not
    // restarted.
    if (!title_light_->timeline().isPlaying()) title_light_->play("action", true);
  }

  void playSlots() {
    table().setVisible(true);
    // The slots start outside the table's box and would be cut off while sliding in.
    table().setClipsChildren(false);
    grid_->forEachCell([](ItemAnimationCell& cell, int index) { cell.setVisible(index < PLAY_MAX_NUM); });
    slots_left_ = playedCount();
    // Without slots no pop would ever count down to the end, so the end is called directly.
    slots_left_ > 0 ? slideLine(0) : end();
  }

  // `first` is the index of the line's first slot.
  void slideLine(int first) {
    using namespace action;
    // With 7 items the lines are slots 0 to 4 and 5 to 6.
    const int last = std::min(first + VIEW_COL_NUM, playedCount()) - 1;
    const double distance = table().width();
    const double seconds = distance / SLIDE_SPEED;
    for (int index = first; index <= last; ++index) {
      // A slot slides too far by 10 for each column to its right and then eases back: the first by
      // 40 in 0.4 seconds, the fifth not at all.
      const int to_its_right = VIEW_COL_NUM - 1 - (index - first);
      const double overshoot = to_its_right * 10.0;
      std::vector<Action> slide{moveBy(seconds, {-distance - overshoot, 0}).eased(Ease::IN, 1.5),
                                moveBy(to_its_right * 0.1, {overshoot, 0}).eased(Ease::OUT, 3)};
      // The line's first slot has the longest way back, so popping starts when the whole line has
      // come to rest.
      if (index == first) slide.push_back(call(*this, [=, this] { pop(first, last); }));
      if (Node* cell = grid_->getCellByIndex(index))
        cell->runAction(parallel({sequence(slide), fadeIn(seconds * 0.8)}));
    }
    if (last + 1 == playedCount()) return;
    // The next line sets off when this one is halfway. The wait runs on the table, so stop()
    // cancels it together with the table's actions.
    table().runAction(sequence({delay(seconds / 2), call(*this, [=, this] { slideLine(last + 1); })}));
  }

  void pop(int index, int last) {
    ItemAnimationCell* cell = grid_->getCellByIndex(index);
    // A missing cell would break the chain and leave slots_left_ above zero, so the show skips to
    // its end.
    if (!cell) return stop();
    soundManager().playEffect("get_reward.mp3");
    cell->play({*this, [=, this] {
                  if (index < last) pop(index + 1, last);
                  // Each line pops in a chain of its own, and the lines overlap; the shared count
                  // lets only the last pop of them all end the show.
                  if (--slots_left_ == 0) end();
                }});
  }

  // A skip leaves the dialog as its opening ends, without the idle loop that follows a whole play.
  void stop() {
    table().stopAllActions();
    // A skip may come before the "show" event, while the table is still hidden.
    table().setVisible(true);
    forEachPlayed([](ItemAnimationCell& cell) {
      cell.stop();
      cell.stopAllActions();
      cell.setOpacity(OPAQUE);
      // A slide broken off midway leaves its slot off its place, so the slot is put at rest by
      // hand.
      cell.setPositionX(cell.parent()->center().x);
    });
    timeline().gotoEnd("action1");
    finish();
  }

  void end() {
    timeline().play("action2", true);
    finish();
  }

  void finish() {
    is_finish_ = true;
    playTitleLight();
    grid_->showRemainCell();
    // Only a grid of more than 15 items scrolls, and only then must rows outside the box be
    // clipped again.
    grid_->setTouchEnabled(scrolls());
    table().setClipsChildren(scrolls());
    panel_->setTouchEnabled(true);  // reading an item's tips does not close the dialog
  }

  void closeMe() {
    // The callback is taken out of the member before it runs, so it cannot run a second time, and
    // it runs before the dialog closes.
    std::exchange(end_cb_func_, {})();
    close();
  }

  Bound<Panel> panel_{this, "Panel_tab"};
  BoundTo<ItemAnimationGrid> grid_{this, "Panel_tab"};
  TimelineNode* title_light_ = nullptr;
  Callback<> end_cb_func_;
  std::optional<RevealScope> reveals_;  // new cards and pieces show over the list while it is on screen
  int slots_left_ = 0;                  // to pop
  bool is_finish_ = false;
};

class ItemsListLayer final : public View<ItemsListArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/ItemsLayer.csb"};

 private:
  void startView(const ItemsListArgs& args) override {
    closeOnTap({"UI_Layer", "Button_Confirm"});
    Node& holder = get("Panel_Table");
    for (const NodePtr& cell : holder.add<ItemsList>(holder.width(), args.item_vo_list).children()) {
      // The cast is unchecked: the list's children must all be item cells.
      static_cast<ItemCell&>(*cell).setNameVisible(true);
    }
    showWithLayer();
    utils::playOpenLayerAction(get("Panel_Bg"), {}, 0.4);
  }
};

}  // namespace

ItemList sampleItems(size_t count) {
  ItemList items{BagItemVO(ITEM_ID_GOLD, 25000), BagItemVO(ITEM_ID_DIAMOND, 40)};
  std::set<std::tuple<int, int, int>> kinds;
  for (const ItemInfoRow& row : configReader().rows(ITEM_INFO_CONFIG)) {
    // The counts vary with the id, from 1 to 23: id 110 gives 1 + 18 = 19.
    const BagItemVO item(row.item_id, 1 + row.item_id % 23);
    if (row.item_id <= 100 || item.cardId()) continue;
    // Only the first item of each type, quality and effect is taken, so a short list still shows
    // many kinds.
    if (kinds.emplace(row.item_type, row.item_quality, row.item_effect).second) items.push_back(item);
  }
  // The smaller size is used, so the list is cut but never padded with empty items.
  items.resize(std::min(count, items.size()));
  return items;
}

void registerGainViews(ViewRegistry& views) {
  views.add<GainItemLayer>(GAIN_ITEM_LAYER, [] { return GainItemArgs{sampleItems(8)}; });
  views.add<ItemsListLayer>(ITEMS_LIST_LAYER, [] {
    return ItemsListArgs{{BagItemVO(110, 3, 5), BagItemVO(111, 0, 20)}};
  });
}

}  // namespace tarvo::common
