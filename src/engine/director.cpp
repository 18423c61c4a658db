/*
 * Keeps one node tree, with the scene and the overlay under a root, and maps it to the window.
 * `fit` derives the scale and the visible size from the frame and the design size, and runs again
 * when either is set. A frame is a `step`, which moves the nodes and then the timers, and a
 * `draw`, which renders the tree with the mapping that `fit` left. Platform events enter through
 * `handle`, which passes them to the input service or changes the director's own state.
 */
#include "engine/director.h"

#include <cmath>

#include "base/runtime.h"
#include "base/scheduler.h"
#include "engine/input.h"
#include "engine/renderer.h"

namespace tarvo {
namespace {

// Joins the lambdas' call operators into one overload set, from which `std::visit` picks by the
// event's type. An event type that no lambda takes fails to compile.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

Director::Director() : root_(makeNode()), overlay_(makeNode()), renderer_(std::make_unique<Renderer>()) {
  root_->setName("root");
  overlay_->setName("overlay");
  root_->addChild(overlay_, 1);
  root_->enter();
  fit();
}

// The scene goes without its exit hooks, which would call on services that are gone.
Director::~Director() = default;

void Director::runScene(NodePtr scene) {
  if (scene == scene_) return;
  // `scene_` changes before the old scene leaves, so an exit hook that calls `runScene` replaces
  // the new scene, not the old one.
  if (const NodePtr old = std::exchange(scene_, scene)) old->removeFromParent();
  if (!scene || scene != scene_) return;  // an exit hook may have run yet another
  scene->setSize(visible_size_);
  root_->addChild(std::move(scene), 0);
}

void Director::setDesignResolution(Size design, FitRule rule) {
  design_size_ = design;
  fit_rule_ = std::move(rule);
  fit();
}

void Director::setFrameSize(Size frame) {
  if (frame.width < 1 || frame.height < 1 || frame == frame_size_) return;
  frame_size_ = frame;
  fit();
}

// With a design of 1200 x 720 and a frame of 1600 x 720, SHOW_ALL takes scale 1 and leaves bars of
// 200 pixels at the sides. FIXED_WIDTH takes 4/3 and shows 1200 x 540 points; FIXED_HEIGHT takes 1
// and shows 1600 x 720.
void Director::fit() {
  const double by_width = frame_size_.width / design_size_.width;
  const double by_height = frame_size_.height / design_size_.height;
  const Size before = std::exchange(visible_size_, design_size_);
  switch (fit_rule_ ? fit_rule_(frame_size_) : FitPolicy::SHOW_ALL) {
    case FitPolicy::SHOW_ALL:
      pixels_per_point_ = std::min(by_width, by_height);
      break;
    case FitPolicy::FIXED_WIDTH:
      pixels_per_point_ = by_width;
      visible_size_.height = frame_size_.height / by_width;
      break;
    case FitPolicy::FIXED_HEIGHT:
      pixels_per_point_ = by_height;
      visible_size_.width = frame_size_.width / by_height;
      break;
  }
  root_->setSize(visible_size_);
  overlay_->setSize(visible_size_);
  if (visible_size_ == before) return;
  if (scene_) scene_->setSize(visible_size_);
  resized();
}

Rect Director::viewport() const {
  const Size used = visible_size_ * pixels_per_point_;
  const Vec2 margin = frame_size_.center() - used.center();
  return {std::round(margin.x), std::round(margin.y), std::round(used.width), std::round(used.height)};
}

// Pixels count down from the top and world points up from the bottom, hence the flip. In a 1600 x
// 720 frame with side bars of 200, pixel (200, 720) is the world's origin.
Vec2 Director::pixelToWorld(Vec2 pixel) const {
  return (Vec2{pixel.x, frame_size_.height - pixel.y} - viewport().origin()) / pixels_per_point_;
}

double Director::timeScale() const { return scheduler().timeScale(); }
void Director::setTimeScale(double scale) { scheduler().setTimeScale(scale); }

void Director::step(double dt) {
  constexpr double EPSILON = 1e-6;  // sixty steps of 1/60 s make a second
  const auto beat = [](double seconds) { return std::floor(seconds * BEATS_A_SECOND + EPSILON); };
  const double before = std::exchange(played_, played_ + dt * timeScale());
  // Set before the nodes tick, so that they can ask for it. At 60 steps a second and normal speed,
  // each third step starts a beat.
  on_beat_ = beat(played_) > beat(before);
  tickNodes(dt * timeScale());
  // The scheduler holds the time scale itself, so it gets the plain time.
  scheduler().update(dt);
}

void Director::advance(double seconds) {
  // The tolerance keeps rounding from adding a sliver of a step. At 1/60 s, 0.04 s makes two full
  // steps and one of about 0.0067 s. The interval has to be above zero for the loop to end.
  for (double left = seconds; left > 1e-9;) {
    const double dt = std::min(left, frame_interval_);
    left -= dt;
    step(dt);
  }
}

void Director::tickNodes(double dt) {
  // Nodes that join the list during the walk start with the next frame.
  for (size_t index = 0, count = ticking_.size(); index < count; ++index) {
    // A tick can add to the list and move its storage, so the walk goes by index, and the lock
    // keeps the node alive through its own tick.
    const NodePtr node = ticking_[index].lock();
    if (!node) continue;
    node->tick(dt);
    if (node->hasWork()) continue;
    node->ticking_ = false;
    // The slot is only emptied here; erasing it now would shift the nodes still to come.
    ticking_[index].reset();
  }
  std::erase_if(ticking_, [](const auto& node) { return node.expired(); });
}

void Director::handle(const InputEvent& event) {
  std::visit(Overloaded{
                 [this](const PointerEvent& e) { input().touch(e.phase, pixelToWorld(e.pixel), e.id); },
                 [this](const WheelEvent& e) { input().wheel(pixelToWorld(e.pixel), e.notches); },
                 [](const KeyEvent& e) { input().press(e.key); },
                 [](const TextEvent& e) { input().type(e.text); },
                 [this](const ResizeEvent& e) { setFrameSize(e.frame); },
                 [this](const VisibilityEvent& e) { setInBackground(!e.foreground); },
                 [this](const QuitEvent&) { quit(); },
             },
             event);
}

void Director::setInBackground(bool in_background) {
  if (std::exchange(in_background_, in_background) == in_background) return;
  if (!in_background) return entering_foreground();
  input().cancelAllTouches();
  entered_background();
}

const DrawList& Director::draw() { return renderer_->render(*root_, frame_size_, viewport(), pixels_per_point_); }

Director& director() { return service<Director>(); }

}  // namespace tarvo
