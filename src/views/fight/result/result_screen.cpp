/*
 * Takes a result screen through its stages: the start animation, the count-ups, the result shown.
 * playResult() sets it off, onStartEnd() passes it on, and finish() closes it, whether the numbers
 * ran out or a touch jumped ahead. `counting_` and `shown_` record the stage reached and turn away
 * calls that come late or twice.
 */
#include "views/fight/result/result_screen.h"

#include "frame/sound_manager.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::fight {

void ResultScreen::onCreate() {
  for (const char* stat : {"Button_Statistics", "Button_stat"})
    if (tryGet(stat)) onTap(stat, openFightStatistics);
  if (!skipArea().empty() && tryGet(skipArea())) onTap(skipArea(), [this] { touchSkipArea(); });
}

void ResultScreen::onExit() {
  if (playback_.town_music_on_leave) soundManager().playBgMusic("castle_music.mp3");
  ViewBase::onExit();
}

void ResultScreen::playResult(Playback playback) {
  // Stored first, since onStartEnd() reads it and runs at once when the layout has no such
  // animation.
  playback_ = std::move(playback);
  soundManager().stopBgMusic();
  soundManager().playEffect(playback_.win ? "battle_win_music.mp3" : "battle_lose_music.mp3");
  if (timeline().animation(playback_.start)) {
    timeline().play(playback_.start, *this, [this] { onStartEnd(); });
  } else {
    onStartEnd();
  }
}

void ResultScreen::onStartEnd() {
  start_ended_ = true;
  if (timeline().animation(playback_.repeat)) timeline().play(playback_.repeat, true);
  if (playback_.count_after_start) startCountUps();
}

void ResultScreen::addCountUp(Text& label, double to, NumberFormat format, double from) {
  addCountUp(label, NumberRoll{.from = from, .to = to, .format = std::move(format)});
}

void ResultScreen::addCountUp(Text& label, NumberRoll roll, bool after_previous) {
  countUps().add(label, CountUpLayer::rolled(roll, after_previous));
  // One added once the others have arrived rolls on its own.
  if (counting_ && !countUps().isCounting()) countUps().start();
}

// The numbers roll in turn; the skip area, not the layer, takes the touches that skip them.
CountUpLayer& ResultScreen::countUps() {
  if (!count_ups_) {
    count_ups_ = &add<CountUpLayer>();
    count_ups_->setSkipOnTap(false);
  }
  return *count_ups_;
}

void ResultScreen::startCountUps() {
  // After a skip, a frame event that still calls this finds the flag set and starts nothing.
  if (std::exchange(counting_, true) || shown_) return;
  countUps().start({*this, [this] { finish(); }});
}

void ResultScreen::skipToEnd() {
  if (shown_ || !canSkip()) return;
  if (timeline().currentAnimation() == playback_.start && timeline().animation(playback_.start)) {
    timeline().gotoEnd(playback_.start);
    if (timeline().animation(playback_.repeat)) timeline().play(playback_.repeat, true);
  }
  counting_ = true;
  // Count-ups that haven't begun are started first, so that skip() has running ones to bring to
  // their end.
  if (!countUps().isCounting()) countUps().start();
  countUps().skip();
  onSkip();
  finish();
}

void ResultScreen::finish() {
  // Both the last count-up and a skip lead here, so the exchange keeps onResultShown() to a single
  // run.
  if (std::exchange(shown_, true)) return;
  onResultShown();
}

void ResultScreen::touchSkipArea() {
  if (!shown_) return skipToEnd();
  if (playback_.leave_on_tap) leave();
}

}  // namespace tarvo::fight
