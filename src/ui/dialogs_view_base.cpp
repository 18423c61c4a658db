#include "ui/dialogs_view_base.h"

#include <algorithm>
#include <utility>

#include "base/scheduler.h"
#include "engine/director.h"
#include "models/guide/newbie_guide.h"

namespace tarvo {
namespace {

constexpr int SCALE_TAG = 1;
constexpr int FADE_TAG = 2;
// How far the close button stands out of a box's side.
constexpr double CLOSE_OVERHANG = 16;
// How far a dialog's box, with its title and close button, keeps from the window's edges.
constexpr double EDGE_MARGIN = 8;
// Ticks: no guide step is shown over a dialog that is still growing.
constexpr int GUIDE_WAIT_FOR_OPENING = 30;

// The scale that a pop-in is heading for, so that one which interrupts it does not settle on a smaller one.
struct PopInGoal final : Component {
  explicit PopInGoal(double goal) : scale(goal) {}
  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

  double scale;
};

// The scale that a dialog's box was laid out at.
struct LaidOutScale final : Component {
  explicit LaidOutScale(double laid_out) : scale(laid_out) {}
  std::unique_ptr<Component> cloneFor(Node&) const override { return std::make_unique<LaidOutScale>(*this); }

  double scale;
};

}  // namespace

void utils::playOpenLayerAction(Node& node, Callback<> on_end, double duration) {
  using namespace action;
  newbieGuide().manualDelay(GUIDE_WAIT_FOR_OPENING);
  const auto* interrupted = node.hasAction(SCALE_TAG) ? node.component<PopInGoal>() : nullptr;
  const double scale = node.addComponent<PopInGoal>(interrupted ? interrupted->scale : node.scale()).scale;
  node.stopActionsByTag(SCALE_TAG);
  node.stopActionsByTag(FADE_TAG);
  node.setOpacity(0);
  node.setScale(scale * 0.1);

  const auto finish = [on_end] {
    newbieGuide().manualDelay(0);
    on_end();
  };
  node.runAction(fadeIn(duration * 0.8), FADE_TAG);
  node.runAction(sequence({scaleTo(duration, scale).eased(Ease::BACK_OUT), call(node, finish)}), SCALE_TAG);
}

void DialogsViewBase::showWithLayer(int priority) {
  ViewBase::showWithLayer(priority);
  keepPanelOnScreen();
  // Once the view has followed the window.
  refit_watch_.dropCallbacks();
  director().resized.connect(refit_watch_, [this] { scheduler().nextFrame(*this, [this] { keepPanelOnScreen(); }); });
  if (auto_play_open_anim_) playOpenAnim();
}

void DialogsViewBase::onSizeChanged() {
  ViewBase::onSizeChanged();
  keepPanelOnScreen();
}

void DialogsViewBase::keepPanelOnScreen() {
  Node* panel = getOpenAnimTarget();
  if (!panel || panel->width() <= 0 || panel->scale() <= 0 || panel->hasAction(SCALE_TAG)) return;
  const auto* kept = panel->component<LaidOutScale>();
  const double laid_out = kept ? kept->scale : panel->addComponent<LaidOutScale>(panel->scale()).scale;
  double fits = 1;
  if (traits().full_screen) fits = (width() - 2 * CLOSE_OVERHANG) / (panel->width() * laid_out);
  // Above and below the point that the box is scaled about, the box and what stands out of it, its title above all,
  // at its laid-out scale.
  Rect whole = panel->worldBox();
  for (const NodePtr& child : panel->children()) {
    if (child->isVisible()) whole = whole.united(child->worldBox());
  }
  const Vec2 low = toLocal(whole.origin());
  const Vec2 high = toLocal({whole.right(), whole.top()});
  const Vec2 pivot = toLocal(panel->parent()->toWorld(panel->position()));
  const double to_laid_out = laid_out / panel->scale();
  const double above = (high.y - pivot.y) * to_laid_out;
  const double below = (pivot.y - low.y) * to_laid_out;
  const double before = (pivot.x - low.x) * to_laid_out;
  const double after = (high.x - pivot.x) * to_laid_out;
  // A dialog that is not full-screen keeps the design's size, which a short window cuts at the top and bottom, and a
  // narrow one at the sides, with the close button.
  const Vec2 window_low = toLocal({0, 0});
  const Vec2 window_high = toLocal({director().visibleSize().width, director().visibleSize().height});
  if (above > 0) fits = std::min(fits, (window_high.y - EDGE_MARGIN - pivot.y) / above);
  if (below > 0) fits = std::min(fits, (pivot.y - window_low.y - EDGE_MARGIN) / below);
  if (before > 0) fits = std::min(fits, (pivot.x - window_low.x - EDGE_MARGIN) / before);
  if (after > 0) fits = std::min(fits, (window_high.x - EDGE_MARGIN - pivot.x) / after);
  if (fits > 0) panel->setScale(laid_out * std::min(1.0, fits));
}

void DialogsViewBase::playOpenAnim(Node* target) {
  if (!target) target = getOpenAnimTarget();
  if (!target) return;
  is_open_anim_playing_ = true;
  const auto finish = [this] {
    is_open_anim_playing_ = false;
    if (std::exchange(close_when_opened_, false)) {
      close();
    } else {
      onOpenAnimFinish();
    }
  };
  utils::playOpenLayerAction(*target, {*this, finish});
}

bool DialogsViewBase::close() { return !is_open_anim_playing_ && ViewBase::close(); }

void DialogsViewBase::closeWhenOpened() {
  if (is_open_anim_playing_) {
    close_when_opened_ = true;
  } else {
    close();
  }
}

}  // namespace tarvo
