// The small card slot of line-ups: another player's decks, the deck editor, the trial's deck screen.
#pragma once

#include <optional>

#include "ui/progress_bar.h"
#include "ui/view.h"

namespace tarvo::rank_list {

class RankCardCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankCardCell.csb"};

  // An id below 1, or none, leaves the slot blank. The equipment level is kept but not drawn.
  void setData(std::optional<int> id, int star = 0, int level = 0, int equip_lv = 1, int step = 0);
  std::optional<int> id() const { return id_; }

  // Out of 100; the bars are made on first use.
  void showHpBar(double value);
  void hideHpBar();
  void showEnergyBar(double value);
  void hideEnergyBar();

 protected:
  void onCreate() override { setAnchor({0.5, 0.5}); }

 private:
  void showBlank(bool blank);
  HeroLoadingBar& bar(HeroLoadingBar*& bar, HeroLoadingBar::Style style, double y);

  std::optional<int> id_;
  int equip_lv_ = 1;
  HeroLoadingBar* hp_bar_ = nullptr;
  HeroLoadingBar* energy_bar_ = nullptr;
};

}  // namespace tarvo::rank_list
