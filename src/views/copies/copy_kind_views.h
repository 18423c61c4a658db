// What the screens of the material copies and the rune vaults share: the attempts' colours and counter, what changes
// them, and the buttons of a difficulty's cell.
#pragma once

#include <initializer_list>
#include <vector>

#include "base/geometry.h"
#include "frame/feature_registry.h"

namespace tarvo {

class Text;
class ViewBase;

namespace copies {

// Shown for a level that the table leaves out.
inline constexpr int LEVEL_ABSENT = 99;
inline int orAbsent(int level) { return level > 0 ? level : LEVEL_ABSENT; }

// Green while attempts are left, red once none are.
void tintTimes(bool left, std::initializer_list<Text*> labels);

// The notifications after which the attempts are counted again.
std::vector<Subscription> attemptChanges();

// The attempts left and in all of the kinds open today, as the portal's card shows them; each model names its total
// attempts in its own way.
template <typename Model>
Counter attemptsCounter(const Model& model, int kinds, int (Model::*total_of)(int) const) {
  int left = 0;
  int total = 0;
  for (int type = 1; type <= kinds; ++type) {
    if (!model.isTodayOpenCopies(type)) continue;
    left += model.timesRemainCopies(type);
    total += (model.*total_of)(type);
  }
  return Counter{.text = fmt::format("{}/{}", left, total), .red = left > 0};
}

// A difficulty's challenge and sweep buttons: side by side, as laid out, while the level may be swept; otherwise the
// challenge alone in the middle, over the reason why it may not.
class DifficultyButtons {
 public:
  // Keeps the places of the cell's layout.
  void bind(ViewBase& cell);
  void place(bool sweepable, int sweep_lv) const;

 private:
  ViewBase* cell_ = nullptr;
  Vec2 sweep_at_;
  Vec2 challenge_at_;
};

}  // namespace copies
}  // namespace tarvo
