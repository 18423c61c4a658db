// The scene of card battles and arena battles: the hand, the power bar, the skill buttons and the rest of the HUD.
#pragma once

#include "views/fight/fight_scene.h"
#include "views/fight/hud/arc_list_view.h"
#include "views/fight/hud/deploy_marks.h"

namespace tarvo::fight {

class CardHand;
struct DebugSwitches;
class DefenceLineInfo;
class KillInfo;
class LordQteView;
class PopulaceInfoNode;
class PowerBar;
class QteView;
class SeqCardView;

class NormalFightScene : public FightScene {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/NormalFightScene.csb", .full_screen = true, .is_fight_scene = true};

  NormalFightScene();
  ~NormalFightScene() override;

  // Shows the scene too. An override calls this first, and then adds its own pieces to `ui_layer_`.
  void startView(const FightArgs& args) override;
  void pauseBattle(PauseReason reason = PAUSE_REASON_UI) override;
  void onPauseChanged(bool paused) override;
  void setGameOver(bool win, double delay) override;

  void removeQteData(const BattleUnit& unit) override;
  void setQteViewVisible(bool visible) override;
  void setHandFanSize(int places) override;

 protected:
  void onCreate() override;
  void onExit() override;
  void onSizeChanged() override;
  void update(double dt) override;
  void registerGameEvents() override;
  void showFacialExpresion(const FacialExpresion& emote) override;
  void letGoOfHand() override;
  std::optional<FingerPath> landingPath() const override;

  // Steps of `startView`, after the HUD is built, for a mode to replace.
  virtual void buildLordButtons();
  virtual void setUpControls();  // which of pause, speed and surrender there are
  virtual void showOpening();    // the versus banner
  virtual void startCamera();    // the zoom through the count-down, to the one that the player left
  void settleZoom();             // the player's zoom or the least that covers the window, from now on kept
  virtual void buttonPauseClick();
  // Leaves for home without a result. Only modes that show "Button_Back" allow it.
  virtual void buttonBackClick();
  // Places on the hand's arc when the battle starts.
  virtual int startingHandSize() const;
  // The fan of the hand, and where its top stands in "Panel_CardList".
  virtual ArcListView::Shape handShape() const { return {.size = startingHandSize()}; }
  virtual Vec2 handPosition() const;
  virtual HandRules handRules() const { return {}; }
  // Whether the battle may be played faster, where the player's level or mode allows it.
  virtual bool offersSpeeds() const { return true; }
  // The developers' drawings over the map.
  virtual DebugSwitches debugSwitches() const;

  void onTouchesBegan(Touches touches) override;
  void onTouchesMoved(Touches touches) override;
  void onTouchesEnd(Touches touches) override;
  void onTouchesCancelled(Touches touches) override;

  // Null in the arena, where no cards are played.
  std::unique_ptr<CardHand> hand_;
  QteView* qte_view_ = nullptr;
  SeqCardView* seq_card_view_ = nullptr;

 private:
  void buildHud();
  void buildHand();
  void updateHand();
  void updatePower(std::string_view card_effect = {});
  void showGameTime();

  // normal_fight_events.cpp
  void registerCardEvents();
  void registerGaugeEvents();
  void registerQteEvents();
  void registerStatusEvents();
  void onPickCard(const CardPtr& card, Camp camp);
  void setQteEnabled(const BattleUnit& unit, bool enabled);

  // normal_fight_controls.cpp
  void buttonSpeedClick();
  void buttonGGClick();
  void showGameSpeed(int speed);

  std::unique_ptr<PowerBar> power_bar_;
  std::vector<LordQteView*> lord_qte_views_;
  PopulaceInfoNode* populace_list_ = nullptr;
  DefenceLineInfo* defence_line_info_ = nullptr;
  KillInfo* kill_info_ = nullptr;
  int play_speed_ = 1;
  bool keeps_zoom_ = false;          // the count-down is over, so the zoom is the player's own
  std::optional<int> field_tap_id_;  // the one finger on the battlefield
  Bound<Text> game_time_{this, "Text_GameTime"};
};

}  // namespace tarvo::fight
