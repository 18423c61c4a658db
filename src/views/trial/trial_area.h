// One area map of the trial: five rivals along a road, each with its chest, as the trial scene shows them.
#pragma once

#include <array>
#include <memory>

#include "ui/view.h"

namespace tarvo {
class ViewRegistry;
struct TrialRewardPreview;
}  // namespace tarvo

namespace tarvo::trial {

class TrialCell;
class ChestCell;

class TrialArea final : public ViewBase {
 public:
  static constexpr int AREAS = 3;

  explicit TrialArea(int area_id) : area_id_(area_id) {}

  // None for an area that has no map.
  static std::shared_ptr<TrialArea> create(int area_id);

  // Each position's rival and chest, made on the first call and refreshed later.
  void updateArea();
  // Opens the preview beside the chest of that trial.
  void onFetchAward(const TrialRewardPreview& preview);

 private:
  int area_id_;
  std::array<TrialCell*, 5> trial_cells_{};
  std::array<ChestCell*, 5> chest_cells_{};
};

void registerTrialAreaViews(ViewRegistry& views);

}  // namespace tarvo::trial
