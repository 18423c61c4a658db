// The drafted deck: a mode's deck of fixed cost cap whose cards stand heroes first, then magic, each by cost.
#pragma once

#include <vector>

#include "models/deck/deck_vo.h"

namespace tarvo {

class CDDeckVO final : public FixedCostDeckVO {
 public:
  CDDeckVO();
  int costMax() const { return requireCost(); }
};

// Puts the card in its place: heroes before magic, then the higher cost, then the smaller card id; equal keys keep
// their arrival. Answers its position from 1, or 0 when that very card is already there.
int sortInsert(std::vector<CardPtr>& list, const CardPtr& unit);

}  // namespace tarvo
