#pragma once

#include <array>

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
  ScrollHeroFrameList<>* enemy_ = nullptr;
  ScrollHeroFrameList<>* my_deck_ = nullptr;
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
  std::array<ScrollHeroFrameList<>*, DEFENCE_LINES> lines_{};
};

}  // namespace tarvo::map
