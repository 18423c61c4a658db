// The card of a feature that opens at a coming level, as the home town and the campaign map show them.
#pragma once

#include "ui/view_base.h"

namespace tarvo {

struct SysOpenRow;

class HomeSysOpenTipsCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "home/HomeSysOpenTipsCell.csb"};

  void setData(const SysOpenRow& row);
  const SysOpenRow* data() const { return data_; }
  void playEnterTimeline();

 private:
  const SysOpenRow* data_ = nullptr;
};

namespace utils {

// Fills the two slots `Node_sys_open1` and `Node_sys_open2` of a view with the next level's features.
void fillComingSystems(ViewBase& view);

}  // namespace utils
}  // namespace tarvo
