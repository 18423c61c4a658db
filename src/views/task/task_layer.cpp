// The task screen: main and daily tasks, each row with its claim, its go-to or why it is locked.
#include <fmt/format.h>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/game_codes.h"
#include "engine/action.h"
#include "engine/picture.h"
#include "models/bag/bag_item.h"
#include "models/task/notifications.h"
#include "models/task/task_proxy.h"
#include "ui/animations.h"
#include "ui/icons.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"
#include "views/task/task_goto.h"
#include "views/task/task_views.h"

namespace tarvo::task {
namespace {

// Shows tasks on two tabs of one dialog, and supplies the title and claim helpers that the compact
// panel calls too. Opening picks a tab by what can be claimed; after that a tab choice or
// NOTI_TASK_CHANGE asks the proxy for the list anew, may move some tasks to the front and reloads
// the cells. A cell draws itself from a pointer to its task. Its taps send a claim request or call
// gotoTask(), whose true result closes the dialog. Nothing here marks a task as claimed: the rows
// follow the proxy's notification.
constexpr int REWARD_SLOTS = 4;
constexpr std::string_view CELL_NAME = "task_cell_name";
// Lets placeMarker() stop a slide still under way without touching other actions on the marker.
constexpr int MARKER_MOVE_TAG = 101;
constexpr double MARKER_MOVE_SECONDS = 0.5;
constexpr double CURRENCY_SCALE = 0.75;
constexpr double ITEM_SCALE = 0.5;
constexpr double GAP_BEFORE_REWARDS = 12;
constexpr std::string_view FINISHED_BG = "art_res/common/s_common_finish_bg.png";
constexpr std::string_view PLAIN_BG = "art_res/common/s_common_scalebg_51.png";

// The kinds that are done on the campaign map.
constexpr TASK_TYPE MAP_TYPE_LIST[] = {TASK_TYPE::BATTLE_PVE,    TASK_TYPE::SEARCH,        TASK_TYPE::CHALLENGE_HERO,
                                       TASK_TYPE::BATTLE_SOURCE, TASK_TYPE::BATTLE_CASTLE, TASK_TYPE::BATTLE_DEFENSE,
                                       TASK_TYPE::SEACH_FOG};

enum Tab { MAIN = 1, DAILY };

// item_id tells the two cases apart: at 0 the frame names a currency picture, otherwise the icon
// comes from the item and the frame stays empty.
struct RewardSource {
  std::string frame;  // of a currency
  int item_id = 0;    // or an item
  int count = 0;
};

// The order decides what is seen, since fillRewards() shows only the first REWARD_SLOTS entries. A
// row with diamond, gold, wood, food and a drop shows the four currencies and none of the items.
std::vector<RewardSource> rewardSources(const TaskInfoRow& row) {
  std::vector<RewardSource> sources;
  const auto currency = [&sources](std::string_view name, int amount) {
    if (amount > 0) sources.push_back({fmt::format("art_res/common/s_common_icon_{}.png", name), 0, amount});
  };
  currency("diamond", row.task_diamond);
  currency("gold", row.task_gold);
  currency("wood", row.task_wood);
  currency("exp", row.task_exp);
  currency("food", row.task_food);
  if (row.task_drop > 0) {
    for (const BagItemVO& item : utils::getItemListByDropID(row.task_drop))
      sources.push_back({"", item.item_id, item.count});
  }
  return sources;
}

}  // namespace

std::string taskTitle(const TaskDataVO& task) {
  std::string title = task.config_info->task_name;
  // Progress is capped at the goal: 7 done of 5 reads as 5 of 5. A goal of 0 adds nothing to the
  // name.
  if (task.total_times > 0) {
    title += tr("TASK_CELL_TITLE_VALUE", std::min(task.has_times, task.total_times), task.total_times);
  }
  return title;
}

// The main type is tested first, so a main task takes the main request whatever isTimedTask()
// says; only the remaining tasks are split into timed and plain daily ones.
void claimTask(const TaskDataVO& task) {
  TaskProxy& tasks = retrieveTaskProxy();
  if (task.config_info->mb_type == MB_TYPE_MAIN) return tasks.reqGetMainTaskAward(task.id);
  if (task.isTimedTask()) return tasks.reqGetDailyTimedTaskAward(task.id);
  tasks.reqGetDailyTaskAward(task.id);
}

class TaskLayer;

class TaskCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "task/TaskCell.csb"};

  explicit TaskCell(TaskLayer& parent_layer) : parent_layer_(parent_layer) {}

  void setData(const TaskDataVO* task) {
    data_ = task;
    // Ends the animation an earlier task may have left running; setState() starts it again only
    // for a task that can be claimed.
    utils::stopBtnFinishAnim(*get_);
    setState(*task);
    name_->setText(taskTitle(*task));
    info_->setText(task->config_info->des);
    const std::string icon = fmt::format("s_task_icon_{}.png", static_cast<int>(task->config_info->task_type));
    if (pictures().has(icon)) icon_->setImage(icon);
    fillRewards(*task->config_info);
    // Has to follow fillRewards(), because the room left for the words depends on which reward
    // slots are shown.
    keepWordsClearOfRewards();
  }

 private:
  void onCreate() override {
    onTap(*get_, [this] { claimTask(*data_); });
    onTap(*goto_, [this] { gotoClick(); });
  }

  // Clears the buttons, background and lock text, then lets the first matching case decide. The
  // order matters: a task both done and locked shows the lock text and no claim button. A received
  // task is tested before a done one and keeps the cleared state, hence its empty branch.
  void setState(const TaskDataVO& task) {
    get_->setVisible(false);
    goto_->setVisible(false);
    bg_->setImage(PLAIN_BG);
    lock_->setText("");
    if (task.isTimedTask() && !task.is_open) {
      // Taken as seconds: 45000 / 3600 gives 12 and 45000 / 60 % 60 gives 30, so the text reads
      // 12:30.
      const int opens = task.config_info->open_time;
      lock_->setText(tr("TASK_CELL_TIMED_UNIOEN_TIPS", fmt::format("{:02}:{:02}", opens / 3600, opens / 60 % 60)));
    } else if (task.isLock()) {
      lock_->setText(tr("TASK_CELL_LOCK_TIPS", task.config_info->limit_lv));
    } else if (task.isReceived()) {
    } else if (task.isDone()) {
      get_->setVisible(true);
      utils::playBtnFinishAnim(*get_);
      bg_->setImage(FINISHED_BG);
    } else {
      goto_->setVisible(hasGotoButton(task.task_type));
    }
  }

  void fillRewards(const TaskInfoRow& row) {
    const std::vector<RewardSource> sources = rewardSources(row);
    for (int slot = 0; slot < REWARD_SLOTS; ++slot) {
      const bool shown = slot < std::ssize(sources);
      reward_slots_[slot].setVisible(shown);
      if (!shown) continue;
      const RewardSource& source = sources[slot];
      Image& icon = reward_icons_[slot];
      if (source.item_id == 0) {
        icon.setImage(source.frame);
        icon.setScale(CURRENCY_SCALE);
        // Diamonds are written out in full, other amounts go through numberConversion(). The
        // currency is recognised by the end of its picture path, so the name used in
        // rewardSources() must keep matching.
        const bool plain = source.frame.ends_with("diamond.png");
        reward_counts_[slot].setText(plain ? std::to_string(source.count) : utils::numberConversion(source.count));
      } else {
        utils::setItemSprite(icon, source.item_id);
        icon.setScale(ITEM_SCALE);
        reward_counts_[slot].setText(utils::numberConversion(source.count));
      }
    }
  }

  // The rewards stand centred on their place, so that the more a task gives, the further left they reach: the name
  // shrinks and the description narrows to the room before them.
  void keepWordsClearOfRewards() {
    const Node* rewards = reward_slots_[0].parent();
    // With the rewards starting at 400 and the description at 150, the room is 400 - 12 - 150 =
    // 238. The name gets the same limit, though it is measured from the description's left edge.
    const double room = rewards->boundingBox().x - GAP_BEFORE_REWARDS - info_->boundingBox().x;
    name_->setMaxWidth(room);
    info_->setSize({room, info_->height()});
  }

  void gotoClick();

  TaskLayer& parent_layer_;
  // Borrowed from the model, not owned. The tap handlers read it at the moment of the tap, so
  // setData() must have run and the task must outlive its row.
  const TaskDataVO* data_ = nullptr;
  Bound<Image> bg_{this, "Image_bg"};
  Bound<Image> icon_{this, "Sprite_icon"};
  Bound<Text> name_{this, "Text_name"};
  Bound<Text> info_{this, "Text_info"};
  Bound<Text> lock_{this, "Text_lock"};
  Bound<Button> get_{this, "Button_get"};
  Bound<Button> goto_{this, "Button_goto"};
  BoundArray<Widget, REWARD_SLOTS> reward_slots_{this, "Image_reward_{}"};
  BoundArray<Image, REWARD_SLOTS> reward_icons_{this, "Sprite_reward_icon_{}"};
  BoundArray<Text, REWARD_SLOTS> reward_counts_{this, "Text_reward_{}"};
};

