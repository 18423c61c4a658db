// The small displays of a battle: kill banner, people counter, defence lines, auto-fight switch and a unit's label.
#pragma once

#include <array>
#include <deque>

#include "battle/core/battle_events.h"
#include "battle/match/battle_view.h"
#include "ui/view.h"

namespace tarvo::fight {

// The multi-kill banner. One is up at a time; a second cuts the first short.
class KillInfo final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/KillInfo.csb"};

  void show(const MultiKillEvent& kill, Camp local_camp);

 private:
  enum State { STATE_START, STATE_HIDING, STATE_HIDE };

  struct Banner {
    MultiKillEvent kill;
    bool is_mine;
  };

  void onCreate() override;
  void update(double dt) override;
  void tryShow();
  void drawBanner(const Banner& banner);

  std::deque<Banner> data_list_;
  State state_ = STATE_HIDE;
  double cd_time_ = 0;
};

// The player's heroes on the field, out of five.
class PopulaceInfoNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/PopulaceInfo2.csb"};
  static constexpr int MAX_COUNT = 5;

  void setCount(int count);
  void add() { setCount(count_ + 1); }
  void dec() { setCount(count_ - 1); }

 private:
  void onCreate() override;

  int count_ = 0;
  Bound<Text> text_{this, "Text_populace"};
};

// The waves of a resource point's defence. Its count-down is only a display: the engine times the waves.
class DefenceLineInfo final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/DefenceLineInfo.csb"};
  static constexpr int MAX_LINES = 4;

  explicit DefenceLineInfo(WaveInfo waves) : total_line_(waves.count), cd_(waves.delay), cd_time_(waves.delay) {}

  void setNext();
  // May be called again and again while the field stays clear.
  void setPass();

 private:
  void onCreate() override;
  void showCountdown();
  void resetLine(int line, bool is_current);

  int total_line_;
  int cur_line_ = 0;  // from 1; 0 before the first wave
  double cd_;
  double cd_time_;

  Bound<Text> info_{this, "Text_Info"};
  BoundArray<Image, MAX_LINES> lines_{this, "Image_Line{}"};
  BoundArray<Image, MAX_LINES> passes_{this, "Image_Pass{}"};
  BoundArray<Node, MAX_LINES> pass_anims_{this, "Node_pass{}"};
  BoundArray<Image, MAX_LINES> locks_{this, "Sprite_Lock{}"};
  BoundArray<Text, MAX_LINES> names_{this, "Text_LineName{}"};
};

// A switch that lets the engine play the player's cards. It fills the layer that it is put in.
class AutoFightComponentLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/AutoFightComponentLayer.csb"};

  explicit AutoFightComponentLayer(BattleEngine& engine) : engine_(engine) {}

  void setLayerSize(Size size) { setSize(size); }
  void setAutoFightEnabled(bool enabled);
  bool isAutoFight() const { return auto_fight_; }

 private:
  void onCreate() override;

  BattleEngine& engine_;
  bool auto_fight_ = false;
};

// The level and stars over a unit of the defence editor.
class MoveableUnitInfo final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/UnitInfo.csb"};

  void setData(int level, int star, bool hide_stars);
};

}  // namespace tarvo::fight
