// The base of every result screen: its timeline, its count-ups, the skip, the statistics and the music.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/count_up.h"
#include "ui/text_effects.h"
#include "ui/view.h"

namespace tarvo::fight {

// How a result screen plays: the layout's `start` animation, then `repeat` looping, if the layout has them; then the
// count-ups one after another (at once, or when the subclass starts them, as at a frame event of `start`); and then the
// result is shown. A touch on the skip area while it plays jumps to the end, unless canSkip() says no; once it is shown
// a touch there leaves, if `leave_on_tap`. The battle music gives way to the win or loss tune, and leaving the screen
// brings the town's music back, unless `town_music_on_leave` is off. A Button_Statistics (the arena's
// Button_stat) opens the last battle's statistics.
//
// Use it as `View<Args, ResultScreen>`, or through FightWinBaseLayer.
class ResultScreen : public ViewBase {
 public:
  struct Playback {
    bool win = true;
    std::string start = "start";
    std::string repeat = "repeat";
    bool count_after_start = true;  // else the subclass calls startCountUps()
    bool leave_on_tap = true;
    bool town_music_on_leave = true;  // else the next scene chooses its music
  };

  // Jumps to the end of what plays; nothing while canSkip() says no, or once it is shown.
  void skipToEnd();

 protected:
  // Overrides call these two.
  void onCreate() override;
  void onExit() override;

  void playResult(Playback playback);
  // Rolls the label from `from` up to `to` in its turn, after the count-ups added before it.
  void addCountUp(Text& label, double to, NumberFormat format = {}, double from = 0);
  // The same at a pace of its own; the roll's `on_end` is the base's. Without `after_previous` it rolls at once.
  void addCountUp(Text& label, NumberRoll roll, bool after_previous = true);
  void startCountUps();
  // The `start` animation has played out, or there is none.
  bool startEnded() const { return start_ended_; }

  // Empty for a screen that binds its own touches and calls skipToEnd().
  virtual std::string_view skipArea() const { return "Panel_Bg"; }
  virtual bool canSkip() const { return true; }
  // The subclass's own steps jump to their end.
  virtual void onSkip() {}
  virtual void onResultShown() {}
  // Where a touch leads once the result is shown, and the subclass's confirm button.
  virtual void leave() {}

 private:
  void onStartEnd();
  CountUpLayer& countUps();
  void finish();
  void touchSkipArea();

  Playback playback_{};
  CountUpLayer* count_ups_ = nullptr;
  bool counting_ = false;
  bool shown_ = false;
  bool start_ended_ = false;
};

}  // namespace tarvo::fight
