// The cards of the chapter scene: a chapter of the strip and a level of the carousel.
#pragma once

#include "base/color.h"
#include "base/lifetime.h"
#include "ui/view.h"

namespace tarvo {

class HeroBattleData;
class HeroBattleChapterData;
class ItemAnimationCell;
class TimelineNode;

namespace hero_battle {

// A chapter of the strip, looked up in the model when drawn.
struct ChapterEntry {
  int chapter_id = 0;
  int mode = 1;
};

class HeroBattleLevelCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleLevelCell.csb"};

  // The level by its id: the model keeps it.
  void setData(const HeroBattleData& level);
  void updateTimesInfo();
  // Tints the card, darker still while it is locked.
  void setCellColor(Color colour);
  bool isUnlock() const { return unlock_; }
  int levelId() const { return level_id_; }
  void showLock();
  void hideLock();
  // Brings in stars `first` to `last` one after the other, then calls `done`.
  void playStarAnim(Callback<> done, int first = 1, int last = 3);
  void playUnlockAnim(Callback<> done);
  void playCurrentLevelAnim();
  void stopCurrentLevelAnim();

 private:
  void onEnter() override;
  void playStar(int star, int last, Callback<> done);
  void showItems(const HeroBattleData& level);

  int level_id_ = 0;
  int star_ = 0;
  bool elite_ = false;
  bool unlock_ = false;
  double color_rate_ = 1;
  ItemAnimationCell* items_[3]{};
  TimelineNode* glow_ = nullptr;
};

class HeroBattleChapterCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleChapterCell.csb"};

  void setData(const ChapterEntry& entry);
  void setSelected(bool selected);
  void updateRed();
  bool isUnlock() const { return unlock_; }
  void showLock();
  void hideLock();
  void playUnlockAnim(Callback<> done);

 private:
  enum class Look { DISABLE, NORMAL, SELECT };
  void setLook(Look look);
  const HeroBattleChapterData* chapter() const;

  int chapter_id_ = 0;
  int mode_ = 1;
  bool unlock_ = false;
  bool selected_ = false;
  Look look_ = Look::NORMAL;
};

}  // namespace hero_battle
}  // namespace tarvo
