// The pieces of a card not yet owned, against those that recruit it; once complete, the way to recruit it.
#pragma once

#include "ui/view.h"

namespace tarvo {
class TimelineNode;
}

namespace tarvo::card {

class CardActiveLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardActiveLayer.csb"};

  void updateCell(int card_id);

 protected:
  void onCreate() override;
  void onExit() override;

 private:
  void onActiveCall(int card_id, bool yes);
  void showHighlight(bool on);

  int card_id_ = 0;
  TimelineNode* highlight_ = nullptr;
};

}  // namespace tarvo::card
