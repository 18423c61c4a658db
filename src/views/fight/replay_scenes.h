// The scenes of replays, which only their record drives. A real-time match's shows both hands face up in two rows, both
// powers and deck counts, the time left, both names, and speed (1, 2, 4), pause and back; nothing touched changes the
// battle. The card-less one plays arena and campaign-map battles with the names in top bars and, in the arena, a speed
// that is remembered; its variant for a best of three shows the report between two matches.
#pragma once

#include "views/fight/fight_scene.h"

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::fight {

class QteView;

class ReplayArcListView;

class ReplayFightScene : public FightScene {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/ReplayFightScene.csb", .full_screen = true, .is_fight_scene = true};
  static constexpr int MAX_SPEED = 4;

  void startView(const FightArgs& args) override;

  int playSpeed() const { return play_speed_; }
  void speedUp();
  ReplayArcListView& playerRow() const { return *arc_list_view_; }

 protected:
  void onCreate() override;
  void update(double dt) override;
  void registerGameEvents() override;

  // Where the scenes differ.
  virtual double startScale() const { return 0.7; }
  virtual void placeRows();
  virtual void showNames();
  // The watched side's row also shows its cards' costs.
  virtual void updatePower(const DeckData& deck, std::string_view card_effect = {});
  virtual void playDoublePowerEffect();
  virtual std::shared_ptr<ViewBase> drawnCard(const CardPtr& unit) const;
  virtual void setGameSpeed();
  // At 1x, applied only at the first press.
  virtual void startSpeed() { showSpeedButton(); }

  void updateDeck(const DeckData& deck);
  void registerQteEvents();
  void showPowerTexts(const DeckData& deck);
  void buttonPauseClick();
  void buttonBackClick();
  const DeckData& deckOf(Camp camp) const;
  bool isWatched(Camp camp) const;
  void showSpeedButton();

  int play_speed_ = 1;
  ReplayArcListView* arc_list_view_ = nullptr;  // the watched side's
  ReplayArcListView* seq_card_view_ = nullptr;  // the other side's
  QteView* qte_view_ = nullptr;                 // kept as the watched side's ultimates stand, never shown
  bool double_power_effect_ = false;
};

class ReplayNoCardScene : public ReplayFightScene {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/ReplayNoCardScene.csb", .full_screen = true, .is_fight_scene = true};
  // The arena's replays share one speed.
  static constexpr std::string_view SPEED_KEY = "game_speed_replay";

 protected:
  void onCreate() override;
  double startScale() const override { return 0.9; }
  void placeRows() override;
  void showNames() override;
  void updatePower(const DeckData& deck, std::string_view card_effect = {}) override;
  void playDoublePowerEffect() override {}
  std::shared_ptr<ViewBase> drawnCard(const CardPtr& unit) const override;
  void setGameSpeed() override;
  void startSpeed() override;
};

class ReplayMasterArenaNoCardScene final : public ReplayNoCardScene {
 protected:
  void reportMatch() override;
};

void registerReplayScenes(ViewRegistry& views);

}  // namespace tarvo::fight
