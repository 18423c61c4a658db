// The card drafting screens that several others embed: the drafted deck's strip, the drafting screen and the stages.
#pragma once

#include <memory>

#include "models/card_drafting/cd_deck.h"
#include "models/card_drafting/notifications.h"
#include "ui/view.h"

namespace tarvo {
class TableView;
class ViewRegistry;
}  // namespace tarvo

namespace tarvo::card_drafting {

// The drafted deck: its lord, its cost against the cap and its cards in a strip that scrolls.
class CDDeckDetail final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDDeckDetail.csb"};
  static constexpr double CELL_WIDTH = 120;
  static constexpr double CELL_HEIGHT = 100;
  static constexpr std::string_view CELL_NAME = "cd_deck_cell";

  // A deck of the drafting model, shown as it is, not copied: redraw it after a change. The scene outlives the model at
  // a relogin, and the strip then shows an empty deck rather than reading the one that is gone.
  void setData(CDDeckVO* deck);
  void updateView();
  Node& getLairdCell() { return get("Panel_laird"); }
  // Null while position `index` (from 1) is not on screen.
  Node* getCell(int index) const;
  void moveToCell(int index);
  // The cascade over every card, at whose end NOTI_CD_ANIM_FINISH is sent.
  void show();
  void doCellSize(Size size);

 private:
  void onCreate() override;
  void revealStep(int index);
  int cardCount() const;
  const CDDeckVO* shownDeck() const { return deck_model_.alive() ? deck_vo_ : nullptr; }

  CDDeckVO* deck_vo_ = nullptr;
  OwnerRef deck_model_;
  TableView* table_view_ = nullptr;
};

// While a run drafts: the offer of up to three cards, and the deck below.
class CDLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDLayer.csb"};
  static constexpr int MAX_CARD = 3;

  void showCards(const std::vector<CardPtr>& units);
  void doCellSize(Size size);

 private:
  void onCreate() override;
  void showCard(int slot, const CardPtr& unit);
  void clickCard(ViewBase& card, const CardPtr& unit);
  void playCardAddInDeck(Node& card, Node& target, Vec2 point, double scale);
  void lockOffer(bool locked);

  CDDeckDetail* deck_detail_ = nullptr;
  std::array<ViewBase*, MAX_CARD> cards_{};
  bool is_click_node_ = false;
  bool waiting_ = false;  // a choice is on its way: the offer takes no more
  double card_scale_ = 0.8;
};

// The fight stage: wins, the chest they earned, the losses left, the deck, and the ways to match and to give up.
class CDFightLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDFightLayer.csb"};

  void doCellSize(Size size);
  void updateView(const CDResults& results) { setWinCount(results.win, results.lost); }
  void setWinCount(int win, int lost);
  void show();
  void playReadyAnim();

 private:
  void onCreate() override;
  void showChestTier(int win);
  void showLossMarks(int lost);

  CDDeckDetail* deck_detail_ = nullptr;
  std::array<Node*, 3> chest_effects_{};
};

void registerStageViews(ViewRegistry& views);
void registerHighlightViews(ViewRegistry& views);

}  // namespace tarvo::card_drafting
