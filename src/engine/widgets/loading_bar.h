// A bar that fills from one end.
#pragma once

#include "engine/widgets/image.h"

namespace tarvo {

// Anchored at its middle. The panel's own image is the track behind the bar.
class LoadingBar : public Panel {
 public:
  enum class From { LEFT, RIGHT, BOTTOM, TOP };

  explicit LoadingBar(std::string_view bar_image = {});

  void setBarImage(std::string_view path);
  void setDirection(From from) { from_ = from; }
  // The margin of the track round the bar.
  void setPadding(double padding) { padding_ = padding; }

  double percent() const { return percent_; }
  // Held between 0 and 100.
  void setPercent(double percent);
  // `value` out of `limit`; empty when the limit is 0.
  void setProgress(double value, double limit) { setPercent(limit > 0 ? 100 * value / limit : 0); }
  // The part that is filled, in the bar's own space.
  Rect filledBox() const { return boxFilledTo(percent_ / 100); }

 protected:
  NodePtr copy() const override { return std::make_shared<LoadingBar>(*this); }
  Size measure() override { return bar_.size; }
  void draw(Renderer& renderer) override;

 private:
  Rect boxFilledTo(double fraction) const;

  Picture bar_;
  From from_ = From::LEFT;
  double padding_ = 0;
  double percent_ = 100;
};

}  // namespace tarvo
