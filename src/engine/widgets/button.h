// The button, which also serves as a tab and as a check box.
#pragma once

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tarvo {

// Anchored at its middle; a side that is not fixed follows its picture. While it is pressed it zooms and, once it has
// a touch callback, dims its children.
class Button : public Widget {
 public:
  // Only `normal` is needed: without the others it is darkened when pressed and greyed when disabled.
  struct Images {
    std::string normal;
    std::string pressed;
    std::string disabled;
    std::string selected;
  };

  explicit Button(std::string image = {});

  const Images& images() const { return images_; }
  void setImages(Images images);
  void setImage(std::string normal) { setImages({.normal = std::move(normal)}); }
  // The picture as it is shown, for its fit and flipping.
  Image& face() const { return part<Image>(0); }

  // A caption of the button's own, which shrinks to fit.
  Text& title() const { return part<Text>(1); }
  void setTitle(std::string text) { title().setText(std::move(text)); }
  // Lowers a picture that has a lip or shadow at its foot, so that what is centred lies on its face.
  void setLip(double depth);
  double lip() const { return lip_; }

  // The fraction by which it grows while pressed; negative shrinks it.
  void setPressScale(double fraction) { press_scale_ = fraction; }
  // A button that is not bright looks disabled but still takes touches.
  bool isBright() const { return bright_ && isEnabled(); }
  void setBright(bool bright);

  // Shows the pressed look whatever the fingers do, also while it is disabled, as a button does that counts down
  // before it can be tapped. Its children are not dimmed: they only dim under a finger.
  void setPressedLook(bool held);
  bool looksPressed() const { return isHighlighted() || pressed_look_; }

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // Makes each tap flip `isSelected()` before the callback runs.
  bool toggles() const { return toggles_; }
  void setToggles(bool toggles) { toggles_ = toggles; }

 protected:
  NodePtr copy() const override { return std::make_shared<Button>(*this); }
  Size measure() override;
  void arrange() override;
  void update(double dt) override;
  void drawTree(Renderer& renderer) override;
  void onStateChanged() override;
  void onTouchEvent(const TouchEvent& event) override;
  bool clicksAudibly() const override { return true; }

 private:
  void updateFace();
  void dimChildren(bool dimmed);

  Images images_;
  double press_scale_ = -0.05;
  double lip_ = 0;
  double zoom_ = 0;  // from 0 at rest to 1 when pressed
  bool bright_ = true;
  bool pressed_look_ = false;
  bool selected_ = false;
  bool toggles_ = false;
  bool children_dimmed_ = false;
};

}  // namespace tarvo
