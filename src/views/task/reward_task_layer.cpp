// The bounty dialog: three slots, the selected one's goal and reward, its claim, and a swap for each open one.
#include "config/client_localize.h"
#include "engine/widgets/button.h"
#include "frame/prompts.h"
#include "models/task/notifications.h"
#include "models/task/reward_task_proxy.h"
#include "models/task/routes.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/task/task_views.h"

namespace tarvo::task {
namespace {

// Slots are numbered from 1, as in the layout's node names; 0 stands for no selection.
constexpr int SLOTS = 3;
constexpr double PRESSED_SCALE = 1.15;
constexpr Color DONE_GREEN{96, 220, 96};

// Keeps only the selected slot. The tasks are looked up in the proxy each time they are needed,
// and each change notification redraws the slots and the detail from there.
class RewardTaskLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "home/RewardTask.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer"});
    for (int slot = 1; slot <= SLOTS; ++slot) {
      // The slot is captured by value, because the loop variable is gone when the tap comes.
      onTap(slotNode("Panel_task", slot), [this, slot] { selectSlot(slot); });
      onTap(slotNode("Button_change", slot), [this, slot] { swapClick(slot); });
      // Hidden until updateLayer finds a task for the slot, or selectSlot marks it.
      for (const char* name : {"Sprite_frame", "Sprite_icon", "Sprite_select"}) slotNode(name, slot).setVisible(false);
    }
    onTap("Button_get", [this] {
      // Looked up at the tap, so the claim names the task now in the slot. An empty slot sends
      // nothing.
      if (const RewardTaskVO* task = taskAt(selected_)) retrieveRewardTaskProxy().reqGetTaskReward(task->id);
    });
    // The touch area and the enlarged button are two nodes. The button grows at the touch, follows
    // whether the finger is still inside, and returns to its size on release or cancel.
    onTouches("Panel_close", {.began = [this](const Touch&) { highlightClose(true); },
                              .moved = [this](const Touch& touch) { highlightClose(insideClose(touch)); },
                              .ended =
                                  [this](const Touch&) {
                                    highlightClose(false);
                                    close();
                                  },
                              .cancelled = [this](const Touch&) { highlightClose(false); }});
    // The slots are redrawn on every change. A slot number comes along only in some cases, and
    // then its frame also plays the exchange effect over the new contents.
    mediator().on(NOTI_REWARD_TASK_DATA_CHANGE, [this](const std::optional<int>& slot) {
      updateLayer();
      if (slot) playExchangeAnimation(*slot);
    });
  }

  void startView() override {
    showWithLayer();
    updateLayer();
    // Reset so that selectSlot(1) does not take its early return and leave the first slot without
    // its mark. The updateLayer before it may hide the claim button, which selectSlot then sets
    // again through fillDetail.
    selected_ = 0;
    selectSlot(1);
  }

  Widget& slotNode(std::string_view name, int slot) { return get<Widget>(fmt::format("{}{}", name, slot)); }
  void highlightClose(bool on) { get("Button_close").setScale(on ? PRESSED_SCALE : 1); }
  bool insideClose(const Touch& touch) { return get("Panel_close").hitTest(touch.location); }

  // Null for slot 0 and for slots beyond the list. The result points to the task in the list, so
  // use it at once and do not keep it across a request or a callback.
  static const RewardTaskVO* taskAt(int slot) {
    const auto& tasks = retrieveRewardTaskProxy().listRewardTask();
    return slot >= 1 && slot <= std::ssize(tasks) ? &tasks[slot - 1] : nullptr;
  }

  // Slots without a task stay as the layout has them.
  void updateLayer() {
    for (int slot = 1; slot <= SLOTS; ++slot) {
      const RewardTaskVO* task = taskAt(slot);
      if (!task) continue;
      slotNode("Sprite_frame", slot).setVisible(true);
      Image& icon = get<Image>(fmt::format("Sprite_icon{}", slot));
      icon.setVisible(true);
      icon.setImage("art_res/task_icons/" + task->config_info->task_icon + ".png");
      slotNode("Sprite_finish_icon", slot).setVisible(task->isDone());
      Text& progress = get<Text>(fmt::format("Text_progress{}", slot));
      // Progress beyond the goal is cut off: 7 of 5 reads as 5 of 5.
      progress.setText(tr("REWARD_TASK_PROGRESS", std::min(task->has_times, task->total_times), task->total_times));
      progress.setTextColor(task->isDone() ? DONE_GREEN : colors::WHITE);
      // A finished task can no longer be swapped, even if canChange still holds.
      slotNode("Button_change", slot).setVisible(!task->isDone() && task->canChange());
    }
    // The selected slot may hold another task now, so its detail is refilled too.
    fillDetail();
  }

  void selectSlot(int slot) {
    if (slot == selected_) return;
    // With nothing selected yet there is no mark to remove, and no node is numbered 0.
    if (selected_ > 0) slotNode("Sprite_select", selected_).setVisible(false);
    slotNode("Sprite_select", slot).setVisible(true);
    selected_ = slot;
    fillDetail();
  }

  // Has to run after selected_ changes. Without a task only the claim button is hidden, and the
  // texts stay as they were.
  void fillDetail() {
    const RewardTaskVO* task = taskAt(selected_);
    Button& claim = get<Button>("Button_get");
    if (!task) return claim.setVisible(false);
    get<Text>("Text_info").setText(task->config_info->des);
    get<Text>("Text_reward").setText(task->config_info->diamond);
    // An unfinished task shows a disabled button, a finished one an enabled button, and a claimed
    // one none.
    claim.setVisible(!task->isReceived());
    claim.setEnabled(task->isDone());
    get<Text>("Text_btn").setOutline(2, task->isDone() ? colors::RED : colors::BLACK);
  }

  void swapClick(int slot) {
    // The question carries the slot and not the task, since the list may change before the player
    // answers. The task is looked up once the answer is given.
    askPlayer(tr("TASK_REWARD_CHANGE"), {*this, [slot] {
                                           if (const RewardTaskVO* task = taskAt(slot)) {
                                             retrieveRewardTaskProxy().reqChangeTask(task->id, slot);
                                           }
                                         }});
  }

  void playExchangeAnimation(int slot) {
    Node& frame = slotNode("Sprite_frame", slot);
    TimelineNode& effect = TimelineNode::create(frame, frame.center(), "home/RewardTask_tx.csb");
    // The effect takes itself off the frame when the action ends, so repeated swaps do not pile up
    // nodes.
    effect.timeline().play("action", effect, [&effect] { effect.removeFromParent(); });
  }

  int selected_ = 0;
};

}  // namespace

// The gallery's dialog fills itself from a quiet fetch.
void registerRewardTaskLayer(ViewRegistry& views) {
  // The dialog does not wait for the fetch. Slots with no task yet stay bare until a change
  // notification fills them.
  views.add<RewardTaskLayer>(REWARD_TASK_LAYER, [] {
    retrieveRewardTaskProxy().tryFecthTask();
    return RewardTaskLayer::Args{};
  });
}

}  // namespace tarvo::task
