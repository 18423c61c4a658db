/*
 * Declares two full-screen singleton dialogs that take the same arguments: one holds an enemy hero
 * list and the player's deck list, the other an enemy hero list and a list of defence lines, whose
 * rows are small views filled from one plain struct each.
 */
#pragma once

#include <vector>

#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "ui/cards/hero_frame.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"

namespace tarvo::map {

class ChallengeInfoLayer final : public DialogView<ChallengeInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ChallengeInfoLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override;
  void startView(const ChallengeInfoArgs& args) override;
  void deckUpdate();
  void updateDeckNewCardRemind();
  void attackClick();

  ChallengeInfoArgs args_{};
  std::vector<CardPtr> deck_list_;
  // Null until the view has made its list, so code that may run earlier has to test it first.
  ScrollHeroFrameList<>* enemy_ = nullptr;
  ScrollHeroFrameList<>* my_deck_ = nullptr;
};

// One open line of the home defence, as a defence event shows it.
struct DefenceLine {
  int line = 1;
  std::vector<CardPtr> cards;
};

class DefenceLineCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/DefenceLineCell.csb"};
  void setData(const DefenceLine& line);

 private:
  void onCreate() override;
  ScrollHeroFrameList<>* heroes_ = nullptr;
};

class DefenceInfoLayer final : public DialogView<ChallengeInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/DefenceInfoLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override;
  void startView(const ChallengeInfoArgs& args) override;
  void defenceUpdate();
  void attackClick();

  ChallengeInfoArgs args_{};
  ScrollHeroFrameList<>* enemy_ = nullptr;
  ComScrollListView<DefenceLineCell, DefenceLine>* lines_ = nullptr;
};

}  // namespace tarvo::map
