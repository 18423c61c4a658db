// The deck editor: the decks as tabs, the current one as twenty slots and a lord, and the library below, which a tap
// moves a card from or back to. The deck scenes of the modes derive from it, with the mode's decks lent to the library.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "models/deck/deck_proxy.h"
#include "ui/view.h"

namespace tarvo {

class DeckCell;
class TableView;
class TableViewCell;

namespace rank_list {
class RankCardCell;
}

namespace deck {

class DeckOperationScene : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "deck/DeckScene.csb", .singleton = true, .full_screen = true, .display_full_screen = true};

  static constexpr int DECK_MAX_COUNT = 20;
  static constexpr std::string_view DECK_CELL_NAME = "deck_cell";
  static constexpr double DECK_CELL_SCALE = 0.82;
  static constexpr int RACE_TAB_MOVE_TAG = 241;

  void startView() override;

  // Called by nothing, but kept for screens that point at a slot: it opens as a slot tap does.
  void onCardFrameClick(Node& slot);
  void toFirstDeckId();
  void moveToLastDeck();

 protected:
  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void onSizeChanged() override;

  virtual void tableCellTouched(TableViewCell& cell, int index);
  virtual void tableCellAtIndex(TableViewCell& cell, int index);
  virtual std::shared_ptr<DeckCell> getDeckCellClass() const;
  virtual void setTabSelectState(int tab, bool lit, int deck_number);
  virtual void reloadLibrary();
  virtual void reloadDeck();
  virtual void onRaceClick(int race);
  virtual void onTabClick(int tab);
  virtual void backClick();
  virtual const std::vector<DeckPtr>& currentDeckList() const;

  void reloadScene();
  void fitSlots();
  void fitTabs();
  void reloadTab();
  void reloadLibraryFlags();
  void checkArrowEnabled();
  // The slot of a card among those drawn, from 1; 0 when it is not there.
  int displayedSlotOf(int card_id) const;
  rank_list::RankCardCell* slotCell(int slot) const;
  DeckCell* libraryCell(int index) const;

  int race_index_ = 0;
  int cost_index_ = 0;
  std::vector<CardPtr> card_library_;
  TableView* table_view_ = nullptr;

 private:
  struct SlotTouch {
    int slot = 0;
    bool is_tap = false;
    Vec2 start;
  };
  struct GuardedTap {
    double time = 0;
    int index = 0;
  };

  void buildLibraryList();
  void listenToSlots();
  int slotAt(Vec2 world) const;
  void fillLibraryCell(DeckCell& face, const CardPtr& card, int index) const;
  bool passesGuideGuard(int index);
  void addCard(TableViewCell& cell, int index, const CardPtr& card);

  void onDeckRemoveCard(const std::vector<int>& ids);
  void reloadCard(const CardPtr& card);
  void updateLaird();
  void onCostClick(int cost);
  void showCostChoice(int cost, bool chosen);
  void placeRaceMarker(bool animate);
  void getOffClick();
  void lairdClick();
  void tipsClick();
  void playLibraryEntrance();
  void setArrow(Node& arrow, bool& animating, bool on, Vec2 offset);
  void playCardAddInDeck(int list_index, int slot, int card_id);
  void playCardRemoveFromDeck(int slot, int card_id);

  std::vector<int> displayed_ids_;
  SlotTouch slot_touch_;
  std::optional<GuardedTap> guarded_tap_;
  bool left_arrow_on_ = false;
  bool right_arrow_on_ = false;
};

}  // namespace deck
}  // namespace tarvo
