/*
 * Shows the conditions of a battle's task as up to three stars with their texts, and keeps them
 * current while the battle runs. Setting a task fills the rows by condition id and subscribes to
 * the task's changes; each report then rewrites a text or alters a star. The task is held by plain
 * pointer, so the subscription has to be dropped while that task still exists.
 */
#include "views/fight/hud/task_star_panel.h"

#include "base/color.h"
#include "engine/action.h"
#include "ui/timeline_node.h"

namespace tarvo::fight {
namespace {

constexpr std::string_view STAR_LIT = "s_common_star2_big2.png";
constexpr std::string_view STAR_DIM = "s_common_star2_big1.png";
constexpr double SWITCH_SECONDS = 0.5;
constexpr Color WARN_TEXT{236, 232, 198};

std::string starName(int id) { return fmt::format("Sprite_star{}", id); }
std::string textName(int id) { return fmt::format("Text_star_des_{}", id); }

}  // namespace

void HeroBattleFightStarLayer::onCreate() {
  onTap("Panel_display", [this] { setFolded(true); });
  onTap("Panel_minimize", [this] { setFolded(false); });
  // The panel starts unfolded. setFolded later swaps the two, so that one of them at a time takes
  // the tap.
  get<Widget>("Panel_minimize").setTouchEnabled(false);
}

void HeroBattleFightStarLayer::setData(const FightTask& task) {
  // Drops the former task first, or a second call would leave the layer listening to both.
  onRemoved();
  task_ = &task;
  for (int id = 1; id <= STAR_COUNT; ++id) {
    const CondtionBase* cond = task.condition(id);
    get<Text>(textName(id)).setText(cond ? cond->genDesc(false) : "");
    get(starName(id)).setVisible(cond != nullptr);
  }
  task.events().registerEvent(EVENT_TASK_STATE_CHG, listening_,
                              [this](const TaskStateChange& report) { onStateChange(report); });
}

void HeroBattleFightStarLayer::onRemoved() {
  if (task_) task_->events().unRegisterEvent(listening_);
  task_ = nullptr;
}

void HeroBattleFightStarLayer::onStateChange(const TaskStateChange& report) {
  const int id = report.cond.id();
  if (id < 1 || id > STAR_COUNT) return;
  // A report on anything but the state refreshes the text and leaves the star's blinking alone.
  if (report.from != "state") return get<Text>(textName(id)).setText(report.cond.genDesc(false));

  auto& star = get<Image>(starName(id));
  // Ends the blinking of an earlier warning, which would otherwise go on changing the picture of a
  // star that has since failed.
  star.stopAllActions();
  switch (report.cond.getCompleteState()) {
    case CondtionBase::COMPLETE_STATE_WARN:
      get<Text>(textName(id)).setTextColor(WARN_TEXT);
      star.runAction(action::repeatForever(
          action::sequence({action::delay(SWITCH_SECONDS), action::call(star, [&star] { star.setImage(STAR_DIM); }),
                            action::delay(SWITCH_SECONDS), action::call(star, [&star] { star.setImage(STAR_LIT); })})));
      break;
    case CondtionBase::COMPLETE_STATE_FAILED:
      star.setImage(STAR_DIM);
      break;
    default:
      break;
  }
}

void HeroBattleFightStarLayer::setFolded(bool folded) {
  timeline().play(folded ? "hide" : "show");
  get<Widget>("Panel_display").setTouchEnabled(!folded);
  get<Widget>("Panel_minimize").setTouchEnabled(folded);
}

}  // namespace tarvo::fight