class TaskLayer final : public DialogView<TaskLayerArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "task/TaskLayer.csb", .singleton = true, .full_screen = true};

  void closeMe() { closeWhenOpened(); }

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap(*main_tab_, [this] { selectTab(MAIN, true); });
    onTap(*daily_tab_, [this] { selectTab(DAILY, true); });
    marker_->setAnchor({0.5, 0.5});
    red_[0].setVisible(false);
    red_[1].setVisible(false);
    list_->makeCellsWith([this] { return makeNode<TaskCell>(*this); }).setCellName(CELL_NAME);
    // A change may concern the hidden tab too, so the red dots of both are worked out again along
    // with the shown page.
    mediator().on(NOTI_TASK_CHANGE, [this] {
      updateCurrentPage();
      checkRedRemind();
    });
  }

  void startView(const TaskLayerArgs& args) override {
    // Must be set before selectTab(), which builds the first page and reads it there.
    is_map_first_ = args.is_map_first;
    const auto [main_claimable, daily_claimable] = checkRedRemind();
    // Daily opens first only when it alone has something to claim; with both or neither, main
    // does.
    const Tab first = !main_claimable && daily_claimable ? DAILY : MAIN;
    // Passing false gets past the same-tab return in selectTab(): cur_select_ already starts as
    // MAIN, so with true a first opening on that tab would load no list.
    selectTab(first, false);
    showWithLayer();
    after(0, [this, first] { placeMarker(first, false); });
  }

  void onExit() override {
    DialogsViewBase::onExit();
    retrieveTaskProxy().onExitLayer();
  }

  void selectTab(Tab tab, bool moving) {
    if (moving && tab == cur_select_) return;
    placeMarker(tab, moving);
    main_tab_->setSelected(tab == MAIN);
    daily_tab_->setSelected(tab == DAILY);
    cur_select_ = tab;
    updateCurrentPage();
  }

  // The tabs stand in one column, so only the marker's height changes.
  void placeMarker(Tab tab, bool moving) {
    Node& target = tab == MAIN ? *main_tab_ : *daily_tab_;
    // Goes through world coordinates, so that the tab and the marker need not share a parent.
    const Vec2 centre = marker_->parent()->toLocal(target.toWorld({target.width() / 2, target.height() / 2}));
    const Vec2 to{marker_->position().x, centre.y};
    // A slide still running would go on pulling the marker towards the tab chosen before.
    marker_->stopActionsByTag(MARKER_MOVE_TAG);
    if (moving) {
      marker_->runAction(action::moveTo(MARKER_MOVE_SECONDS, to).eased(Ease::BACK_OUT), MARKER_MOVE_TAG);
    } else {
      marker_->setPosition(to);
    }
  }

  void updateCurrentPage() {
    TaskProxy& tasks = retrieveTaskProxy();
    data_ = cur_select_ == MAIN ? tasks.listCanShowMainTask() : tasks.listDailyTask();
    if (is_map_first_) {
      // Stable, so that both halves keep the proxy's order: an undone task of another kind, a
      // SEARCH, a done one and another undone one of other kinds become SEARCH, done, then the two
      // others as they stood.
      std::ranges::stable_partition(data_, [](const TaskDataVO* task) {
        return task->isDone() || std::ranges::find(MAP_TYPE_LIST, task->task_type) != std::end(MAP_TYPE_LIST);
      });
    }
    list_->reload(data_);
  }

  // Sets both dots and returns the same two answers, from which startView() picks the tab. The
  // lock counts only for the daily list: a daily task that is done but locked lights no dot.
  std::pair<bool, bool> checkRedRemind() {
    TaskProxy& tasks = retrieveTaskProxy();
    const auto claimable = [](const TaskList& list, bool unlocked_only) {
      return std::ranges::any_of(list, [unlocked_only](const TaskDataVO* task) {
        return task->isDone() && !task->isReceived() && !(unlocked_only && task->isLock());
      });
    };
    const bool main = claimable(tasks.listCanShowMainTask(), false);
    const bool daily = claimable(tasks.listDailyTask(), true);
    red_[0].setVisible(main);
    red_[1].setVisible(daily);
    return {main, daily};
  }

  Bound<Button> main_tab_{this, "Panel_mian"};
  Bound<Button> daily_tab_{this, "Panel_daily"};
  Bound<Image> marker_{this, "Sprite_select1"};
  BoundArray<Image, 2> red_{this, "Sprite_red{}"};
  BoundList<TaskCell, const TaskDataVO*> list_{this, "Panel_tab"};
  Tab cur_select_ = MAIN;
  bool is_map_first_ = false;
  TaskList data_;
};

// Defined down here because closeMe() needs the whole TaskLayer, which the cell knows only by its
// forward declaration.
void TaskCell::gotoClick() {
  if (gotoTask(*data_)) parent_layer_.closeMe();
}

void registerTaskLayer(ViewRegistry& views) {
  views.add<TaskLayer>(TASK_LAYER, [] { return TaskLayerArgs{}; });
}

}  // namespace tarvo::task
