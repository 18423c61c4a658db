/*
 * Shows the picture that fits the button's state, with a caption on top, and zooms while it looks
 * pressed. updateFace() derives picture, shader and tint from the state flags, so the setters of
 * those flags call it. Changes that can affect the pressed look also switch on update(), which
 * moves zoom_ to its target and then switches itself off.
 */
#include "engine/widgets/button.h"

#include "engine/renderer.h"

namespace tarvo {
namespace {

constexpr double PRESSED_CHILD_OPACITY = 0.375;
constexpr Color PRESSED_TINT = Color::rgb(0xd8d8d8);
constexpr double ZOOM_SECONDS = 0.06;
constexpr double TITLE_MARGIN = 12;

// A child's opacity when its button was first pressed.
struct FirstOpacity final : Component {
  explicit FirstOpacity(int opacity) : value(opacity) {}
  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

  int value;
};

}  // namespace

Button::Button(std::string image) {
  setAnchor({0.5, 0.5});
  // The order matters: face() is part 0 and title() is part 1, and setImage() already needs the
  // face.
  addPart<Image>();
  addPart<Text>();
  setImage(std::move(image));
  setTouchEnabled(true);
}

void Button::setImages(Images images) {
  images_ = std::move(images);
  updateFace();
  updateSize();
}

void Button::setLip(double depth) {
  lip_ = depth;
  arrange();
}

void Button::setBright(bool bright) {
  bright_ = bright;
  updateFace();
}

void Button::setPressedLook(bool held) {
  pressed_look_ = held;
  updateFace();
  setUpdating(true);
}

void Button::setSelected(bool selected) {
  selected_ = selected;
  updateFace();
}

// Only the normal picture counts, so the button keeps its size when another one is shown.
Size Button::measure() { return fixedWidth() && fixedHeight() ? size() : pictures().get(images_.normal).size; }

void Button::arrange() {
  face().setFixedSize(width(), height());
  face().setPosition(center() - Vec2{0, lip_ / 2});
  title().setPosition(center());
  // A button 100 wide leaves 76 for the title. At 48 or less the margins would take half the width
  // or more, and no maximum is set.
  if (width() > 4 * TITLE_MARGIN) title().setMaxWidth(width() - 2 * TITLE_MARGIN);
}

// Selected goes before disabled, and disabled before pressed; a state without a picture falls
// through to the next. A held pressed look overrules the disabled picture and the grey.
void Button::updateFace() {
  const bool shows_selected = selected_ && !images_.selected.empty();
  const bool shows_disabled = !pressed_look_ && !isBright() && !images_.disabled.empty();
  const bool shows_pressed = looksPressed() && !images_.pressed.empty();
  face().setImage(shows_selected   ? images_.selected
                  : shows_disabled ? images_.disabled
                  : shows_pressed  ? images_.pressed
                                   : images_.normal);
  const bool plain = isBright() || pressed_look_ || shows_disabled || shows_selected;
  face().setShader(plain ? Shader::PLAIN : Shader::GRAY);
  face().setColor(looksPressed() && !shows_pressed ? PRESSED_TINT : colors::WHITE);
}

void Button::onStateChanged() {
  updateFace();
  dimChildren(isHighlighted() && hasTouchCallback());
  setUpdating(true);
}

void Button::dimChildren(bool dimmed) {
  if (std::exchange(children_dimmed_, dimmed) == dimmed) return;
  for (const NodePtr& child : children()) {
    const auto* known = child->component<FirstOpacity>();
    // Based on the value from the first press, not the current one, so that repeated presses do
    // not add up: 200 dims to 75 and returns to 200.
    const int first = known ? known->value : child->addComponent<FirstOpacity>(child->opacity()).value;
    child->setOpacity(dimmed ? static_cast<int>(first * PRESSED_CHILD_OPACITY) : first);
  }
}

void Button::onTouchEvent(const TouchEvent& event) {
  // Flipped before the base class runs the callback, which therefore sees the new state.
  if (toggles_ && event.phase == TouchPhase::ENDED) setSelected(!selected_);
  Widget::onTouchEvent(event);
}

void Button::update(double dt) {
  zoom_ = std::clamp(zoom_ + (looksPressed() ? dt : -dt) / ZOOM_SECONDS, 0.0, 1.0);
  // clamp() yields exactly 0 or 1 at the ends, so the comparison is sure to be met.
  if (zoom_ == (looksPressed() ? 1 : 0)) setUpdating(false);
}

// The zoom is only drawn, so it neither moves the touch area nor fights with an animation of the scale.
void Button::drawTree(Renderer& renderer) {
  if (zoom_ == 0) return Widget::drawTree(renderer);
  const double scale = 1 + press_scale_ * zoom_;
  const Affine zoom = Affine::translation(center()) * Affine::scaling(scale, scale) * Affine::translation(-center());
  renderer.transformed(zoom, [&] { Widget::drawTree(renderer); });
}

}  // namespace tarvo
